/*
 * Supplies the reference counting, copying and value storage that the print information kinds
 * share.
 */
#include "report/printing/informations/CInfoChampImpression_Base.h"

CInfoChampImpression_Base::CInfoChampImpression_Base(const CInfoChampImpression_Base& clAutre)
    : IInfoChampImpression(), IInfoChampImpressionElement(), m_sCle(clAutre.m_sCle), m_clValeur(clAutre.m_clValeur) {}

uint32_t CInfoChampImpression_Base::AddRef() { return m_nReferences.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t CInfoChampImpression_Base::Release() {
  // The acquire-release order makes the other holders' writes visible to the thread that destroys.
  // The result is kept in a local because the object may be gone after Detruit.
  const uint32_t n = m_nReferences.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (n == 0) Detruit();
  return n;
}

BOOL CInfoChampImpression_Base::bADessiner(uint32_t* pdwDessin) {
  if (pdwDessin != nullptr) *pdwDessin = 0;
  return 0;
}

void CInfoChampImpression_Base::SetValeur(const CAny& clValeur) {
  if (&clValeur == &m_clValeur) return;
  m_clValeur = clValeur;
}
