#include "report/model/printables/IInfoChampImpressionElement.h"

#include "outputs/export/IInfoChampImpression.h"

IInfoChampImpressionElement* PRN_pclGetInfoElement(IInfoChampImpression* pclInfo) {
  return dynamic_cast<IInfoChampImpressionElement*>(pclInfo);
}

BOOL PRN_bInfoEncoreUtile(IInfoChampImpression* pclInfo, IInfoChampImpressionElement* pclElement) {
  if (pclInfo == nullptr) return FALSE;
  if (pclInfo->pclGetSaisie() != nullptr) return TRUE;
  if (pclElement != nullptr && pclElement->bASignature()) return TRUE;
  // opaque background, content, frame and image
  uint32_t dwDessin = 0x36;
  if (pclInfo->bADessiner(&dwDessin)) return TRUE;
  if (pclElement == nullptr) return FALSE;
  int32_t n1 = 0, n2 = 0;
  if (pclElement->bGetRetrait(&n1, &n2)) return TRUE;
  return pclElement->nGetObjetPredefini() > 0 ? TRUE : FALSE;
}
