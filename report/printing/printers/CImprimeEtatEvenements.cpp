// The printer's events (a header block generated, a block sent to the page) and the bookmark
// nodes waiting for the next printed block.
#include "platform/vm/api/IInfoLangueHote.h"
#include "platform/vm/api/IVM.h"
#include "report/model/printables/INoeudSignet.h"
#include "report/printing/fonts/CProxyPoliceTexteExec.h"
#include "report/printing/printers/CImprimeEtat.h"

BOOL CImprimeEtat::bAjouteSignet(INoeudSignet* pclNoeud) {
  if (pclNoeud == nullptr) return FALSE;
  pclNoeud->AddRef();
  m_tabSignets.Ajoute(pclNoeud);
  return TRUE;
}

void CImprimeEtat::DeclencheImpressionEntete(IPrnElement* pclBloc) {
  if (m_evtImpressionEntete.nGetNbHandlers() == 0) return;
  auto* pclProxy = new CProxyPoliceTexteExec(m_pclBigImpression, m_pclImpression);
  IVM* pclHote = pclVM();
  IInfoLangueHote* pclLangue = pclHote != nullptr ? pclHote->pclGetInfoLangue() : nullptr;
  CEvtOnImpressionEnteteArgs stArgs{pclBloc, pclProxy, pclLangue};
  m_evtImpressionEntete.Declenche(stArgs);
  if (pclLangue != nullptr) pclLangue->Release();
  pclProxy->vRelease();
}

void CImprimeEtat::DeclencheBlocEnvoye(IPrnElement* pclBloc) {
  CEvtBlocEnvoyeArgs stArgs{pclBloc};
  m_evtBlocEnvoye.Declenche(stArgs);
}
