// Arbitrary bytes loaded as a compiled report definition: the report record with its blocks,
// element and field records and sub-reports. A load that succeeds is written back and loaded
// again. The first byte chooses whether the bytes are loaded as they stand or as an encoded
// (compressed and enciphered) definition.
#include <cstdint>
#include <cstdlib>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "report/model/report/CEtatExe.h"
#include "tests/fuzz/HoteFuzz.h"

namespace {

bool bCharge(CZVBuffer& cl) {
  auto* pclEtat = new CEtatExe();
  CXError clErreur(&gstModuleDef);
  const bool bLu = pclEtat->bCharge(&cl, nullptr, 1252, &clErreur) != 0;
  if (bLu) {
    CZVBuffer clEcrit;
    if (!pclEtat->bEcrit(&clEcrit)) std::abort();
    clEcrit.SeekLecture(0, 0);
    auto* pclRelu = new CEtatExe();
    // what the writer wrote must load again
    if (!pclRelu->bCharge(&clEcrit, nullptr, 1252, &clErreur)) std::abort();
    pclRelu->Release();
  }
  pclEtat->Release();
  return bLu;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  InstalleHoteFuzz();
  if (nTaille < 1 || nTaille > (1u << 20)) return 0;
  const uint8_t nMode = pDonnees[0];
  CZVBuffer cl(nMode & 1, 0, 64);
  if (nMode & 2) {
    static const uint8_t s_abCle[16] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};
    cl.SetModeCryptage(1);
    cl.SetCleCryptage(s_abCle);
  }
  if (nMode & 3) {
    cl.EcritEncode(pDonnees + 1, static_cast<uint32_t>(nTaille - 1));
  } else {
    cl.Ecrit(pDonnees + 1, static_cast<uint32_t>(nTaille - 1));
  }
  cl.SeekLecture(0, 0);
  bCharge(cl);
  return 0;
}
