#include "host/stubs/STUB.h"

#include "platform/vm/api/IKLLibrary.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/text/TXT.h"
#include "host/stubs/StubsSignaturePDF.h"

PFN_SIGNATUREDEVALEUR g_pfnSignatureDeValeur = &STUB_pclSignatureDeValeur;
PFN_ADMETAPPEL g_pfnAdmetAppel = nullptr;

const WCHAR* STUB_pszTexteVide() { return TXT_pszTexteVide; }

uint32_t STUB_nSignaleNonDisponible(STContexteAppel* pstContexte, IKLLibrary* pclComposante) {
  pstContexte->nMot1 = APPEL_NON_DISPONIBLE_MOT1;
  pstContexte->nMot2 = APPEL_NON_DISPONIBLE_MOT2;
  // The level 0x40000010 belongs on the component's error object, which only a built
  // component object answers (IKLLibrary::pclGetErreur); without one the words above say it.
  (void)pclComposante;
  return 1;
}

void STUB_ReinitialiseErreur(IKLLibrary* pclComposante) {
  CXError* pclErreur = pclComposante != nullptr ? pclComposante->pclGetErreur() : nullptr;
  if (pclErreur != nullptr) pclErreur->Reinitialise();
}

void STUB_SignaleReelRefuse(IKLLibrary* pclComposante) {
  // the id of a position that is not valid
  constexpr uint32_t ERR_VALEUR_REFUSEE = 210019;
  CXError* pclErreur = pclComposante != nullptr ? pclComposante->pclGetErreur() : nullptr;
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_VALEUR_REFUSEE);
}
