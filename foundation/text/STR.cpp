#include "foundation/text/STR.h"

#include <cstring>

int STR_nChercheTexte(const WCHAR* pBuffer, int nLongueur, const WCHAR* pCherche, int nLongueurCherche, int nDebut) {
  if (pBuffer == nullptr || pCherche == nullptr || nLongueurCherche < 1 || nDebut < 0 ||
      static_cast<int64_t>(nDebut) + nLongueurCherche > nLongueur) {
    return -1;
  }
  const size_t nOctets = size_t(nLongueurCherche) * sizeof(WCHAR);
  for (int i = nDebut; i <= nLongueur - nLongueurCherche; ++i) {
    if (pBuffer[i] == pCherche[0] && std::memcmp(pBuffer + i, pCherche, nOctets) == 0) return i;
  }
  return -1;
}
