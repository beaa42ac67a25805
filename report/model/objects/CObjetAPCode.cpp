#include "report/model/objects/CObjetAPCode.h"

#include "report/model/objects/CIObjetAPCodeETA.h"

uint32_t g_nCompteurIdCode = ID_CODE_PREMIER;

CObjet::~CObjet() {
  if (m_pclIObjet != nullptr) {
    m_pclIObjet->Detruit();
    m_pclIObjet = nullptr;
  }
}

CIObjetAPCodeETA* CObjet::pclGetFacade() {
  AddRef();
  return m_pclIObjet != nullptr ? m_pclIObjet : CreeIObjet();
}

uint32_t CObjet::AddRef() { return ++m_nReferences; }

uint32_t CObjet::Release() {
  const uint32_t n = --m_nReferences;
  if (n == 0) delete this;
  return n;
}

uint32_t CObjetAPCode::nProchainIdCode() {
  if (g_nCompteurIdCode == 0) g_nCompteurIdCode = 1;
  return g_nCompteurIdCode++;
}

CObjetAPCode::CObjetAPCode() : m_nIdCode(nProchainIdCode()) {}

CObjetAPCode::~CObjetAPCode() = default;

void CObjetAPCode::RenouvelleIdCode() { m_nIdCode = nProchainIdCode(); }
