/*
 * Keeps the image information alive by holding one reference on it from construction to
 * destruction, while counting its own holders.
 */
#include "report/printing/driver/CInfoImageFondEtat.h"

#include "report/printing/informations/CIInfoChampImpression_iImprimeImage.h"

CInfoImageFondEtat::CInfoImageFondEtat(CIInfoChampImpression_iImprimeImage* pclInfo, BOOL bDansBlocs)
    : m_pclInfo(pclInfo), m_bDansBlocs(bDansBlocs) {
  if (m_pclInfo != nullptr) m_pclInfo->AddRef();
}

CInfoImageFondEtat::~CInfoImageFondEtat() {
  if (m_pclInfo != nullptr) m_pclInfo->Release();
}

uint32_t CInfoImageFondEtat::Release() {
  const uint32_t n = m_nReferences.fetch_sub(1, std::memory_order_acq_rel) - 1;
  // fetch_sub returns the count before the decrement, so the last holder sees 1 - 1 = 0 and frees
  // the object.
  if (n == 0) delete this;
  return n;
}

CIInfoChampImpression_iImprimeImage* CInfoImageFondEtat::pclGetInfoImage() {
  if (m_pclInfo != nullptr) m_pclInfo->AddRef();
  return m_pclInfo;
}
