/*
 * Lays out a text for display according to the kind number given at construction. Formate copies
 * its input into a CTString and dispatches on the kind: case changes work on the output directly,
 * while dotted pairs and telephone layouts reduce the text to its digits with TXT_ExtraitChiffres
 * and rebuild it. A telephone text that does not fit its pattern goes out as it came.
 */
#include "foundation/masks/CMasqueTextePredefini.h"

#include <unicode/uchar.h>

#include <new>
#include <string>

#include "foundation/masks/TXTChiffres.h"

namespace {
bool bChiffre(WCHAR c) { return c >= u'0' && c <= u'9'; }
}  // namespace

CMasqueTextePredefini* MASQUE_pclCreeMasqueTextePredefini(int nType) {
  return new (std::nothrow) CMasqueTextePredefini(nType);
}

const WCHAR* MASQUE_pszModeleTelephone(int nType, const WCHAR* pszTexte) {
  switch (nType) {
    case 75: return u"0CC CCC CC CC";
    case 77: return u"CCC CCC-CCCC";
    case 76: {
      const CTString sTexte(pszTexte);
      // These prefixes must be tested before "04", which also matches them: "047" needs the
      // ten-digit pattern, "04" alone the nine-digit one.
      if (sTexte.bCommencePar(u"047") || sTexte.bCommencePar(u"048") || sTexte.bCommencePar(u"049"))
        return u"0CCC CC CC CC";
      if (sTexte.bCommencePar(u"02") || sTexte.bCommencePar(u"03") || sTexte.bCommencePar(u"04") ||
          sTexte.bCommencePar(u"09"))
        return u"0C CCC CC CC";
      return u"0CC CC CC CC";
    }
    default: return nullptr;
  }
}

BOOL CMasqueTextePredefini::bFormatSpecifique() const {
  return m_nType == 21 || m_nType == 75 || m_nType == 76 || m_nType == 77;
}

void CMasqueTextePredefini::SetMasque(IInfoLangueHote* pclLangue, DWORD dwOptions, int nPageCode) {
  if (m_nType == 10 || m_nType == 16 || m_nType == 65) nPageCode = 65001;
  SetObjetLangue(pclLangue, dwOptions, nPageCode);
}

BOOL CMasqueTextePredefini::Formate(const WCHAR* pszValeur, CTString& clSortie, const CAny*) {
  const CTString sTexte(pszValeur);
  switch (m_nType) {
    case 21: __FormatePaires(sTexte, clSortie); break;
    case 75: case 76: case 77: __FormateTelephone(sTexte, clSortie); break;
    case 1:
      clSortie = sTexte;
      if (!clSortie.bEstVide()) {
        std::u16string s(clSortie.pszGetTexte());
        // The simple mapping gives one character for one, so the length stays the same; a
        // surrogate in first place maps to itself.
        s[0] = static_cast<WCHAR>(u_toupper(s[0]));
        clSortie.Set(s.c_str());
      }
      break;
    case 2: case 18: clSortie = sTexte; clSortie.Majuscules(); break;
    case 3: clSortie = sTexte; clSortie.Minuscules(); break;
    default: clSortie = sTexte; break;
  }
  return TRUE;
}

BOOL CMasqueTextePredefini::__bEstFormePaires(const CTString& sTexte) {
  const int n = sTexte.nLongueur();
  if (n < 2 || n > 10) return FALSE;
  for (int i = 0; i < n; ++i) {
    const WCHAR c = sTexte.nGetCaractere(i);
    // Positions 2, 5 and 8 must hold points and the others digits, so "12.34.56" passes and is not
    // rebuilt.
    if ((i % 3 == 2) ? c != u'.' : !bChiffre(c)) return FALSE;
  }
  return TRUE;
}

void CMasqueTextePredefini::__FormatePaires(const CTString& sTexte, CTString& clSortie) const {
  if (__bEstFormePaires(sTexte)) {
    clSortie = sTexte;
    return;
  }
  clSortie.Vide();
  if (sTexte.bEstVide()) return;
  CTString sChiffres;
  TXT_ExtraitChiffres(sTexte.pszGetTexte(), sChiffres);
  const std::u16string sTous(sChiffres.pszGetTexte());
  std::u16string s;
  size_t i = 0;
  // An odd count puts the single digit first: "12345" gives "1", then ".23" and ".45", hence
  // "1.23.45".
  if (sTous.size() % 2 == 1) {
    s += sTous[0];
    i = 1;
  }
  for (; i < sTous.size(); i += 2) {
    if (!s.empty()) s += u'.';
    s.append(sTous, i, 2);
  }
  clSortie.Set(s.c_str());
}

void CMasqueTextePredefini::__FormateTelephone(const CTString& sTexte, CTString& clSortie) const {
  // Set first, so that each early return below leaves the text unchanged.
  clSortie = sTexte;
  if (sTexte.bEstVide()) return;
  CTString sExtraits;
  TXT_ExtraitChiffres(sTexte.pszGetTexte(), sExtraits);
  std::u16string sChiffres(sExtraits.pszGetTexte());
  // Not null here: Formate calls this only for kinds 75 to 77, and a null pattern could not build
  // the string.
  const std::u16string sModele(MASQUE_pszModeleTelephone(m_nType, sTexte.pszGetTexte()));
  size_t nPlaces = 0;
  for (WCHAR c : sModele) {
    if (c == u'C' || c == u'0') ++nPlaces;
  }
  // One digit short means a dropped leading zero, except for kind 77, whose pattern has none. With
  // kind 75, "212345678" becomes "0212345678", then "021 234 56 78".
  if (sChiffres.size() + 1 == nPlaces) {
    if (m_nType == 77) return;
    sChiffres.insert(0, 1, u'0');
  }
  if (sChiffres.size() != nPlaces) return;
  std::u16string s;
  size_t i = 0;
  for (WCHAR c : sModele) {
    if (c == u'C' || c == u'0') {
      if (c == u'0' && sChiffres[i] != u'0') return;
      s += sChiffres[i++];
    } else if (c == u' ' || c == u'-') {
      s += c;
    } else {
      return;
    }
  }
  clSortie.Set(s.c_str());
}
