#include "report/printing/informations/CInfoChampImpression_CadrePrnElement.h"

#include "outputs/elements/IPrnElement.h"

int CInfoChampImpression_CadrePrnElement::nGetTypeChamp() {
  return pclGetElement() != nullptr ? pclGetElement()->nGetType() : 0;
}

IInfoChampImpression* CInfoChampImpression_CadrePrnElement::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_CadrePrnElement(*this);
  pcl->Lie(pclElement);
  return pcl;
}
