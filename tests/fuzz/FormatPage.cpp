// Stored page formats come from command records and outside buffers: any bytes must read
// without going past the data.
#include <cstddef>
#include <cstdint>

#include "foundation/buffers/CZVBuffer.h"
#include "outputs/paper/CFormatPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
  CZVBuffer clBuffer;
  clBuffer.Ecrit(pData, static_cast<uint32_t>(nTaille));
  clBuffer.Seek(0, 0);
  CFormatPage clFormat;
  while (clBuffer.nGetCurseur() < clBuffer.nGetTaille()) {
    const uint32_t nAvant = clBuffer.nGetCurseur();
    clFormat.Lit(clBuffer);
    if (clBuffer.nGetCurseur() <= nAvant) break;  // a block that does not advance ends the data
  }
  CZVBuffer clSortie;
  clFormat.Ecrit(clSortie);
  return 0;
}
