// The entry stubs of the print module that depart from the plain pattern.
#include "host/stubs/CorpsModule9.h"
#include "host/stubs/StubsModule9.h"

STCorpsModule9 g_stCorpsModule9 = {};

namespace {

// The shared body that answers 0 whatever its arguments.
BOOL nRenvoieZero() { return 0; }

// The syntaxes served by the vIgnoreSyntaxe stubs mix integers and texts at the same positions,
// and their body reads none of them: the block goes to it untouched with the stub's count, so
// that no entry is read as a kind it does not hold.
uint32_t nIgnoreSyntaxe(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments,
                        uint32_t nArguments) {
  const PFN_IGNORESYNTAXE pfnCorps = g_stCorpsModule9.vIgnoreSyntaxe;
  if (pfnCorps == nullptr) return STUB_nSignaleNonDisponible(pstContexte, pclComposante);
  BOOL bResultat = pfnCorps(pclComposante, nArguments, ppArguments);
  pstContexte->pclVM->bRenvoieResultat(pstContexte->hResultat, &bResultat, CODETYPE_BOOLEEN);
  return 0;
}

}  // namespace

// 9.64.0: hands back 0 with code 1 and needs no component.
uint32_t VMAPPEL_nRenvoieZero(STContexteAppel* pstContexte, IKLLibrary*, void* const*) {
  BOOL bResultat = nRenvoieZero();
  pstContexte->pclVM->bRenvoieResultat(pstContexte->hResultat, &bResultat, CODETYPE_BOOLEEN);
  return 0;
}

// 9.22.5
uint32_t VMAPPEL_vIgnoreSyntaxe(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) {
  return nIgnoreSyntaxe(pstContexte, pclComposante, ppArguments, 7);
}
// 9.13.4 and 9.14.4
uint32_t VMAPPEL_vIgnoreSyntaxe2(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) {
  return nIgnoreSyntaxe(pstContexte, pclComposante, ppArguments, 5);
}
// 9.15.5 and 9.22.6
uint32_t VMAPPEL_vIgnoreSyntaxe3(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) {
  return nIgnoreSyntaxe(pstContexte, pclComposante, ppArguments, 8);
}
// 9.15.7 to 9.15.9
uint32_t VMAPPEL_vIgnoreSyntaxe4(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) {
  return nIgnoreSyntaxe(pstContexte, pclComposante, ppArguments, 9);
}
