// Arbitrary bytes read as a chart: the first byte chooses the chart parameter section of a
// chart field (0), the chart series description (1) or a report definition holding chart
// fields (2). What reads is written back and must read again.
#include <cstdint>
#include <cstdlib>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "report/model/charts/STDescriptionGrapheEtat.h"
#include "report/model/fields/CChampGrapheEtat.h"
#include "report/model/report/CEtatExe.h"
#include "tests/fuzz/HoteFuzz.h"

namespace {

void Section(CZVBuffer& cl) {
  CChampGrapheEtat c(nullptr, nullptr);
  if (!c.bLitParametresGraphe(cl)) return;
  CZVBuffer clEcrit;
  c.EcritParametresGraphe(clEcrit);
  clEcrit.SeekLecture(0, 0);
  CChampGrapheEtat c2(nullptr, nullptr);
  if (!c2.bLitParametresGraphe(clEcrit)) std::abort();
}

void Description(CZVBuffer& cl) {
  auto* p = new STDescriptionGrapheEtat;
  if (p->bCharge(cl)) {
    CZVBuffer clEcrit;
    p->Sauve(clEcrit);
    clEcrit.SeekLecture(0, 0);
    auto* p2 = new STDescriptionGrapheEtat;
    if (!p2->bCharge(clEcrit)) std::abort();
    p2->Release();
  }
  p->Release();
}

void Etat(CZVBuffer& cl) {
  auto* pclEtat = new CEtatExe();
  CXError clErreur(&gstModuleDef);
  if (pclEtat->bCharge(&cl, nullptr, 1252, &clErreur)) {
    CZVBuffer clEcrit;
    if (!pclEtat->bEcrit(&clEcrit)) std::abort();
    clEcrit.SeekLecture(0, 0);
    auto* pclRelu = new CEtatExe();
    if (!pclRelu->bCharge(&clEcrit, nullptr, 1252, &clErreur)) std::abort();
    pclRelu->Release();
  }
  pclEtat->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
  if (nTaille < 1 || nTaille > (1u << 20)) return 0;
  InstalleHoteFuzz();
  CZVBuffer cl;
  cl.Ecrit(pData + 1, static_cast<uint32_t>(nTaille - 1));
  cl.SeekLecture(0, 0);
  switch (pData[0] % 3) {
    case 0: Section(cl); break;
    case 1: Description(cl); break;
    default: Etat(cl); break;
  }
  return 0;
}
