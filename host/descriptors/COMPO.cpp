/*
 * Makes component objects through replaceable function pointers and answers null while a pointer
 * is unset.
 */
#include "host/descriptors/COMPO.h"

#include "host/functions/FonctionsEtat.h"

// Set to null at compile time, before any dynamic initialiser runs, so the address that
// CCompoPrn.cpp installs at start-up is not overwritten.
PFN_CREECOMPOSANTE g_pfnConstruitCompoPrn = nullptr;
PFN_CREECOMPOSANTE g_pfnConstruitComposanteEtat = &COMPO_pclConstruitComposanteEtat;

namespace {
IKLLibrary* pclConstruit(PFN_CREECOMPOSANTE pfnConstruit) { return pfnConstruit ? pfnConstruit() : nullptr; }
}  // namespace

IKLLibrary* COMPO_pclCreeCompoPrn() { return pclConstruit(g_pfnConstruitCompoPrn); }
IKLLibrary* COMPO_pclCreeComposanteEtat() { return pclConstruit(g_pfnConstruitComposanteEtat); }
