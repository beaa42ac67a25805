/*
 * Finds each "\fs" in a text, copies everything around it unchanged and rewrites the digits that
 * follow. It also tests whether a text starts like RTF. The scan works on byte positions, and
 * nReste marks where the uncopied part begins, so each byte is either copied once or replaced by a
 * new size.
 */
#include "report/model/rtf/RTF.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/text/STR.h"
#include "foundation/text/TXT.h"

CXYString<char> RTF_ReduitPolice(const CXYString<char>& sTexte, double a, double b) {
  static constexpr char szMot[] = "\\fs";
  static constexpr int nMot = 3;
  CXYString<char> sSortie;
  const char* p = sTexte.pGetBuffer();
  const int nTaille = static_cast<int>(sTexte.nGetOctets());
  int nReste = 0;  // start of what is not copied yet
  for (int nPos = STR_nChercheOctets(p, nTaille, szMot, nMot, 0); nPos >= 0;
       nPos = STR_nChercheOctets(p, nTaille, szMot, nMot, nReste)) {
    sSortie.nAjouteOctets(p + nReste, nPos + nMot - nReste);
    int nFin = nPos + nMot;
    while (nFin < nTaille && p[nFin] >= '0' && p[nFin] <= '9') ++nFin;
    if (nFin > nPos + nMot) {
      // Parsed as a double so that a long run of digits cannot overflow. With a = 200 and b = 150,
      // "\fs24" becomes "\fs18".
      const double n = std::strtod(std::string(p + nPos + nMot, p + nFin).c_str(), nullptr);
      CXYString<char> sTaille;
      // a size that does not fit a 32-bit integer (a wild ratio, a run of digits) is held at the limit
      const double d = std::trunc(n * b / a);
      // 0 / 0 gives NaN, which is written as 0.
      const int nTailleFinale = std::isnan(d) ? 0 : d >= INT_MAX ? INT_MAX : d <= INT_MIN ? INT_MIN : static_cast<int>(d);
      STR_nFormateOctets(sTaille, "%d", nTailleFinale);
      STR_AjouteOctets(sSortie, sTaille);
    }
    nReste = nFin;
  }
  if (nReste < nTaille) sSortie.nAjouteOctets(p + nReste, nTaille - nReste);
  return sSortie;
}

bool RTF_bEstRTF(const CXYString<char>& sTexte) {
  if (sTexte.nGetOctets() < 6) return false;
  char sz[7] = {};
  // The seventh byte stays zero and ends the string.
  std::memcpy(sz, sTexte.pGetBuffer(), 6);
  return TXT_bEstRTF(sz) != FALSE;
}
