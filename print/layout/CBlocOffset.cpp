/*
 * Keeps counted records of what overflows a page, and the list that owns them. A record holds its
 * element and image, either of which may be null, until its own count ends. The list keeps the
 * reference each record is born with.
 */
#include "print/layout/CBlocOffset.h"

#include <new>

#include "outputs/elements/IPrnElement.h"

CBlocOffset::CBlocOffset(IPrnElement* pclElement, BOOL bBloc, IAddRefRelease* pclImage, double dX1, double dY1,
                         double dX2, double dY2)
    : x1(dX1), y1(dY1), x2(dX2), y2(dY2), m_pclElement(pclElement), m_pclImage(pclImage), m_bBloc(bBloc) {
  if (m_pclElement != nullptr) m_pclElement->AddRef();
  if (m_pclImage != nullptr) m_pclImage->AddRef();
}

CBlocOffset::~CBlocOffset() {
  if (m_pclImage != nullptr) m_pclImage->Release();
  if (m_pclElement != nullptr) m_pclElement->Release();
}

uint32_t CBlocOffset::Release() {
  uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

BOOL CTabBlocOffset::AjouteBloc(IPrnElement* pclElement, BOOL bBloc, IAddRefRelease* pclImage, double x1, double y1,
                                double x2, double y2) {
  auto* pcl = new (std::nothrow) CBlocOffset(pclElement, bBloc, pclImage, x1, y1, x2, y2);
  if (pcl == nullptr) return 0;
  int nAvant = nGetNombre();
  Ajoute(pcl);
  // An unchanged count means the list did not take the record, so its only reference is dropped
  // here, which also frees its holds.
  if (nGetNombre() == nAvant) {
    pcl->Release();
    return 0;
  }
  return 1;
}

void CTabBlocOffset::Vide() {
  // Releases first, since Libere drops the pointers.
  for (int i = 0; i < nGetNombre(); i++) (*this)[i]->Release();
  Libere();
}
