/*
 * Gives a bare element its frame information: the type is read from the bound element, 0 without
 * one, and a clone is a copy bound to its new element.
 */
#include "report/printing/informations/CInfoChampImpression_CadrePrnElement.h"

#include <cstdio>

#include "outputs/elements/IPrnElement.h"

CInfoChampImpression_CadrePrnElement::CInfoChampImpression_CadrePrnElement(IPrnElement* pclElement, BOOL bAvecImage)
    : CInfoChampImpression_BaseEtat(pclElement) {
  // Two hex digits for each byte of the address, with room for a prefix and the terminator.
  char szCle[2 * sizeof(void*) + 4];
  std::snprintf(szCle, sizeof szCle, "%p", static_cast<void*>(this));
  WCHAR szCleW[sizeof szCle] = {};
  for (size_t i = 0; i < sizeof szCle && szCle[i] != 0; ++i) szCleW[i] = static_cast<WCHAR>(szCle[i]);
  m_sCle.Set(szCleW);
  if (bAvecImage && pstGetImage() == nullptr) pstAssureImage(false);
}

int CInfoChampImpression_CadrePrnElement::nGetTypeChamp() {
  return pclGetElement() != nullptr ? pclGetElement()->nGetType() : 0;
}

IInfoChampImpression* CInfoChampImpression_CadrePrnElement::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_CadrePrnElement(*this);
  pcl->Lie(pclElement);
  return pcl;
}
