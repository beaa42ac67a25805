#include "report/printing/informations/CInfoChampImpression_ChampExeCadre.h"

#include "report/model/fields/CChampExe.h"

CInfoChampImpression_ChampExeCadre::CInfoChampImpression_ChampExeCadre(IPrnElement* pclElement, CChampExe* pclChamp,
                                                                       int nImprimeurs)
    : CInfoChampImpression_BaseChamp(pclElement, pclChamp, nImprimeurs),
      m_nTypeChamp(pclChamp != nullptr ? pclChamp->nGetTypeElementCode() : 0) {}

IInfoChampImpression* CInfoChampImpression_ChampExeCadre::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_ChampExeCadre(*this);
  pcl->Lie(pclElement);
  return pcl;
}
