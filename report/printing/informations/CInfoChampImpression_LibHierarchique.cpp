/*
 * Hands out the stored indentation and second value, skipping null pointers, and clones by copying
 * itself and binding the copy.
 */
#include "report/printing/informations/CInfoChampImpression_LibHierarchique.h"

IInfoChampImpression* CInfoChampImpression_LibHierarchique::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_LibHierarchique(*this);
  pcl->Lie(pclElement);
  return pcl;
}

BOOL CInfoChampImpression_LibHierarchique::bGetRetrait(int32_t* pnRetrait, int32_t* pnSecond) {
  if (pnRetrait != nullptr) *pnRetrait = m_nRetrait;
  if (pnSecond != nullptr) *pnSecond = m_nSecond;
  return 1;
}
