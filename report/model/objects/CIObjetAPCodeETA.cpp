/*
 * Passes calls made on the facade to the report object that owns it and hands the answers back
 * unchanged. The owner pointer is the only state, so nothing is checked, cached or converted on
 * the way. Most of the owner's operations are virtual, so a class that overrides one is reached
 * through the same facade. The owner must be alive during a call, which the caller ensures by
 * holding the reference it was given with the facade.
 */
#include "report/model/objects/CIObjetAPCodeETA.h"

#include "report/model/objects/CObjetAPCodeETA.h"

// The count belongs to the owner: a reference taken on the facade keeps the object alive, and the
// object keeps the facade.
uint32_t CIObjetAPCodeETA::AddRef() { return m_pclProprietaire->AddRef(); }
// The last release deletes the owner, whose destructor destroys this facade as well, so no member
// may be touched once the call returns.
uint32_t CIObjetAPCodeETA::Release() { return m_pclProprietaire->Release(); }
const WCHAR* CIObjetAPCodeETA::pszGetNom() { return m_pclProprietaire->pszGetNom(); }
void CIObjetAPCodeETA::SetNom(const WCHAR* pszNom) { m_pclProprietaire->SetNom(pszNom); }
uint64_t CIObjetAPCodeETA::nGetIdCode() { return m_pclProprietaire->nGetIdCode(); }
// RenouvelleIdCode is not virtual: whatever the class of the owner, the new identifier comes from
// the one shared counter.
void CIObjetAPCodeETA::NouvelIdCode() { m_pclProprietaire->RenouvelleIdCode(); }
IRQContexte* CIObjetAPCodeETA::pclGetContexteRQ() { return m_pclProprietaire->pclGetContexteRQ(); }
BOOL CIObjetAPCodeETA::bOperationHote9(CAny* pclValeur, CXError* pclErreur) {
  return m_pclProprietaire->bOperationHote9(pclValeur, pclErreur);
}
IVM* CIObjetAPCodeETA::pclGetVM() { return m_pclProprietaire->pclGetVM(); }
// The facade returned is the found element's, not this one, and carries a reference the caller
// must release; null when no element is found.
IObjetAPCodeETA* CIObjetAPCodeETA::pclGetInterfaceElement(const WCHAR* pszNom) {
  return m_pclProprietaire->pclGetInterfaceElement(pszNom);
}
// The nReserve slots do ask the owner, under nReserveObjet and the same number; the nFacade slots
// are the ones answered in the class itself.
int CIObjetAPCodeETA::nReserve11() { return m_pclProprietaire->nReserveObjet11(); }
int CIObjetAPCodeETA::nReserve12() { return m_pclProprietaire->nReserveObjet12(); }
int CIObjetAPCodeETA::nReserve13() { return m_pclProprietaire->nReserveObjet13(); }
IObjetAPCodeETA* CIObjetAPCodeETA::pclGetInterfaceHote() { return m_pclProprietaire->pclGetInterfaceHote(); }
const WCHAR* CIObjetAPCodeETA::pszGetNomSource() { return m_pclProprietaire->pszGetNomSource(); }
int CIObjetAPCodeETA::nReserve16() { return m_pclProprietaire->nReserveObjet16(); }
int CIObjetAPCodeETA::nReserve17() { return m_pclProprietaire->nReserveObjet17(); }
int CIObjetAPCodeETA::nReserve18() { return m_pclProprietaire->nReserveObjet18(); }
int CIObjetAPCodeETA::nGetCategorie() { return m_pclProprietaire->nGetCategorie(); }
int CIObjetAPCodeETA::nGetTypePublicHote() { return m_pclProprietaire->nGetTypePublicHote(); }
IObjetAPCodeETA* CIObjetAPCodeETA::pclGetInterfaceParentHote() {
  return m_pclProprietaire->pclGetInterfaceParentHote();
}
int CIObjetAPCodeETA::nReserve22() { return m_pclProprietaire->nReserveObjet22(); }
IAddRefRelease* CIObjetAPCodeETA::pclGetContexteCode() { return m_pclProprietaire->pclGetContexteCode(); }
// The three words go on as received; the owner's base version ignores the first and joins the
// other two into the 64-bit identifier.
void CIObjetAPCodeETA::SetIdCode(uint32_t nIgnore, uint32_t nBas, uint32_t nHaut) {
  m_pclProprietaire->SetIdCode(nIgnore, nBas, nHaut);
}
// No reference is added here: the owner keeps the one that comes with pCode and releases it in its
// destructor.
BOOL CIObjetAPCodeETA::bSetCode(void* pCode) { return m_pclProprietaire->bSetCode(pCode); }
void* CIObjetAPCodeETA::pclGetCode() { return m_pclProprietaire->pclGetCode(); }
int CIObjetAPCodeETA::nGetFamille() { return m_pclProprietaire->nGetFamille(); }
BOOL CIObjetAPCodeETA::bOperationHote30(CAny* pclValeur, CXError* pclErreur) {
  return m_pclProprietaire->bOperationHote30(pclValeur, pclErreur);
}
BOOL CIObjetAPCodeETA::bGetElementIndice(CAny* pclValeur, CXError* pclErreur) {
  return m_pclProprietaire->bGetElementIndice(pclValeur, pclErreur);
}
void CIObjetAPCodeETA::vReserve32() { m_pclProprietaire->vReserve32(); }
int CIObjetAPCodeETA::nReserve33() { return m_pclProprietaire->nReserveObjet33(); }
void* CIObjetAPCodeETA::pGetInterfaceSpecifique(int nGenre) {
  return m_pclProprietaire->pGetInterfaceSpecifique(nGenre);
}
uintptr_t CIObjetAPCodeETA::nOperationAgenda() { return m_pclProprietaire->nOperationAgenda(); }
// Two slots bear the number 37: this one asks the owner, while nFacade37 answers 0 by itself.
int CIObjetAPCodeETA::nReserve37() { return m_pclProprietaire->nReserveObjet37(); }
int CIObjetAPCodeETA::nReserve38() { return m_pclProprietaire->nReserveObjet38(); }
void CIObjetAPCodeETA::vReserve39() { m_pclProprietaire->vReserve39(); }
int CIObjetAPCodeETA::nReserve40() { return m_pclProprietaire->nReserveObjet40(); }
BOOL CIObjetAPCodeETA::bReserve41() { return m_pclProprietaire->bReserve41(); }
void CIObjetAPCodeETA::SignaleTraitement(uint32_t nTraitement) { m_pclProprietaire->SignaleTraitement(nTraitement); }
int CIObjetAPCodeETA::nGetCodeType() { return m_pclProprietaire->nGetCodeType(); }
BOOL CIObjetAPCodeETA::bReserve44() { return m_pclProprietaire->bReserve44(); }
const WCHAR* CIObjetAPCodeETA::pszGetTexteAssocie() { return m_pclProprietaire->pszGetTexteAssocie(); }
void CIObjetAPCodeETA::CopieNom(CXYString<WCHAR>& clSortie) { m_pclProprietaire->CopieNom(clSortie); }
// The number selects an accessor pair in the property table; in the base version, one without a
// setter gives FALSE and an error.
BOOL CIObjetAPCodeETA::bSetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) {
  return m_pclProprietaire->bSetPropriete(nPropriete, pclValeur, pclErreur);
}
BOOL CIObjetAPCodeETA::bGetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) {
  return m_pclProprietaire->bGetPropriete(nPropriete, pclValeur, pclErreur);
}
int CIObjetAPCodeETA::nGetTypeElement() { return m_pclProprietaire->nGetTypeElement(); }
uintptr_t CIObjetAPCodeETA::nGetInfoImage() { return m_pclProprietaire->nGetInfoImage(); }
const WCHAR* CIObjetAPCodeETA::pszGetTexteBrut() { return m_pclProprietaire->pszGetTexteBrut(); }
IObjetAPCodeETA* CIObjetAPCodeETA::pclGetInterfaceParent() { return m_pclProprietaire->pclGetInterfaceParent(); }
BOOL CIObjetAPCodeETA::bABornes() { return m_pclProprietaire->bABornes(); }
int CIObjetAPCodeETA::nAccepteVisiteurHote(IVisiteurHote* pclVisiteur) {
  return m_pclProprietaire->nAccepteVisiteurHote(pclVisiteur);
}
