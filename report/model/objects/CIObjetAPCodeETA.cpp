#include "report/model/objects/CIObjetAPCodeETA.h"

#include "report/model/objects/CObjetAPCodeETA.h"

uint32_t CIObjetAPCodeETA::AddRef() { return m_pclProprietaire->AddRef(); }
uint32_t CIObjetAPCodeETA::Release() { return m_pclProprietaire->Release(); }
const WCHAR* CIObjetAPCodeETA::pszGetNom() { return m_pclProprietaire->pszGetNom(); }
void CIObjetAPCodeETA::SetNom(const WCHAR* pszNom) { m_pclProprietaire->SetNom(pszNom); }
uint64_t CIObjetAPCodeETA::nGetIdCode() { return m_pclProprietaire->nGetIdCode(); }
void CIObjetAPCodeETA::NouvelIdCode() { m_pclProprietaire->RenouvelleIdCode(); }
BOOL CIObjetAPCodeETA::bSetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) {
  return m_pclProprietaire->bSetPropriete(nPropriete, pclValeur, pclErreur);
}
BOOL CIObjetAPCodeETA::bGetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) {
  return m_pclProprietaire->bGetPropriete(nPropriete, pclValeur, pclErreur);
}
int CIObjetAPCodeETA::nGetTypeElement() { return m_pclProprietaire->nGetTypeElement(); }
