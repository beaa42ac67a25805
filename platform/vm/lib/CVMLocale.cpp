#include "platform/vm/lib/CVMLocale.h"

#include "platform/win/WinText.h"

namespace klvm {

namespace {

// The host's comparison and mapping flags are the Windows ones (1 case, 2 accents, 4 symbols,
// 256 lower case); the library's own bits above them are not the host's business.
constexpr DWORD dwFLAGS_COMPARAISON = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | SORT_DIGITSASNUMBERS;
constexpr DWORD dwFLAGS_MAPPAGE = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | LCMAP_LOWERCASE | LCMAP_UPPERCASE;

int nCompare(int nLocale, DWORD dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2) {
  WCHAR szNom[LOCALE_NAME_MAX_LENGTH];
  if (LCIDToLocaleName(static_cast<LCID>(nLocale), szNom, LOCALE_NAME_MAX_LENGTH, 0) == 0) szNom[0] = 0;
  static const WCHAR s_cVide = 0;
  const int r = CompareStringEx(szNom, dwFlags & dwFLAGS_COMPARAISON, p1 ? p1 : &s_cVide, p1 ? n1 : 0,
                                p2 ? p2 : &s_cVide, p2 ? n2 : 0, nullptr, nullptr, 0);
  return r == 0 ? 0 : r - CSTR_EQUAL;
}

}  // namespace

int CVMLocale::nGetPageCode(const char*, int) { return m_nPageCode; }

int CVMLocale::nCompareLangue(DWORD dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2) {
  return nCompare(m_nLocale, dwFlags, p1, n1, p2, n2);
}

int CVMLocale::nCompareLocale(int nLocale, DWORD dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2) {
  return nCompare(nLocale, dwFlags, p1, n1, p2, n2);
}

int CVMLocale::nTransformeCaracteres(DWORD dwFlags, WCHAR* pSortie, int nSortie, const WCHAR* pEntree, int nEntree) {
  // the output size is in bytes; code 1 asks for upper case, 256 for lower case
  const DWORD dwMappage = (dwFlags & LCMAP_LOWERCASE) ? LCMAP_LOWERCASE : LCMAP_UPPERCASE;
  return LCMapStringEx(nullptr, dwMappage, pEntree, nEntree, pSortie, nSortie / int(sizeof(WCHAR)), nullptr, nullptr, 0);
}

int CVMLocale::nTransformeLocale(int nLocale, DWORD dwFlags, WCHAR* pSortie, int nSortie, const WCHAR* pEntree,
                                 int nEntree) {
  WCHAR szNom[LOCALE_NAME_MAX_LENGTH];
  if (LCIDToLocaleName(static_cast<LCID>(nLocale), szNom, LOCALE_NAME_MAX_LENGTH, 0) == 0) szNom[0] = 0;
  return LCMapStringEx(szNom, dwFlags & dwFLAGS_MAPPAGE, pEntree, nEntree, pSortie, nSortie, nullptr, nullptr, 0);
}

}  // namespace klvm
