/*
 * Clones by copying the object, its number included, then binding the copy.
 */
#include "report/printing/informations/CInfoChampImpression_Predefini.h"

IInfoChampImpression* CInfoChampImpression_Predefini::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_Predefini(*this);
  pcl->Lie(pclElement);
  return pcl;
}
