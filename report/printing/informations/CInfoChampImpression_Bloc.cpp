/*
 * Takes its type from the bound element, or 0 with none bound, and clones by copying then binding;
 * the clone points at the same block.
 */
#include "report/printing/informations/CInfoChampImpression_Bloc.h"

#include "outputs/elements/IPrnElement.h"

CInfoChampImpression_Bloc::CInfoChampImpression_Bloc(IPrnElement* pclElement, CBlocExe* pclBloc)
    : CInfoChampImpression_BaseEtat(pclElement), m_pclBloc(pclBloc) {}

int CInfoChampImpression_Bloc::nGetTypeChamp() { return pclGetElement() != nullptr ? pclGetElement()->nGetType() : 0; }

IInfoChampImpression* CInfoChampImpression_Bloc::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_Bloc(*this);
  pcl->Lie(pclElement);
  return pcl;
}
