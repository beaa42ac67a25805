/*
 * Runs counted work on the user-interface thread and settles who owns its result. The worker and a
 * caller whose wait ran out both try to move m_nEtat away from EN_ATTENTE; only one succeeds, so
 * the result is either taken or dropped, not both.
 */
#include "foundation/host/CKLThreadCallback.h"

#include "foundation/host/HostServices.h"

CKLThreadCallback::CKLThreadCallback() = default;

uint32_t CKLThreadCallback::AddRef() { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t CKLThreadCallback::Release() {
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

void CKLThreadCallback::Execute() {
  vTravail();
  int nAttendu = EN_ATTENTE;
  // Fails only when the caller has already stored ABANDONNE; nobody waits then, so no signal is
  // sent.
  if (m_nEtat.compare_exchange_strong(nAttendu, FAIT, std::memory_order_acq_rel)) {
    if (m_clAttente) m_clAttente->Signale();
  } else {
    vAbandonne();
  }
}

BOOL CKLThreadCallback::bExecuteThreadUI(DWORD nDelaiMs) {
  if (g_pclVMThreadUI == nullptr || g_pclVMThreadUI->bPeutExecuter()) {
    vTravail();
    m_nEtat.store(FAIT, std::memory_order_release);
    return TRUE;
  }
  m_clAttente.emplace(TRUE);
  g_pclVMThreadUI->PosteAppel(this);
  if (m_clAttente->Attend(nDelaiMs)) return TRUE;
  int nAttendu = EN_ATTENTE;
  if (m_nEtat.compare_exchange_strong(nAttendu, ABANDONNE, std::memory_order_acq_rel)) return FALSE;
  // the work finished between the end of the wait and now: its result is there
  return TRUE;
}
