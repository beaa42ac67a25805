// The two exports through which the host hands the library its value entry points.
#include "foundation/values/CalculVM.h"
#include "platform/vm/api/KLExport.h"

KL_EXPORT BOOL bInitKLCalcFromVM(HMODULE hModule, int nVersion, int nSousVersion) {
  return CALCUL_bInitCalcul(hModule, nVersion, nSousVersion);
}

KL_EXPORT BOOL bInitKLConvFromVM(HMODULE hModule, int nVersion, int nSousVersion) {
  return CALCUL_bInitConversion(hModule, nVersion, nSousVersion);
}
