#include "report/printing/printers/CImprimeTableau.h"

#include "outputs/elements/CRectBloc.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/PRNDecale.h"
#include "report/model/report/CEtatExe.h"

CImprimeTableau::CImprimeTableau(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                                 IImpression* pclImpression, IRQContexte* pclContexteRQ, const CAny* pclParametres)
    : CImprimeEtat(pclDriver, pclComposante, pclEtat, pclImpression, pclContexteRQ, pclParametres) {
  if (pclEtat == nullptr) return;
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = pclEtat->pclGetBloc(i);
    if (pclBloc->m_bEnTeteRepete != 0 && pclBloc->nGetTypeElementCode() != eBLOC_HAUTDEPAGE) {
      m_pclBlocEnTeteRepete = pclBloc;
      break;
    }
  }
}

IPrnElement* CImprimeTableau::__pclGenereEnTeteRepete() {
  if (m_pclBlocEnTeteRepete == nullptr) return nullptr;
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement = pclGenereBlocOuRemplacant(m_pclBlocEnTeteRepete, &pclUtilise);
  if (pclElement != nullptr) pclElement->SetType(m_pclBlocEnTeteRepete->nGetTypeElementCode());
  if (!bAnnule()) TermineBloc(pclUtilise);
  if (bAnnule() && pclElement != nullptr) {
    pclElement->Release();
    return nullptr;
  }
  return pclElement;
}

IPrnElement* CImprimeTableau::pclFinaliseBlocGenere(IPrnElement* pclElement) {
  IPrnElement* pclEnTete = __pclGenereEnTeteRepete();
  if (pclEnTete == nullptr) return CImprimeEtat::pclFinaliseBlocGenere(pclElement);
  if (pclElement == nullptr) return pclEnTete;
  // the header lies below the page top, at its own size
  CRectBloc rEnTete, rHaut;
  pclEnTete->GetRect(&rEnTete);
  pclElement->GetRect(&rHaut);
  const double dHaut = rHaut.dGetHauteur();
  CPrnBlocDeriv* pclFusion = CPrnBlocDeriv::pclCree(u"fusion", nullptr);
  const CRectBloc r{rEnTete.dHaut, rEnTete.dHaut + rEnTete.dGetHauteur() + dHaut, rEnTete.dGauche, rEnTete.dDroite};
  pclFusion->SetType(eBLOC_HAUTDEPAGE);
  pclFusion->SetRect(&r);
  const CRectBloc rPremier{0.0, dHaut, rHaut.dGauche, rHaut.dDroite};
  pclElement->SetRect(&rPremier);
  pclElement->AddRef();
  pclFusion->AjouteElement(pclElement);
  const CRectBloc rSecond{dHaut, dHaut + rEnTete.dGetHauteur(), rEnTete.dGauche, rEnTete.dDroite};
  pclEnTete->SetRect(&rSecond);
  pclFusion->AjouteElement(pclEnTete);
  return pclFusion;
}

void CImprimeTableau::EnvoieBloc(IPrnElement* pclElement, CBlocExe* pclBloc, BOOL bAvecHaut) {
  CImprimeEtat::EnvoieBloc(pclElement, pclBloc, bAvecHaut);
  if (pclElement != nullptr && pclElement->nGetType() == eBLOC_CORPS && (m_nDrapeaux & IMPR_ENBOUCLE) != 0)
    m_nDrapeaux |= IMPR_CORPSREPORTE;
}

void CImprimeTableau::EnvoieBlocsRestants() {
  m_nDrapeaux &= ~IMPR_CORPSREPORTE;
  CImprimeEtat::EnvoieBlocsRestants();
}
