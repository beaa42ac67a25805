/*
 * Keeps the model settings that the host's model objects share, and counts references to the
 * objects it hands out. CMainModel forwards its getters to one CModeleHote, whose mutex guards the
 * value, object, service and control types; the scale table has a mutex of its own.
 */
#include "platform/vm/lib/CMainModel.h"

namespace klvm {

uint32_t CServiceModeleVM::Release() {
  // Kept in a local because the member is gone after the delete.
  const uint32_t nReste = --m_nCompte;
  if (nReste == 0) delete this;
  return nReste;
}

void CServiceModeleVM::AppliqueRapport(double dRapport, uintptr_t nReferenceModele) {
  std::lock_guard<std::mutex> garde(m_verrou);
  // Starts at 1.0 only for a reference not seen before, so ratios 2.0 and then 1.5 leave a scale
  // of 3.0.
  auto [it, bNouveau] = m_tabEchelles.try_emplace(nReferenceModele, 1.0);
  it->second *= dRapport;
}

double CServiceModeleVM::dGetEchelle(uintptr_t nReferenceModele) const {
  std::lock_guard<std::mutex> garde(m_verrou);
  const auto it = m_tabEchelles.find(nReferenceModele);
  return it != m_tabEchelles.end() ? it->second : 1.0;
}

std::vector<double> CServiceModeleVM::tabGetEchelles() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  std::vector<double> tab;
  for (const auto& [nReference, dEchelle] : m_tabEchelles) tab.push_back(dEchelle);
  return tab;
}

CModeleHote::CModeleHote() : m_pclService(new CServiceModeleVM) {}

void CModeleHote::SetValeur(uintptr_t nValeur) {
  std::lock_guard<std::mutex> garde(m_verrou);
  m_nValeur = nValeur;
}

void CModeleHote::SetObjet(IObjetModele* pclObjet) {
  std::lock_guard<std::mutex> garde(m_verrou);
  // No reference is taken, so the giver must keep the object alive while it is set.
  m_pclObjet = pclObjet;
}

void CModeleHote::SetService(IServiceModele* pclService) {
  // Taken before the old service is released, so setting the service already held cannot destroy
  // it.
  if (pclService != nullptr) pclService->AddRef();
  IServiceModele* pclAncien = nullptr;
  {
    std::lock_guard<std::mutex> garde(m_verrou);
    pclAncien = m_pclService;
    m_pclService = pclService;
  }
  // Released outside the lock, since the last release can run a destructor of the service that
  // calls back into this object.
  if (pclAncien != nullptr) pclAncien->Release();
}

uintptr_t CModeleHote::nGetValeur() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  return m_nValeur;
}

IObjetModele* CModeleHote::pclGetObjet() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  return m_pclObjet;
}

IServiceModele* CModeleHote::pclPrendService() const {
  std::lock_guard<std::mutex> garde(m_verrou);
  // Counted under the lock; otherwise SetService on another thread could release the service
  // between the read and the AddRef.
  if (m_pclService != nullptr) m_pclService->AddRef();
  return m_pclService;
}

CModeleHote::~CModeleHote() {
  SetService(nullptr);
  for (CTypeAgendaVM* pcl : m_pclTypes)
    if (pcl != nullptr) pcl->Release();
}

CTypeAgendaVM* CModeleHote::pclPrendTypeAgenda(bool bPlanning) {
  std::lock_guard<std::mutex> garde(m_verrou);
  // A reference to the slot, so that a new object is stored there. The host keeps the creation
  // reference and the AddRef below is the caller's.
  CTypeAgendaVM*& pcl = m_pclTypes[bPlanning ? 1 : 0];
  if (pcl == nullptr) pcl = new CTypeAgendaVM(bPlanning);
  pcl->AddRef();
  return pcl;
}

uint32_t CMainModel::vLibere() {
  const uint32_t nReste = --m_nCompte;
  if (nReste == 0) delete this;
  return nReste;
}

}  // namespace klvm
