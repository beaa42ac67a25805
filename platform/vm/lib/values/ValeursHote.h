// The host's value entry points as the host module exports them: the host core fills this
// table, and the module's exports ("nAdditionEx", "nConversionDepassementExt", "pQueryProxy",
// "OBJ_pclGetTauxDeChange", ...) forward to it.
#pragma once
#include "platform/vm/api/TauxDeChange.h"
#include "platform/vm/api/ValeursVM.h"

struct STValeursHote {
  FARPROC apfnCalcul[30];  // in the order of VM_apszNomsCalcul
  PFN_ConversionVM pfnConversion;
  PFN_FinConversionVM pfnFinConversion;
  PFN_QueryProxyVM pfnQueryProxy;
  PFN_GetTauxDeChange pfnTauxDeChange;
};

// The module's export that takes the table (null withdraws it).
using PFN_InstalleValeurs = void (*)(const STValeursHote* pstTable);
inline constexpr const char VM_pszInstalleValeurs[] = "KLVM_InstalleValeurs";

class IVMMemoire;

namespace klvm {

const STValeursHote& VALEURS_rTable();
// Installs the host's value functions in the host module (a dlopen handle) with the allocator
// of the strings they make; false when the module has no place for them.
bool VALEURS_bInstalle(void* hModuleHote, IVMMemoire* pclMemoire);

}  // namespace klvm
