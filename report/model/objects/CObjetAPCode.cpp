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

// A release of an object nobody referenced frees it too (groups are made with no reference),
// rather than wrapping the count.
uint32_t CObjet::Release() {
  const uint32_t nAvant = m_nReferences.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

uint32_t CObjetAPCode::nProchainIdCode() {
  if (g_nCompteurIdCode == 0) g_nCompteurIdCode = 1;
  return g_nCompteurIdCode++;
}

CObjetAPCode::CObjetAPCode() : m_nIdCode(nProchainIdCode()) {}

CObjetAPCode::~CObjetAPCode() = default;

void CObjetAPCode::RenouvelleIdCode() { m_nIdCode = nProchainIdCode(); }
