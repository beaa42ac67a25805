/*
 * Wraps print information in a printable element that holds one reference to it from constructor
 * to destructor, and converts rectangle sizes to thousandths of a millimetre.
 */
#include "outputs/elements/CPrnElement_InfoChampImpression.h"

CPrnElement_InfoChampImpression::CPrnElement_InfoChampImpression(IInfoChampImpression* pclInfo) : m_pclInfo(pclInfo) {
  // No null test here: the factory below turns null away before constructing.
  m_pclInfo->AddRef();
}

CPrnElement_InfoChampImpression::~CPrnElement_InfoChampImpression() { m_pclInfo->Release(); }

IPrnElement* PRN_pCreeElementInfoChamp(IInfoChampImpression* pclInfo, double x1, double y1, double x2, double y2) {
  if (pclInfo == nullptr) return nullptr;
  auto* pclElement = new CPrnElement_InfoChampImpression(pclInfo);
  // CRectBloc is filled top, bottom, left, right: corners (10, 20)-(60, 50) become {20, 50, 10,
  // 60}.
  const CRectBloc r{y1, y2, x1, x2};
  pclElement->SetRect(&r);
  // This reference belongs to the caller, who gives it back with Release.
  pclElement->AddRef();
  return pclElement;
}

void PRN_RectTailleMillieme(int32_t anTaille[4], double x1, double y1, double x2, double y2) {
  anTaille[0] = anTaille[1] = 0;
  if (x2 == -1.0) {
    anTaille[2] = anTaille[3] = -1;
    return;
  }
  // From 10 to 60.5 gives 50500; a reversed pair gives a negative size.
  anTaille[2] = static_cast<int32_t>((x2 - x1) * 1000);
  anTaille[3] = static_cast<int32_t>((y2 - y1) * 1000);
}
