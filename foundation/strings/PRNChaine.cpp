#include "foundation/strings/PRNChaine.h"

#include <utility>

#include "foundation/text/TXT.h"
#include "platform/win/WinPrintf.h"

int PRN_FormateChaineV(CXYString<WCHAR>& clChaine, const WCHAR* pszFormat, va_list args) {
  const int nBorne = TXT_nLongueurFormatW(pszFormat, args);
  if (uint32_t(nBorne) >= XYSTRING_LONGUEUR_MAX) {
    clChaine.Vide();
    return XYSTRING_TROP_GRAND;
  }
  CXYString<WCHAR> clNouvelle;
  const int r = clNouvelle.__nAlloue(uint32_t(nBorne) + 1, nullptr, 0, 0);
  if (r != XYSTRING_OK) return r;
  WCHAR* p = clNouvelle.pGetBuffer();
  // the bound is never short, so nothing is cut; a refused format leaves what was made before it
  CRT_vsnwprintf(p, size_t(nBorne) + 1, pszFormat, args);
  uint32_t n = 0;
  while (p[n] != 0) ++n;
  if (n == 0) {
    clChaine.Vide();
    return XYSTRING_OK;
  }
  clNouvelle.__CopieA(p, n, 0);
  clChaine = std::move(clNouvelle);
  return XYSTRING_OK;
}

CXYString<WCHAR>& PRN_FormateChaine(CXYString<WCHAR>& clChaine, const WCHAR* pszFormat, ...) {
  // the string is empty from here on, but its old text lives until the arguments were read
  const CXYString<WCHAR> clAncienne(std::move(clChaine));
  va_list args;
  va_start(args, pszFormat);
  PRN_FormateChaineV(clChaine, pszFormat, args);
  va_end(args);
  return clChaine;
}
