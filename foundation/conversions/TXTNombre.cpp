// Number texts read as doubles, and 8-bit texts turned into new UTF-16 copies.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "foundation/conversions/TXTConversion.h"
#include "foundation/strings/CXYString.h"
#include "foundation/text/TXT.h"
#include "platform/win/WinText.h"

namespace {
// Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
bool bEspace(WCHAR c) { return c == u' ' || (c >= 9 && c <= 13); }
bool bLettre(WCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The C locale, so that the decimal separator is always ".".
locale_t LocaleC() {
  // Made once, on first use, and kept for the life of the process.
  static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return s_locale;
}
}  // namespace

const WCHAR* TXT_nLitNombre(const WCHAR* pszTexte, WCHAR* pBuffer, int nCapacite, CXYString<WCHAR>* pclReserve) {
  if (!pszTexte) return nullptr;
  const WCHAR* p = pszTexte;
  while (bEspace(*p)) ++p;
  if (*p == u'+' || *p == u'-') ++p;
  // Refusing a leading letter or "0x" keeps out "inf", "nan" and hexadecimal forms, which strtod
  // would otherwise read as numbers.
  if (!*p || bLettre(*p) || (p[0] == u'0' && (p[1] == u'x' || p[1] == u'X'))) return nullptr;
  const size_t nLongueur = std::char_traits<WCHAR>::length(pszTexte);
  const WCHAR* pD = pszTexte;
  while (*pD && *pD != u'd' && *pD != u'D') ++pD;
  if (!*pD) return pszTexte;
  WCHAR* pCopie;
  // The strict comparison leaves room for the terminator: a buffer of 29 takes at most 28 units.
  if (pBuffer && nCapacite > 0 && nLongueur < static_cast<size_t>(nCapacite)) {
    std::memcpy(pBuffer, pszTexte, sizeof(WCHAR) * (nLongueur + 1));
    pCopie = pBuffer;
  } else {
    if (!pclReserve || pclReserve->nSet(pszTexte, static_cast<uint32_t>(nLongueur)) != XYSTRING_OK) return nullptr;
    pCopie = pclReserve->pGetBuffer();
  }
  // The copy has the same layout as the text, so the offset found there holds here too: "1.5D3"
  // becomes "1.5E3".
  pCopie[pD - pszTexte] = u'E';
  return pCopie;
}

double TXT_dVersReel(const WCHAR* pszTexte, const WCHAR** ppszFin) {
  // Set before anything can fail, so a refused text reports that nothing was read.
  if (ppszFin) *ppszFin = pszTexte;
  WCHAR szBuffer[29];
  CXYString<WCHAR> clReserve;
  const WCHAR* pszNombre = TXT_nLitNombre(pszTexte, szBuffer, 29, &clReserve);
  if (!pszNombre) return 0.0;
  // the characters a decimal number can use, as ASCII, up to the first that cannot belong to it
  std::string s;
  for (const WCHAR* p = pszNombre; *p && *p < 0x80; ++p) {
    const char c = static_cast<char>(*p);
    if (!(bEspace(*p) || (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) break;
    s.push_back(c);
  }
  char* pFin = nullptr;
  const double d = strtod_l(s.c_str(), &pFin, LocaleC());
  // One char was stored per unit, and a copy keeps positions, so the distance in s is valid in the
  // caller's text. For "12e", strtod stops after "12" and the end is offset 2.
  if (ppszFin) *ppszFin = pszTexte + (pFin - s.c_str());
  return d;
}

WCHAR* TXT_pDupliqueVersW(const char* pszTexte, int nLongueur, UINT nCodePage) {
  // A null text gives a new empty string, not a null result.
  if (nLongueur < 0) nLongueur = pszTexte ? static_cast<int>(std::strlen(pszTexte)) : 0;
  if (!pszTexte) nLongueur = 0;
  WCHAR* psz = TXT_pAlloueW(nLongueur);  // room for the terminator too
  if (!psz) return nullptr;
  const int n = nLongueur ? MultiByteToWideChar(nCodePage, 0, pszTexte, nLongueur, psz, nLongueur) : 0;
  // The conversion gets an explicit length and so adds no terminator. A failed conversion,
  // returning 0, leaves an empty text.
  psz[n > 0 ? n : 0] = 0;
  return psz;
}
