// What the fuzz targets need of the host: its allocator for host strings and its locale for name
// comparisons, installed once for the process.
#pragma once
#include "foundation/host/HostServices.h"
#include "platform/vm/lib/CVMLocale.h"
#include "platform/vm/lib/CVMMemoire.h"

inline void InstalleHoteFuzz() {
  static klvm::CVMMemoire s_clMemoire;
  static klvm::CVMLocale s_clLocale;
  g_pclVMMemoire = &s_clMemoire;
  g_pclVMLocale = &s_clLocale;
}
