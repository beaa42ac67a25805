#include "report/printing/printers/CImprimeEtatAgenda.h"

#include "platform/vm/api/IInfoLangueHote.h"
#include "platform/vm/api/IVM.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/printing/agenda/CFabriqueConstructeursAgenda.h"
#include "report/printing/fonts/CProxyPoliceTexteExec.h"
#include "report/printing/printers/CEtatSource.h"
#include "report/printing/printers/CEvtPostGenereHautDePageHandlerAgenda.h"
#include "report/sources/agenda/CSourceEtatAgenda.h"

CImprimeEtatAgenda::~CImprimeEtatAgenda() { __LibereGestionnaireAgenda(); }

void CImprimeEtatAgenda::InstalleGestionnairesPage(IImpression* pclImpression) {
  CImprimeEtat::InstalleGestionnairesPage(pclImpression);
  AGENDA_InstalleConstructeursImpression();
  if (m_pclSource != nullptr) {
    // the wrapper holds its own reference on the report's source
    auto* pclAgenda = new CSourceEtatAgenda(m_pclEtatSource, m_pclSource);
    m_pclSource->Release();
    m_pclSource = pclAgenda;
  }
  if (m_pclGestionnaireAgenda == nullptr && m_pclBigImpression != nullptr) {
    m_pclGestionnaireAgenda = new CEvtPostGenereHautDePageHandlerAgenda(this);
    m_pclGestionnaireAgenda->AddRef();  // the driver's
    m_pclBigImpression->clGetEvtHautDePage().Ajoute(m_pclGestionnaireAgenda);
  }
  m_pclChampAgenda = ETAT_pclChercheChampAgenda(m_pclEtat, 4);
}

void CImprimeEtatAgenda::__LibereGestionnaireAgenda() {
  if (m_pclGestionnaireAgenda == nullptr) return;
  // the driver's page-top list has no removal: the handler it keeps does nothing any more
  m_pclGestionnaireAgenda->Detache();
  m_pclGestionnaireAgenda->Release();
  m_pclGestionnaireAgenda = nullptr;
}

void CImprimeEtatAgenda::LibereImpression() {
  __LibereGestionnaireAgenda();
  CImprimeEtat::LibereImpression();
}

void CImprimeEtatAgenda::TermineImpression() {
  __LibereGestionnaireAgenda();
  CImprimeEtat::TermineImpression();
}

IPrnElement* CImprimeEtatAgenda::pclGenereBlocAgenda() {
  CBlocExe* pclBloc = nullptr;
  IPrnElement* pcl = pclGenereBloc(CChampAgendaEtat::TYPE_BLOC_AGENDA, &pclBloc);
  if (pcl != nullptr && m_pclChampAgenda != nullptr) {
    auto* pclProxy = new CProxyPoliceTexteExec(m_pclBigImpression, m_pclImpression);
    IVM* pclHote = pclVM();
    IInfoLangueHote* pclLangue = pclHote != nullptr ? pclHote->pclGetInfoLangue() : nullptr;
    AGENDA_RemplitEvenement(m_pclChampAgenda, &pcl, pclProxy, pclLangue);
    if (pclLangue != nullptr) pclLangue->Release();
    pclProxy->vRelease();
  }
  if (pclBloc == nullptr) {
    if (pcl != nullptr) pcl->Release();
    return nullptr;
  }
  FinaliseBloc(CChampAgendaEtat::TYPE_BLOC_AGENDA, pclBloc);
  return pcl;
}
