/*
 * Reads regional settings for the current input language and keeps the short ones.
 * MASQUE_GetInfoLocale serves a filled entry at once; otherwise it gets the language tag, queries
 * the platform and passes the value to Cache. A filled entry does not follow a later change of
 * language.
 */
#include "foundation/masks/MASQUE.h"

#include <mutex>
#include <string>

#include "foundation/strings/CTString.h"
#include "foundation/text/TXT.h"

STInfoLocale MASQUE_tabInfoLocale[MASQUE_NOMBRE_INFOS_LOCALE] = {};

// Same order as the MASQUE_INFO_ indices, which select both the key here and the cache entry.
const LCTYPE MASQUE_tabTypesLocale[MASQUE_NOMBRE_INFOS_LOCALE] = {
    LOCALE_ICURRDIGITS, LOCALE_ICURRENCY,   LOCALE_IDIGITS,   LOCALE_SCURRENCY,
    LOCALE_SDECIMAL,    LOCALE_SSHORTDATE, LOCALE_STHOUSAND, LOCALE_STIMEFORMAT,
};

namespace {
constexpr int nTAILLE_VALEUR = 256;
// Serialises the first fills; readers of a filled entry take no lock.
std::mutex s_mutexRemplissage;

void Cache(STInfoLocale& stEntree, const WCHAR* pszValeur, int nLongueur) {
  std::lock_guard<std::mutex> verrou(s_mutexRemplissage);
  // Two threads may both have missed; the second must not rewrite a text that readers without the
  // lock may be using.
  if (stEntree.bCache.load(std::memory_order_relaxed)) return;
  TXT_nCopie(stEntree.szTexte, MASQUE_TAILLE_INFO_LOCALE, pszValeur, nLongueur);
  stEntree.bCache.store(1, std::memory_order_release);
}
}  // namespace

WCHAR* MASQUE_pszLangueCourante() {
  std::u16string sTag;
  if (!WIN_bLangueSaisieCourante(sTag)) return nullptr;
  return TXT_pDupliqueW(sTag.c_str());
}

void MASQUE_GetInfoLocale(int nIndex, const WCHAR* pszDefaut, CTString& clSortie) {
  if (nIndex < 0 || nIndex >= MASQUE_NOMBRE_INFOS_LOCALE) {
    clSortie.Set(pszDefaut);
    return;
  }
  STInfoLocale& stEntree = MASQUE_tabInfoLocale[nIndex];
  if (stEntree.bCache.load(std::memory_order_acquire)) {
    clSortie.Set(stEntree.szTexte);
    return;
  }
  WCHAR* pszTag = MASQUE_pszLangueCourante();
  if (pszTag == nullptr || *pszTag == 0) {
    TXT_Libere(pszTag);
    clSortie.Set(pszDefaut);
    return;
  }
  WCHAR szValeur[nTAILLE_VALEUR];
  const int n = GetLocaleInfoEx(pszTag, MASQUE_tabTypesLocale[nIndex], szValeur, nTAILLE_VALEUR);
  TXT_Libere(pszTag);
  if (n <= 0) {
    clSortie.Set(pszDefaut);
    return;
  }
  clSortie.Set(szValeur);
  // n counts the NUL: "," gives n = 2, length 1. Empty or longer values are returned but queried
  // again next time.
  const int nLongueur = n - 1;
  if (nLongueur > 0 && nLongueur < MASQUE_TAILLE_INFO_LOCALE) Cache(stEntree, szValeur, nLongueur);
}
