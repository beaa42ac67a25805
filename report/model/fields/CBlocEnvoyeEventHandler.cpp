#include "report/model/fields/CBlocEnvoyeEventHandler.h"

#include "report/model/fields/CChampAgendaEtat.h"

uint32_t CBlocEnvoyeEventHandler::Release() {
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

void CBlocEnvoyeEventHandler::OnEvenement(CEvtBlocEnvoyeArgs& stArgs) {
  if (m_pclChamp == nullptr || m_pclBlocAttendu == nullptr || stArgs.pclBloc != m_pclBlocAttendu) return;
  // a later block may take the same address: the period moves on once
  m_pclBlocAttendu = nullptr;
  m_pclChamp->SurBlocEnvoye();
}
