/*
 * Converts a signed count of milliseconds to digit text and back. Writing splits the magnitude
 * into five parts, days first, and feeds them in that order to the %d conversions of the format
 * through a bounded writer. Reading checks sign, length and digits before it computes, then cuts
 * the text from its end. For example, -90061001 through DUREE_FORMAT_MILLIEMES gives
 * "-1010101001", which reads back as the same count.
 */
#include "foundation/dates/DUREE.h"

#include <string>

#include "foundation/dates/DATE.h"

namespace {

// Compares contents, not addresses, so a caller's own copy of a format is recognised too; neither
// pointer may be null.
bool bMemeTexte(const WCHAR* p1, const WCHAR* p2) { return std::u16string_view(p1) == std::u16string_view(p2); }

// A bounded writer: counts what the format produces and keeps what fits.
class CEcrivain {
 public:
  CEcrivain(WCHAR* pszSortie, int nTaille) : m_psz(pszSortie), m_nTaille(nTaille) {}
  void Ajoute(WCHAR c) {
    // One unit stays reserved for the terminator. The count goes on after a cut, which is why
    // nTermine must clamp its index.
    if (m_nEcrits + 1 < m_nTaille) {
      m_psz[m_nEcrits] = c;
    } else {
      m_bCoupe = true;
    }
    ++m_nEcrits;
  }
  void AjouteEntier(uint64_t n, int nLargeur, bool bZeros) {
    WCHAR sz[24];
    int i = 0;
    // Digits come out lowest first and are written back in reverse; the do loop makes 0 yield one
    // digit.
    do {
      sz[i++] = static_cast<WCHAR>(u'0' + n % 10);
      n /= 10;
    } while (n != 0);
    for (int k = i; k < nLargeur; ++k) Ajoute(bZeros ? u'0' : u' ');
    while (i > 0) Ajoute(sz[--i]);
  }
  int nTermine() {
    if (m_nTaille > 0) m_psz[m_nEcrits < m_nTaille ? m_nEcrits : m_nTaille - 1] = 0;
    return m_bCoupe ? -1 : m_nEcrits;
  }
  int nEcrits() const { return m_nEcrits; }

 private:
  WCHAR* m_psz;
  int m_nTaille;
  int m_nEcrits = 0;
  bool m_bCoupe = false;
};

bool bEstChiffre(WCHAR c) { return c >= u'0' && c <= u'9'; }

int64_t nLitChiffres(const WCHAR* p, size_t n) {
  int64_t nValeur = 0;
  for (size_t i = 0; i < n; ++i) nValeur = nValeur * 10 + (p[i] - u'0');
  return nValeur;
}

}  // namespace

int DUREE_nVersTexte(const int64_t* pnMillisecondes, WCHAR* pszSortie, const WCHAR* pszFormat, int nTaille) {
  if (pszSortie == nullptr || pszFormat == nullptr || nTaille <= 0) return -1;
  const int64_t nMs = *pnMillisecondes;
  // the magnitude of the most negative count still fits an unsigned word
  const uint64_t nAbsolu = nMs < 0 ? 0 - static_cast<uint64_t>(nMs) : static_cast<uint64_t>(nMs);
  uint64_t nSousSeconde = nAbsolu % 1000;
  if (bMemeTexte(pszFormat, DUREE_FORMAT_CENTIEMES)) nSousSeconde = (nSousSeconde + 5) / 10;
  const uint64_t anParties[5] = {nAbsolu / 86400000, nAbsolu / 3600000 % 24, nAbsolu / 60000 % 60,
                                 nAbsolu / 1000 % 60, nSousSeconde};

  WCHAR* pszTexte = pszSortie;
  int nPlace = nTaille;
  if (nMs < 0) {
    if (nTaille < 2) {
      pszSortie[0] = 0;
      return -1;
    }
    *pszTexte++ = u'-';
    // The sign takes its unit before the writer starts, so the writer's limit and count cover only
    // what follows it.
    --nPlace;
  }
  CEcrivain clEcrivain(pszTexte, nPlace);
  int nPartie = 0;
  for (const WCHAR* p = pszFormat; *p != 0; ++p) {
    if (*p != u'%') {
      clEcrivain.Ajoute(*p);
      continue;
    }
    if (p[1] == u'%') {
      clEcrivain.Ajoute(*++p);
      continue;
    }
    const WCHAR* pSpec = p + 1;
    const bool bZeros = *pSpec == u'0';
    int nLargeur = 0;
    while (bEstChiffre(*pSpec)) nLargeur = nLargeur * 10 + (*pSpec++ - u'0');
    // Only the % is written here; the loop then copies the rest of the conversion as ordinary
    // text. A sixth %d ends up here too, as there are five parts.
    if (*pSpec != u'd' || nPartie >= 5 || nLargeur > 64) {
      clEcrivain.Ajoute(*p);  // an unknown conversion is written as it stands
      continue;
    }
    clEcrivain.AjouteEntier(anParties[nPartie++], nLargeur, bZeros);
    // Stops on the d, which the loop's own increment then passes.
    p = pSpec;
  }
  return clEcrivain.nTermine();
}

// The output is written only on success.
int DUREE_nLitTexteBrut(int64_t* pnSortie, const WCHAR* pszTexte) {
  if (pszTexte == nullptr) return DATE_ERREUR_DUREE_TROP_COURTE;
  bool bNegatif = false;
  if (*pszTexte == u'+' || *pszTexte == u'\xFF0B') {
    ++pszTexte;
  } else if (*pszTexte == u'-' || *pszTexte == u'\xFF0D') {
    bNegatif = true;
    ++pszTexte;
  }
  const std::u16string_view sTexte(pszTexte);
  if (sTexte.size() < 10) return DATE_ERREUR_DUREE_TROP_COURTE;
  for (WCHAR c : sTexte) {
    if (!bEstChiffre(c)) return DATE_ERREUR_NON_CONVERTIBLE;
  }
  // The fixed tail is 2 + 2 + 2 + 3 = 9 digits, so the minimum of ten leaves at least one for the
  // days.
  const size_t nJours = sTexte.size() - 9;
  // more day digits than a 64-bit count of milliseconds holds
  if (nJours > 11) return DATE_ERREUR_NON_CONVERTIBLE;
  const WCHAR* p = sTexte.data();
  // Eleven day digits give at most about 8.64e18 milliseconds, below the signed 64-bit limit of
  // about 9.22e18.
  const int64_t nTotal = nLitChiffres(p, nJours) * 86400000 + nLitChiffres(p + nJours, 2) * 3600000 +
                         nLitChiffres(p + nJours + 2, 2) * 60000 + nLitChiffres(p + nJours + 4, 2) * 1000 +
                         nLitChiffres(p + nJours + 6, 3);
  *pnSortie = bNegatif ? -nTotal : nTotal;
  return 0;
}
