// Arbitrary bytes as a compressed container, and as input that must survive a round trip.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/compression/CCompresseur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  if (nTaille > (1u << 20)) return 0;
  const auto n = static_cast<uint32_t>(nTaille);
  CCompresseurBase::SetTailleMaxDecompressee(16u << 20);
  CCompresseur cl(true);

  // as a container: the output room is what the header declares, within the limit
  const int nDeclaree = cl.nGetTailleOriginale(pDonnees, n);
  if (nDeclaree >= 0 && nDeclaree <= (16 << 20)) {
    std::vector<uint8_t> sortie(static_cast<size_t>(nDeclaree) + 1);
    cl.SetEntree(pDonnees, n);
    cl.SetSortie(sortie.data(), static_cast<uint32_t>(nDeclaree));
    const int nResultat = cl.bDecompresse();
    if (nResultat > nDeclaree) std::abort();
  }

  // as plain input: compress, expand, compare
  std::vector<uint8_t> conteneur(cl.nGetTailleMaxSortie(n));
  cl.SetEntree(pDonnees, n);
  cl.SetSortie(conteneur.data(), static_cast<uint32_t>(conteneur.size()));
  const int nConteneur = cl.bCompresse();
  if (nConteneur <= 0 || static_cast<uint32_t>(nConteneur) > n + 7) std::abort();
  std::vector<uint8_t> retour(n + 1);
  cl.SetEntree(conteneur.data(), static_cast<uint32_t>(nConteneur));
  cl.SetSortie(retour.data(), n);
  if (cl.bDecompresse() != static_cast<int>(n) || (n && std::memcmp(retour.data(), pDonnees, n) != 0)) std::abort();
  return 0;
}
