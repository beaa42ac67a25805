#include "report/printing/informations/CInfoChampImpression_ChampExeCadre.h"

#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CPrnChampDeriv.h"

CInfoChampImpression_ChampExeCadre::CInfoChampImpression_ChampExeCadre(IPrnElement* pclElement, CChampExe* pclChamp,
                                                                       int nImprimeurs)
    : CInfoChampImpression_BaseChamp(pclElement, pclChamp, nImprimeurs),
      m_nTypeChamp(pclChamp != nullptr ? pclChamp->nGetTypeElementCode() : 0) {}

CInfoChampImpression_ChampExeCadre::CInfoChampImpression_ChampExeCadre(IReserveChampsPrn* pclReserve,
                                                                       IPrnElement* pclElement, CChampExe* pclChamp,
                                                                       int nImprimeurs)
    : CInfoChampImpression_ChampExeCadre(pclElement, pclChamp, nImprimeurs) {
  m_pclReserve = pclReserve;
}

CInfoChampImpression_ChampExeCadre::CInfoChampImpression_ChampExeCadre(const CInfoChampImpression_ChampExeCadre& clAutre)
    : CInfoChampImpression_BaseChamp(clAutre), m_nTypeChamp(clAutre.m_nTypeChamp) {}

void CInfoChampImpression_ChampExeCadre::Detruit() {
  IReserveChampsPrn* pclReserve = m_pclReserve;
  if (pclReserve == nullptr) {
    delete this;
    return;
  }
  // released on the job's worker while the run's thread takes new ones
  pclReserve->Verrouille();
  this->~CInfoChampImpression_ChampExeCadre();
  pclReserve->RendMemoire(this);
  pclReserve->Deverrouille();
}

IInfoChampImpression* CInfoChampImpression_ChampExeCadre::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_ChampExeCadre(*this);
  pcl->Lie(pclElement);
  return pcl;
}
