// The host's value entry points, bound by name when the host calls bInitKLCalcFromVM and
// bInitKLConvFromVM, and the host's decimal service.
#pragma once
#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinTypes.h"

class IVMDecimal;

// Positions in g_stCalculVM, in the order of VM_apszNomsCalcul.
enum eENTREECALCUL : int {
  CALCUL_EGALITE = 7,
  CALCUL_SUPERIEUR = 8,
  CALCUL_INFERIEUR = 9,
  CALCUL_ADDITION = 25,
  CALCUL_SOUSTRACTION = 26,
  CALCUL_MULTIPLICATION = 27,
  CALCUL_DIVISION = 28,
  CALCUL_NB_ENTREES = 30,
};

struct STCalculVM {
  FARPROC apfnEntrees[CALCUL_NB_ENTREES];
  HMODULE hModule;
  int nVersion;
  int nSousVersion;
};

extern STCalculVM g_stCalculVM;
extern PFN_ConversionVM g_pfnConversionDepassement;
extern PFN_FinConversionVM g_pfnFinConversion;
extern HMODULE g_hModuleConversion;
extern int g_nVersionConversion;
extern int g_nSousVersionConversion;
extern IVMDecimal* g_pclVMDecimal;

// The bodies of the two exports: 0 for a version below 2 or a subversion above 2, or when a
// name is missing from the module (the entries found before it stay bound).
BOOL CALCUL_bInitCalcul(HMODULE hModule, int nVersion, int nSousVersion);
BOOL CALCUL_bInitConversion(HMODULE hModule, int nVersion, int nSousVersion);

template <typename PFN>
PFN CALCUL_pfnEntree(int nEntree) {
  return reinterpret_cast<PFN>(g_stCalculVM.apfnEntrees[nEntree]);
}

// The library's exports that run the bindings (see InitCalculVM.cpp).
extern "C" BOOL bInitKLCalcFromVM(HMODULE hModule, int nVersion, int nSousVersion);
extern "C" BOOL bInitKLConvFromVM(HMODULE hModule, int nVersion, int nSousVersion);
