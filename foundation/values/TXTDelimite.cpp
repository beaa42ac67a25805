/*
 * Extracts the text between the first two markers, resolves its backslash escapes and delivers it
 * as a value or as a CTString. The second form runs the first on a local value and copies from it,
 * so the parsing rules live in one place. Outputs are written only after both markers are found.
 */
#include "foundation/values/TXTDelimite.h"

#include <string>

#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"

namespace {

constexpr std::u16string_view MARQUEUR = u"\x1B" u"K";

}  // namespace

int TXT_bLitTexteDelimite(const WCHAR* pszTexte, CAny* pclSortie) {
  if (pszTexte == nullptr) return 0;
  const std::u16string_view sTexte(pszTexte);
  const size_t nDebut = sTexte.find(MARQUEUR);
  if (nDebut == std::u16string_view::npos) return 0;
  // The search resumes after the first marker, so the two never overlap. With markers at 2 and 7,
  // the part starts at 4 and has 7 - 2 - 2 = 3 units.
  const size_t nFin = sTexte.find(MARQUEUR, nDebut + MARQUEUR.size());
  if (nFin == std::u16string_view::npos) return 0;
  const std::u16string_view sPart = sTexte.substr(nDebut + MARQUEUR.size(), nFin - nDebut - MARQUEUR.size());
  std::u16string sResultat;
  sResultat.reserve(sPart.size());
  for (size_t i = 0; i < sPart.size(); ++i) {
    const WCHAR c = sPart[i];
    // A backslash in last place has nothing to escape and is kept.
    if (c != u'\\' || i + 1 >= sPart.size()) {
      sResultat += c;
      continue;
    }
    const WCHAR cSuivant = sPart[i + 1];
    if (cSuivant == u'0') {
      sResultat += u'\0';
      ++i;
    } else if (cSuivant == u'\\') {
      sResultat += u'\\';
      ++i;
    } else if (cSuivant == u'n') {
      sResultat += u'\n';
      ++i;
    } else {
      sResultat += c;  // the next unit is read on its own
    }
  }
  CXYStringW clTexte;
  // The length is passed explicitly because "\0" may have put U+0000 inside the text.
  clTexte.nSet(sResultat.data(), static_cast<uint32_t>(sResultat.size()));
  pclSortie->SetTexteW(clTexte);
  return 1;
}

int TXT_bExtraitTexteDelimite(const WCHAR* pszTexte, CTString* pclSortie) {
  CAny clValeur;
  if (!TXT_bLitTexteDelimite(pszTexte, &clValeur)) return 0;
  const WCHAR* psz = nullptr;
  clValeur.nGetPtrTexteW(&psz, 0);
  uint32_t nLongueur = 0;
  clValeur.pclValeur()->nGetLongueur(&nLongueur);
  pclSortie->SetExact(psz, static_cast<int>(nLongueur));
  return 1;
}
