// Generating a report block for the current record and handing it to the page. The layout
// engine places each block it is given and asks the print driver for the page top and foot
// when a page ends.
#include "foundation/values/CAny.h"
#include "outputs/elements/CRectBloc.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"

IPrnElement* CImprimeEtat::pclGenereBlocOuRemplacant(CBlocExe* pclBloc, CBlocExe** ppUtilise) {
  if (ppUtilise != nullptr) *ppUtilise = pclBloc;
  if (pclBloc == nullptr || bAnnule()) return nullptr;
  if (!pclBloc->bEstVisible()) return nullptr;
  if (!bExecuteTraitementObjet(pclBloc, eTRAIT_AVANTIMPRESSION)) return nullptr;
  // the before-print process may hide the block for this record
  if (!pclBloc->bEstVisible() || bAnnule()) return nullptr;
  auto* pclElement = new CPrnBloc();
  pclElement->SetType(pclBloc->nGetTypeElementCode());
  const STRectElement& r = pclBloc->rectGet();
  const CRectBloc rect{r.dHaut, r.dBas, r.dGauche, r.dDroite};
  pclElement->SetRect(&rect);
  return pclElement;
}

void CImprimeEtat::TermineBloc(CBlocExe* pclBloc) {
  if (pclBloc == nullptr || bAnnule()) return;
  bExecuteTraitementObjet(pclBloc, eTRAIT_APRESIMPRESSION);
}

void CImprimeEtat::ImprimeBlocParType(int nType) {
  if (bAnnule()) return;
  CBlocExe* pclBloc = m_pclEtat->pclGetBlocParType(nType);
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement = pclGenereBlocOuRemplacant(pclBloc, &pclUtilise);
  if (pclElement != nullptr) {
    EnvoieBloc(pclElement, pclUtilise, 1);
    pclElement->Release();
  }
  if (pclUtilise != nullptr) TermineBloc(pclUtilise);
}

void CImprimeEtat::EnvoieBloc(IPrnElement* pclElement, CBlocExe* /*pclBloc*/, BOOL /*bAvecHaut*/) {
  if (pclElement == nullptr || m_pclImpression == nullptr || bAnnule()) return;
  m_pclImpression->bImprimeElement(pclElement, TRUE, nullptr, 0.0);
}

void CImprimeEtat::EnvoieBlocsEnAttente(BOOL /*bForce*/) {
  if (m_pclBigImpression == nullptr) return;
  const int n = m_pclBigImpression->nGetNbElementsEnAttente();
  for (int i = 0; i < n && !bAnnule(); ++i) {
    IPrnElement* pcl = m_pclBigImpression->pclGetElement(i);
    if (pcl == nullptr) continue;
    if (m_pclImpression != nullptr) m_pclImpression->bImprimeElement(pcl, TRUE, nullptr, 0.0);
    pcl->Release();
  }
  m_pclBigImpression->LiberePageEnAttente(1, 1);
}

void CImprimeEtat::EnvoieBlocsEnAttenteFinPage() { EnvoieBlocsEnAttente(1); }

void CImprimeEtat::ImprimeHautDePage(BOOL /*bForce*/) {
  if (m_pclBigImpression != nullptr && !bAnnule()) m_pclBigImpression->bPlaceBlocPage();
}
