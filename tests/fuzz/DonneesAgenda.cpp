// Arbitrary bytes loaded as the stored agenda data of an agenda or planning field: its texts,
// settings, the control's and its resources' own data and the print style. A record that loads
// is written back and must load again.
#include <cstdint>
#include <cstdlib>

#include "foundation/buffers/CZVBuffer.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "report/model/agenda/CInfoDataAgenda.h"
#include "tests/fuzz/HoteFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  if (nTaille < 1 || nTaille > (1u << 20)) return 0;
  InstalleHoteFuzz();
  // the first byte chooses an agenda or a planning (whose resources read their own data)
  auto* pclType = new klvm::CTypeAgendaVM((pDonnees[0] & 1) != 0);
  auto* pclData = new CInfoDataAgenda(pclType);
  CZVBuffer cl;
  cl.Ecrit(pDonnees + 1, static_cast<uint32_t>(nTaille - 1));
  cl.SeekLecture(0, 0);
  if (pclData->bLoad(cl)) {
    if (cl.nGetCurseur() > cl.nGetTaille()) std::abort();
    CZVBuffer clEcrit;
    if (!pclData->bSave(clEcrit)) std::abort();
    clEcrit.SeekLecture(0, 0);
    auto* pclRelu = new CInfoDataAgenda(pclType);
    if (!pclRelu->bLoad(clEcrit) || clEcrit.nGetCurseur() != clEcrit.nGetTaille()) std::abort();
    pclRelu->Release();
  }
  pclData->Release();
  pclType->Release();
  return 0;
}
