#include "report/printing/host/CMainEtatExe.h"

#include "foundation/host/MODEL.h"
#include "platform/vm/api/IMainModel.h"

namespace {

// The call's answer on the host's model service, which is given back after it; 0 when the host
// has no service.
template <typename F>
int nSurServiceModele(F&& f) {
  IServiceModele* pclService = MODEL_pclGetServiceModele(nullptr);
  if (pclService == nullptr) return 0;
  const int n = f(*pclService);
  pclService->Release();
  return n;
}

}  // namespace

void CMainEtatExe::TransmetModele1(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) {
  nSurServiceModele([&](IServiceModele& cl) {
    cl.TransmetModele4(a, c, b, d);
    return 0;
  });
}

void CMainEtatExe::TransmetModele2(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) {
  if (a == 0) return;
  nSurServiceModele([&](IServiceModele& cl) {
    cl.TransmetModele6(a, b, c, d);
    return 0;
  });
}

int CMainEtatExe::nTransmetModele3() {
  return nSurServiceModele([](IServiceModele& cl) { return cl.nTransmetModele3(); });
}
