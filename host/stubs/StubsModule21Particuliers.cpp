// The entry stubs of the report module that depart from the plain pattern: the shorter syntaxes
// of a body, which supply what they lack, and the syntaxes that need no body.
#include "foundation/errors/CXError.h"
#include "host/stubs/CorpsModule21.h"
#include "host/stubs/StubsModule21.h"
#include "platform/vm/api/IKLLibrary.h"

STCorpsModule21 g_stCorpsModule21 = {};

namespace {

// What the shorter syntaxes pass for the arguments they lack.
constexpr double POSITION_INCHANGEE = -1.0;   // the copy keeps the source's position
constexpr INT NUMERO_OBJET_DEFAUT = 31;       // the host object's default request
constexpr INT INDICE_REMEMORE = 0;            // the member remembered from the last time
// The level of a function the component reports unavailable.
constexpr uint32_t NIVEAU_NON_DISPONIBLE = 0x40000010;

template <uint32_t nCode>
typename CParametre<nCode>::Type Lit(void* const* ppArguments, size_t i) {
  return CParametre<nCode>::Lit(ppArguments[i]);
}

uint32_t nRenvoieUn(STContexteAppel* pstContexte) {
  BOOL bResultat = 1;
  pstContexte->pclVM->bRenvoieResultat(pstContexte->hResultat, &bResultat, CODETYPE_BOOLEEN);
  return 0;
}

}  // namespace

// 21.15.0: neither position given
uint32_t VMAPPEL_pclDupliqueChamp(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) {
  return STUB_nAppelleCorps<&STCorpsModule21::pclDupliqueChamp, 0x39>(
      pstContexte, pclComposante, Lit<0x26>(ppArguments, 0), Lit<0x7a>(ppArguments, 1), POSITION_INCHANGEE,
      POSITION_INCHANGEE);
}
// 21.15.1: X given
uint32_t VMAPPEL_pclDupliqueChamp2(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) {
  return STUB_nAppelleCorps<&STCorpsModule21::pclDupliqueChamp, 0x39>(
      pstContexte, pclComposante, Lit<0x26>(ppArguments, 0), Lit<0x7a>(ppArguments, 1), Lit<0xc>(ppArguments, 2),
      POSITION_INCHANGEE);
}
// 21.18.0
uint32_t VMAPPEL_GetChampGroupe(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) {
  return STUB_nAppelleCorps<&STCorpsModule21::GetChampGroupe, 0x8c>(
      pstContexte, pclComposante, Lit<0x39>(ppArguments, 0), Lit<0x8>(ppArguments, 1), INT(0));
}
// 21.21.0
uint32_t VMAPPEL_bRenvoieVrai(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const*) {
  const STUB_CAppelModule<STCorpsModule21> clAppel(pclComposante);
  return nRenvoieUn(pstContexte);
}
// 21.21.1 and 21.21.2: true whatever the argument
uint32_t VMAPPEL_bRenvoieVrai2(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const*) {
  const STUB_CAppelModule<STCorpsModule21> clAppel(pclComposante);
  return nRenvoieUn(pstContexte);
}
// 21.22.0
uint32_t VMAPPEL_bAppelleObjetHote(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) {
  return STUB_nAppelleCorps<&STCorpsModule21::bAppelleObjetHote, 0x1>(pstContexte, pclComposante,
                                                                      Lit<0x39>(ppArguments, 0), NUMERO_OBJET_DEFAUT);
}
// 21.29.0 and 21.29.1: the function is not available here; the level on the component's error
// object says so to the host, which reads it after the call
uint32_t VMAPPEL_SignaleNonDisponible(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const*) {
  pstContexte->nMot1 = APPEL_NON_DISPONIBLE_MOT1;
  pstContexte->nMot2 = APPEL_NON_DISPONIBLE_MOT2;
  const STUB_CAppelModule<STCorpsModule21> clAppel(pclComposante);
  CXError* pclErreur = pclComposante != nullptr ? pclComposante->pclGetErreur() : nullptr;
  if (pclErreur != nullptr) pclErreur->SetNiveau(NIVEAU_NON_DISPONIBLE);
  return 1;
}
// 21.33.0: no image
uint32_t VMAPPEL_SetParametreEtat2(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) {
  return STUB_nAppelleCorps<&STCorpsModule21::SetParametreEtat, 0x0>(
      pstContexte, pclComposante, Lit<0x3f>(ppArguments, 0), Lit<0x79>(ppArguments, 1),
      static_cast<CKLMemoImage*>(nullptr));
}
// 21.33.2: no image
uint32_t VMAPPEL_SetParametreEtatIndice(STContexteAppel* pstContexte, IKLLibrary* pclComposante,
                                        void* const* ppArguments) {
  return STUB_nAppelleCorps<&STCorpsModule21::SetParametreEtatIndice, 0x0>(
      pstContexte, pclComposante, Lit<0x8>(ppArguments, 0), Lit<0x79>(ppArguments, 1),
      static_cast<CKLMemoImage*>(nullptr));
}
// 21.34.2
uint32_t VMAPPEL_GetGroupeEtatIndice2(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const*) {
  return STUB_nAppelleCorps<&STCorpsModule21::GetGroupeEtatIndice, 0x1f>(pstContexte, pclComposante, INDICE_REMEMORE);
}
