/*
 * Binds the host's functions by name from a module handle and keeps them in globals that the rest
 * of the library calls through. Calculation entries go into one table, read back by position with
 * CALCUL_pfnEntree; the conversion functions and the decimal service have globals of their own.
 * Each binding must have returned TRUE before its globals are relied on.
 */
#include "foundation/values/CalculVM.h"

#include "platform/win/WinModule.h"

STCalculVM g_stCalculVM = {};
PFN_ConversionVM g_pfnConversionDepassement = nullptr;
PFN_FinConversionVM g_pfnFinConversion = nullptr;
HMODULE g_hModuleConversion = nullptr;
int g_nVersionConversion = 0;
int g_nSousVersionConversion = 0;
IVMDecimal* g_pclVMDecimal = nullptr;

namespace {

// The two numbers are tested separately: 2.2 and 3.0 pass, 1.0 and 3.3 do not.
bool bVersionAcceptee(int nVersion, int nSousVersion) { return nVersion >= 2 && nSousVersion <= 2; }

}  // namespace

BOOL CALCUL_bInitCalcul(HMODULE hModule, int nVersion, int nSousVersion) {
  if (!bVersionAcceptee(nVersion, nSousVersion)) return FALSE;
  for (int i = 0; i < CALCUL_NB_ENTREES; ++i) {
    g_stCalculVM.apfnEntrees[i] = GetProcAddress(hModule, VM_apszNomsCalcul[i]);
    if (g_stCalculVM.apfnEntrees[i] == nullptr) return FALSE;
  }
  // The module and version are recorded only once every name is bound.
  g_stCalculVM.hModule = hModule;
  g_stCalculVM.nVersion = nVersion;
  g_stCalculVM.nSousVersion = nSousVersion;
  return TRUE;
}

BOOL CALCUL_bInitConversion(HMODULE hModule, int nVersion, int nSousVersion) {
  if (!bVersionAcceptee(nVersion, nSousVersion)) return FALSE;
  g_pfnConversionDepassement = reinterpret_cast<PFN_ConversionVM>(GetProcAddress(hModule, "nConversionDepassementExt"));
  if (g_pfnConversionDepassement == nullptr) return FALSE;
  g_pfnFinConversion = reinterpret_cast<PFN_FinConversionVM>(GetProcAddress(hModule, "FinConversion"));
  if (g_pfnFinConversion == nullptr) return FALSE;
  g_hModuleConversion = hModule;
  g_nVersionConversion = nVersion;
  g_nSousVersionConversion = nSousVersion;
  // The decimal service is not exported directly: it is asked of pQueryProxy by its identifier.
  const auto pfnQueryProxy = reinterpret_cast<PFN_QueryProxyVM>(GetProcAddress(hModule, "pQueryProxy"));
  if (pfnQueryProxy == nullptr) return FALSE;
  g_pclVMDecimal = static_cast<IVMDecimal*>(pfnQueryProxy(VM_PROXY_DECIMAL));
  return TRUE;
}
