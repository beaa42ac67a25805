#include "host/stubs/STUB.h"

#include "foundation/text/TXT.h"

PFN_SIGNATUREDEVALEUR g_pfnSignatureDeValeur = nullptr;

const WCHAR* STUB_pszTexteVide() { return TXT_pszTexteVide; }

uint32_t STUB_nSignaleNonDisponible(STContexteAppel* pstContexte, IKLLibrary* pclComposante) {
  pstContexte->nMot1 = APPEL_NON_DISPONIBLE_MOT1;
  pstContexte->nMot2 = APPEL_NON_DISPONIBLE_MOT2;
  (void)pclComposante;
  return 1;
}
