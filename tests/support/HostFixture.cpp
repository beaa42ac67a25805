#include "tests/support/HostFixture.h"

#include "foundation/host/HostServices.h"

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

}  // namespace kltest
