#include "report/printing/printers/CImprimeTableau.h"

#include "outputs/elements/CRectBloc.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/PRNDecale.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/ETAT.h"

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

IPrnElement* CImprimeTableau::__pclGenereEnTeteMemorise(CBlocExe** ppUtilise) {
  *ppUtilise = nullptr;
  if (m_pclBlocEnTeteRepete == nullptr) return nullptr;
  IPrnElement* pclElement = pclGenereBlocOuRemplacant(m_pclBlocEnTeteRepete, ppUtilise);
  if (pclElement != nullptr) pclElement->SetType(m_pclBlocEnTeteRepete->nGetTypeElementCode());
  return pclElement;
}

IPrnElement* CImprimeTableau::__pclGenereEnTeteRepete() {
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement = __pclGenereEnTeteMemorise(&pclUtilise);
  if (pclUtilise == nullptr) return nullptr;
  if (!bAnnule()) {
    TermineBloc(pclUtilise);
    ExecuteTraitementApres(pclUtilise);
    if (pclElement != nullptr)
      CumuleCalculsBlocImprime(pclUtilise, pclElement);
    else
      CumuleCalculsBlocNonImprime(pclUtilise);
  }
  if (bAnnule() && pclElement != nullptr) {
    pclElement->Release();
    return nullptr;
  }
  return pclElement;
}

void CImprimeTableau::ImprimeHautDePageMemorise() {
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement = __pclGenereEnTeteMemorise(&pclUtilise);
  if (pclUtilise == nullptr) return;
  if (pclElement != nullptr) {
    CImprimeEtat::EnvoieBloc(pclElement, pclUtilise, 1);
    pclElement->Release();
  } else {
    CumuleCalculsBlocNonImprime(pclUtilise);
  }
  if (!bAnnule()) {
    TermineBloc(pclUtilise);
    ExecuteTraitementApres(pclUtilise);
  }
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
  // rows come under the kept header only when the report's table options ask for it
  if (pclElement == nullptr || m_pclBlocEnTeteRepete == nullptr || pclElement->nGetType() != eBLOC_CORPS ||
      (m_pclEtat->nMotEtat6 & OPTION_TABLE_ENTETE_REPETE) == 0) {
    CImprimeEtat::EnvoieBloc(pclElement, pclBloc, bAvecHaut);
    return;
  }
  CBigImpression& clDriver = *m_pclBigImpression;
  const STRectElement& rEnTete = m_pclBlocEnTeteRepete->rectGet();
  const double dRepete = m_pclBlocEnTeteRepete->bEstVisible() != 0 ? rEnTete.dBas - rEnTete.dHaut : 0.0;
  const double dCorps = clDriver.dHauteurBlocsPage();
  const bool bColonne1 = (m_nDrapeaux & IMPR_COLONNESCORPS) == 0 || m_nColonne == 1;
  const double h = pclElement->dGetHauteur();
  if (clDriver.bHauteurDisponible(dCorps, eBLOC_CORPS, 0) && !clDriver.bHauteurIllimitee() && bColonne1 &&
      clDriver.nGetNbElementsEnAttente() == 0) {
    // the first row of a page the table continues on comes under its header
    ImprimeHautDePageMemorise();
  } else if (!clDriver.bHauteurDisponible(h, eBLOC_CORPS, 1) && pclElement->bEstInsecable()) {
    if (ETAT_bHauteurDepasse(h, dCorps - dRepete)) {
      if (auto* pclPrn = dynamic_cast<CPrnBloc*>(pclElement)) pclPrn->MasqueElementsTropHauts(dCorps - dRepete);
    } else {
      EnvoieBlocsEnAttente(1);
      MetAJourNumerosPage(pclElement);
      if (!clDriver.bHauteurDisponible(h, eBLOC_CORPS, 1)) EnvoieBlocsEnAttente(1);
      if (clDriver.nGetNbElementsEnAttente() == 0) ImprimeHautDePageMemorise();
    }
  }
  CImprimeEtat::EnvoieBloc(pclElement, pclBloc, bAvecHaut);
}

void CImprimeTableau::EnvoieBlocsRestants() {
  m_nDrapeaux &= ~IMPR_CORPSREPORTE;
  CImprimeEtat::EnvoieBlocsRestants();
}
