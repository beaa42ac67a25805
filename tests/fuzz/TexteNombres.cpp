// Arbitrary texts read as the values they stand for, as data files, report definitions and
// programs hand them over: numbers, currency amounts, dates, delimited texts, and 8-bit texts
// in the code pages the library converts from.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/conversions/TXTConversion.h"
#include "foundation/currency/CY.h"
#include "foundation/dates/DATE.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"
#include "foundation/values/TXTDelimite.h"

namespace {

void LitNombres(const WCHAR* psz, size_t nLongueur) {
  WCHAR ab[16];
  CXYString<WCHAR> sReserve;
  if (const WCHAR* pszNombre = TXT_nLitNombre(psz, ab, 16, &sReserve)) {
    const WCHAR* pszFin = nullptr;
    TXT_dVersReel(pszNombre, &pszFin);
  }
  const WCHAR* pszFin = nullptr;
  TXT_dVersReel(psz, &pszFin);
  if (pszFin < psz || pszFin > psz + nLongueur) std::abort();

  WORD aMontant[CY_NB_MOTS] = {};
  WCHAR szMontant[CY_TAILLE_TEXTE];
  if (CY_pDepuisTexte(aMontant, psz)) CY_VersTexte(szMontant, aMontant);
  CY_LitHexa(aMontant, psz);
  CY_VersTexte(szMontant, aMontant);
}

void LitDates(const WCHAR* psz, const WCHAR* pszAutre) {
  int nAnnee = 0, nMois = 0, nJour = 0, nEcart = 0, n = 0;
  if (DATE_bLitTexteDate(psz, &nAnnee, &nMois, &nJour) && (nMois < 1 || nMois > 12 || nJour < 1 || nJour > 31))
    std::abort();
  DATE_bTexteDateValide(psz);
  DATE_bEcartJoursTexte(psz, pszAutre, &nEcart);
  DATE_bLitEntier(psz, &n, TRUE);
  DATE_bChiffres(psz, 8, TRUE);
  DATE_nWtoi(psz);
  DATE_nCompareTextes(psz, pszAutre);
  DATE_nCompareTextesN(psz, pszAutre);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  if (nOctets > (1u << 16)) return 0;
  std::u16string sTexte;
  for (size_t i = 0; i + 1 < nOctets; i += 2) sTexte.push_back(char16_t(pOctets[i] | (pOctets[i + 1] << 8)));
  // a NUL unit separates a second text, for the readers that compare two
  const std::u16string sPremier = sTexte.substr(0, sTexte.find(u'\0'));
  const WCHAR* pszAutre = sTexte.c_str() + std::min(sPremier.size() + 1, sTexte.size());

  LitNombres(sPremier.c_str(), sPremier.size());
  LitDates(sPremier.c_str(), pszAutre);
  CAny clValeur;
  TXT_bLitTexteDelimite(sPremier.c_str(), &clValeur);
  CTString clTexte;
  TXT_bExtraitTexteDelimite(sPremier.c_str(), &clTexte);

  // the same bytes as an 8-bit text in each code page the library reads
  const char* pszOctets = reinterpret_cast<const char*>(pOctets);
  TXT_bEstUTF8Valide(pszOctets, static_cast<int>(nOctets));
  for (UINT nCodePage : {1252u, 65001u, 1251u, 932u})
    if (WCHAR* psz = TXT_pDupliqueVersW(pszOctets, static_cast<int>(nOctets), nCodePage)) std::free(psz);
  return 0;
}
