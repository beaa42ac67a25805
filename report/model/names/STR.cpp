/*
 * Compares and trims texts by moving pointers and lengths over the buffers it is given, so a
 * comparison copies nothing.
 */
#include "report/model/names/STR.h"

#include "foundation/text/TXT.h"

namespace {

int nLongueur(const WCHAR* psz, int n) {
  // A null text has length 0 whatever length came with it.
  if (psz == nullptr) return 0;
  if (n >= 0) return n;
  int i = 0;
  while (psz[i] != 0) ++i;
  return i;
}

void SauteEspaces(const WCHAR*& psz, int& n) {
  while (n > 0 && *psz == u' ') {
    ++psz;
    --n;
  }
}

}  // namespace

int STR_nCompareSansBlancs(const WCHAR* psz1, int n1, const WCHAR* psz2, int n2, int nMode) {
  n1 = nLongueur(psz1, n1);
  n2 = nLongueur(psz2, n2);
  SauteEspaces(psz1, n1);
  SauteEspaces(psz2, n2);
  // The cut comes after the leading spaces are skipped and before the trailing ones go:
  // "CLIENT.NOM" against "CLIENT" drops from 10 to 6 characters and gives 0.
  if (nMode == 1 && n1 > n2) n1 = n2;
  if (n1 == 0) return n2 != 0 ? -1 : 0;
  if (n2 == 0) return 1;
  while (n1 > 0 && psz1[n1 - 1] == u' ') --n1;
  while (n2 > 0 && psz2[n2 - 1] == u' ') --n2;
  const int n = n1 < n2 ? n1 : n2;
  for (int i = 0; i < n; ++i) {
    const int r = TXT_nCompareCaractere(psz1[i], psz2[i]);
    if (r != 0) return r < 0 ? -1 : 1;
  }
  // When the common part is equal, the shorter text sorts first.
  return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

bool STR_bEgalSansBlancs(const CXYString<WCHAR>& s, const WCHAR* pszTexte) {
  return STR_nCompareSansBlancs(s.pGetBuffer(), static_cast<int>(s.nLongueur()), pszTexte, -1, 0) == 0;
}

void STR_RogneCaractere(CXYString<WCHAR>& s, WCHAR c) {
  const uint32_t n = s.nLongueur();
  if (n == 0) return;
  const WCHAR* p = s.pGetBuffer();
  uint32_t nDebut = 0, nFin = n;
  while (nDebut < nFin && p[nDebut] == c) ++nDebut;
  while (nFin > nDebut && p[nFin - 1] == c) --nFin;
  if (nDebut == 0 && nFin == n) return;
  // nSet reads from a copy, since its source would otherwise be the buffer it rewrites.
  const CXYString<WCHAR> sCopie(s);
  s.nSet(sCopie.pGetBuffer() + nDebut, nFin - nDebut);
}
