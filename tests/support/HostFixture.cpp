/*
 * Keeps one allocator and one locale for the whole process, points the library's globals at them,
 * then loads the host module and binds its value services step by step, stopping at the first
 * failure.
 */
#include "tests/support/HostFixture.h"

#include <dlfcn.h>

#include "foundation/host/HostServices.h"
#include "foundation/values/CalculVM.h"
#include "platform/vm/lib/values/ValeursHote.h"

namespace kltest {

klvm::CVMMemoire& MemoireHote() {
  static klvm::CVMMemoire s_clMemoire;
  return s_clMemoire;
}

klvm::CVMLocale& LocaleHote() {
  static klvm::CVMLocale s_clLocale;
  return s_clLocale;
}

klvm::CVMMemoire& InstalleServicesHote() {
  g_pclVMMemoire = &MemoireHote();
  g_pclVMLocale = &LocaleHote();
  return MemoireHote();
}

bool bLieValeursHote(std::string* psErreur) {
  InstalleServicesHote();
  // The handle is not closed here, and RTLD_NODELETE keeps the module mapped, so entry points
  // bound from it stay valid.
  void* hModule = dlopen(KLVM_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (hModule == nullptr) {
    *psErreur = dlerror();
    return false;
  }
  if (!klvm::VALEURS_bInstalle(hModule, &MemoireHote())) {
    *psErreur = "the host's value services did not install";
    return false;
  }
  if (!bInitKLCalcFromVM(hModule, 2, 2) || !bInitKLConvFromVM(hModule, 2, 0)) {
    *psErreur = "the value entry points did not bind";
    return false;
  }
  return true;
}

}  // namespace kltest
