#include "host/descriptors/COMPO.h"

PFN_CREECOMPOSANTE g_pfnConstruitCompoPrn = nullptr;
PFN_CREECOMPOSANTE g_pfnConstruitComposanteEtat = nullptr;

namespace {
IKLLibrary* pclConstruit(PFN_CREECOMPOSANTE pfnConstruit) { return pfnConstruit ? pfnConstruit() : nullptr; }
}  // namespace

IKLLibrary* COMPO_pclCreeCompoPrn() { return pclConstruit(g_pfnConstruitCompoPrn); }
IKLLibrary* COMPO_pclCreeComposanteEtat() { return pclConstruit(g_pfnConstruitComposanteEtat); }
