#include "outputs/export/CInfoChampImpression_CodeBarre.h"

uint32_t CInfoChampImpression_CodeBarre::Release() {
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}
