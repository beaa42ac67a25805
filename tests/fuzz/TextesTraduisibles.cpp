// Arbitrary bytes handed over as a compiled report definition whose translatable texts are
// extracted; when they are, the texts are put back and the saved definition must load again.
#include <cstdint>
#include <cstdlib>

#include "foundation/containers/CSimpleBuffer.h"
#include "report/model/translation/CEtatRessourcesML.h"
#include "report/model/translation/TRAD.h"
#include "tests/fuzz/HoteFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  InstalleHoteFuzz();
  if (nTaille > (1u << 20)) return 0;
  const auto n = static_cast<uint32_t>(nTaille);
  CEtatRessourcesML* pclTextes = TRAD_pclExtraitTextes(pDonnees, n, 1252);
  if (pclTextes == nullptr) return 0;
  CSimpleBuffer clSortie;
  // what loaded once loads again, so the texts go back and the result is whole
  if (!TRAD_bRemplaceTextes(pDonnees, n, clSortie, pclTextes, 1252)) std::abort();
  CEtatRessourcesML* pclRelus = TRAD_pclExtraitTextes(clSortie.pGetDonnees(), clSortie.nGetTaille(), 1252);
  if (pclRelus == nullptr) std::abort();
  pclRelus->Release();
  pclTextes->Release();
  return 0;
}
