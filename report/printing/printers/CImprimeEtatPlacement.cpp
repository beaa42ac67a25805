// Placing generated blocks: each one is queued on the print driver and takes its height from the
// page; a block that does not fit, or that asks for a break after it, sends the pending blocks
// as one page and the page changes. Also the stretch of a block to the page and the calculation
// accounting that follows every placed or skipped block.
#include <algorithm>

#include "foundation/values/CAny.h"
#include "outputs/elements/CRectBloc.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/STReglagesEtat.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/ETAT.h"

namespace {

uint32_t nOptionsMiseEnPage(IPrnElement* pclElement) {
  auto* pcl = CComplementBlocDeriv::pclDe(pclElement->pclGetComplement());
  return pcl != nullptr ? pcl->m_nDrapeauxMiseEnPage : 0;
}

}  // namespace

BOOL CImprimeEtat::bTraiteErreurImpression() {
  int nCode = 0;
  if (m_pclImpression == nullptr || m_pclImpression->nGetErreur(&nCode) == 0) return FALSE;
  if (nCode != 0) {
    m_pclImpression->vArreteImpression();
    m_pclBigImpression->Termine();
  } else {
    m_pclBigImpression->nFerme();
  }
  return TRUE;
}

BOOL CImprimeEtat::bExisteEnregistrementSuivant() {
  if (!bLitEnregistrementSuivant(nullptr, 0, 0)) return FALSE;
  bLitEnregistrementPrecedent();
  return TRUE;
}

void CImprimeEtat::EnvoieBloc(IPrnElement* pclElement, CBlocExe* pclBloc, BOOL /*bAvecHaut*/) {
  if (pclElement == nullptr || bAnnule()) return;
  if (bTraiteErreurImpression()) return;
  CBigImpression& clDriver = *m_pclBigImpression;
  if (clDriver.bEstArrete()) {
    clDriver.Annule(1);
    clDriver.SetArrete(FALSE);
    return;
  }
  const BOOL bChangementEnAttente = clDriver.bChangementPageEnAttente();
  if (bChangementEnAttente) {
    clDriver.SetChangementPageEnAttente(0);
    __NouvellePage(TRUE);
  }
  const int nType = pclElement->nGetType();
  const uint32_t nOptions = nOptionsMiseEnPage(pclElement);
  const bool bSautPage = (nOptions & CComplementBlocDeriv::MISE_EN_PAGE_1) != 0;
  const bool bSautColonne = (nOptions & CComplementBlocDeriv::MISE_EN_PAGE_4) != 0;
  bool bSaut = false;
  BOOL bAvecHaut = TRUE;
  if (bSautPage || bSautColonne) {
    if (nType == eBLOC_CORPS || nType == eBLOC_BASRUPTURE) {
      // no break after the last record
      bSaut = bExisteEnregistrementSuivant() != 0;
      if (nType == eBLOC_BASRUPTURE && bSautPage) bAvecHaut = FALSE;
    } else {
      bSaut = true;
    }
    // the report's two settings together keep every block from breaking after it
    if (m_pclEtat->bGetDrapeauImpression()) bSaut = false;
  }
  auto Saute = [&]() {
    if (bSautPage)
      EnvoieBlocsEnAttente(bAvecHaut);
    else
      EnvoieBlocsEnAttenteColonne();
  };
  // on the page just begun, a block longer than the rest takes its height from the pages after
  auto AvanceSurNouvellePage = [&](double h) {
    const double dUtile = clDriver.dHauteurUtile(nullptr);
    double r = clDriver.dGetHauteurRestante() - h;
    while (r < 0.0 && dUtile > 0.0) r += dUtile;
    clDriver.SetHauteurRestante(r);
    if (m_pclImpression != nullptr) m_pclImpression->SetPositionYEtat(dUtile - r);
  };
  const double h = pclElement->dGetHauteur();
  const BOOL bTient = clDriver.bHauteurDisponible(h, nType, 1);
  if (!bTient && pclElement->bEstInsecable()) {
    if (!ETAT_bHauteurDepasse(h, clDriver.dHauteurBlocsPage())) {
      // it fits on a fresh page
      EnvoieBlocsEnAttente(bAvecHaut);
      if (!clDriver.bHauteurDisponible(h, nType, 1)) EnvoieBlocsEnAttente(bAvecHaut);
      clDriver.AjouteElementEnAttente(pclElement);
      CumuleCalculsBlocImprime(pclBloc, pclElement);
      AvanceSurNouvellePage(h);
      if (bSaut) Saute();
    } else {
      // taller than a page: the engine cuts it, the children too tall for a page are hidden
      if (auto* pclPrn = dynamic_cast<CPrnBloc*>(pclElement)) pclPrn->MasqueElementsTropHauts(clDriver.dHauteurBlocsPage());
      clDriver.AjouteElementEnAttente(pclElement);
      CumuleCalculsBlocImprime(pclBloc, pclElement);
      clDriver.SetHauteurRestante(clDriver.dGetHauteurRestante() - h);
      EnvoiePage(bSaut && bSautPage, 0, bAvecHaut);
    }
  } else {
    clDriver.AjouteElementEnAttente(pclElement);
    CumuleCalculsBlocImprime(pclBloc, pclElement);
    if (clDriver.bHauteurDisponible(h, nType, 1)) {
      if (!bChangementEnAttente && (nType == eBLOC_FINDOCUMENT || nType == eBLOC_FINDOCUMENT_268))
        MetAJourCalculsFinEtat(pclElement, pclBloc);
      const double r = clDriver.dGetHauteurRestante() - h;
      clDriver.SetHauteurRestante(r);
      if (m_pclImpression != nullptr) m_pclImpression->SetPositionYEtat(clDriver.dHauteurUtile(nullptr) - r);
      if (bSaut) Saute();
    } else {
      clDriver.SetHauteurRestante(clDriver.dGetHauteurRestante() - h);
      EnvoiePage(bSaut && bSautPage, 0, 1);
    }
  }
  const double r = clDriver.dGetHauteurRestante();
  if (r > -0.1 && r < 0.0) clDriver.SetHauteurRestante(0.0);
  if (pclElement != nullptr && pclElement->nGetType() == eBLOC_BASRUPTURE && pclBloc != nullptr)
    AlimenteValeursGraphes(pclBloc->pszGetNom());
}

void CImprimeEtat::EnvoiePage(BOOL bChangePage, BOOL bDiffere, BOOL bAvecHaut) {
  CBigImpression& clDriver = *m_pclBigImpression;
  if (clDriver.bGetModeImbrique() || bAnnule()) return;
  m_nDrapeaux &= ~IMPR_CORPSREPORTE;
  CTTableauPtr_nRelease<IPrnElement> tab;
  STEnvoiPage st;
  if (__nEnvoieElementsEnAttente(tab, st) == 0)
    __TerminePageEnvoyee(bChangePage, bDiffere, bAvecHaut, st.bPageFinie, st.bFinDocument, st.dRestante);
}

void CImprimeEtat::__TerminePageEnvoyee(BOOL bChangePage, BOOL bDiffere, BOOL bAvecHaut, BOOL bPageFinie,
                                        BOOL bFinDocument, double dRestante) {
  CBigImpression& clDriver = *m_pclBigImpression;
  if (!bPageFinie) {
    if (!bFinDocument) {
      clDriver.SetPageFaite(0);
      clDriver.bAjouteBlocPage();
      if (clDriver.nGetPageFaite() != 0) {
        clDriver.SetPageFaite(0);
        return;
      }
    }
    if (bDiffere) return;  // the caller leaves the change pending
    clDriver.SetChangementPageEnAttente(0);
    __NouvellePage(bAvecHaut);
  } else if (!bChangePage) {
    clDriver.SetHauteurRestante(dRestante);
    if (m_pclImpression != nullptr) m_pclImpression->SetPositionYEtat(clDriver.dHauteurUtile(nullptr) - dRestante);
  } else {
    clDriver.bAjouteBlocPage();
    __NouvellePage(bAvecHaut);
  }
}

void CImprimeEtat::__NouvellePage(BOOL bAvecHaut) {
  if (bApresDernierePage()) return;
  ChangePage();
  m_pclBigImpression->SetHauteurRestante(m_pclBigImpression->dHauteurUtile(nullptr));
  if (m_pclImpression != nullptr) m_pclImpression->SetPositionYEtat(0.0);
  if (bAvecHaut) m_pclBigImpression->bPlaceBlocPage();
}

void CImprimeEtat::ChangePage() {
  if (m_pclImpression == nullptr || m_pclBigImpression == nullptr) return;
  if (m_pclEtat != nullptr && !STReglagesEtat::Lit(*m_pclEtat).bToujoursReserveBasPage)
    m_pclImpression->SetReserveBasPage(m_pclBigImpression->dHauteurBasDePage(m_pclEtat));
  SautPageSimple();
  m_pclImpression->nAjouteZoneMoteur(nullptr);
}

void CImprimeEtat::SautPageSimple() {
  if (m_pclImpression == nullptr || m_pclBigImpression == nullptr) return;
  m_pclBigImpression->SetSautPageEnCours(1);
  m_pclImpression->bSautPageMoteur();
  m_pclBigImpression->SetSautPageEnCours(0);
}

// --- stretching --------------------------------------------------------------------------------------

void CImprimeEtat::AjusteHauteurBlocPage(IPrnElement* pclElement) {
  CBigImpression& clDriver = *m_pclBigImpression;
  if (pclElement == nullptr || clDriver.bHauteurIllimitee() || clDriver.nGetImpressionImbriquee() != 0) return;
  clDriver.bPlaceBlocPage();
  const double dCorps = clDriver.dHauteurBlocsPage();
  double a = std::min(clDriver.dGetHauteurRestante(), dCorps);
  if (a < 1.0) a = dCorps;
  // a start block placed before the page top leaves the page top and foot their room
  if (pclElement->nGetType() == eBLOC_DEBUTDOCUMENT && (nOptionsEtat() & OPTION_DEBUT_AVANT_HAUT) != 0)
    a -= clDriver.dHauteurHautDePage(nullptr, TRUE) + clDriver.dHauteurBasDePage(nullptr);
  CRectBloc r;
  pclElement->GetRect(&r);
  const CRectBloc rAvant = r;
  const double h = r.dGetHauteur();
  if (h < a) {
    r.dBas = r.dHaut + a;
  } else if (h > a) {
    // it ends at the bottom of the last page it reaches
    const double q = clDriver.dGetHauteurPage() - clDriver.dHauteurBasDePage(nullptr) -
                     clDriver.dHauteurHautDePage(nullptr, FALSE);
    pclElement->SetInsecable(FALSE);
    const double o = h - a;
    double t = o;
    if (o > q) {
      t = o - q;
      while (!(t - q > -0.1 && t - q < 0.1) && t >= q) t -= q;
    }
    r.dBas += q - t;
  }
  if (r.dHaut != rAvant.dHaut || r.dBas != rAvant.dBas) pclElement->SetRect(&r);
  CRectBloc* pZone = pclElement->pGetRectZone();
  if (pZone == nullptr) return;
  CRectBloc z = *pZone;
  z.dBas = z.dHaut + r.dGetHauteur();
  const CRectBloc* pContenu = pclElement->pGetRectContenu();
  // a zone the block does not set has nothing to be limited by
  if (pContenu != nullptr && pContenu->dBas > pContenu->dHaut) z.dBas = std::min(z.dBas, pContenu->dBas);
  pclElement->SetRectZone(&z);
}

// --- accounting ---------------------------------------------------------------------------------------

void CImprimeEtat::CumuleCalculsBlocImprime(CBlocExe* pclBloc, IPrnElement* pclElement) {
  if (pclBloc == nullptr) return;
  CPrnBloc* pclPrn = nullptr;
  bool bPrnCherche = false;  // the printed block is looked for once, and only for a field to show
  for (int i = 0; i < m_pclEtat->tabCalculs.nGetNombre(); ++i) {
    CChampExe* pclChamp = pclCumuleCalculSurChamp(m_pclEtat->tabCalculs[i], pclBloc);
    if (pclChamp == nullptr) continue;
    if (!bPrnCherche) {
      pclPrn = dynamic_cast<CPrnBloc*>(pclElement);
      bPrnCherche = true;
    }
    IPrnElement* pclAffiche = pclPrn != nullptr ? pclPrn->pclChercheElement(pclChamp->pszGetNom()) : nullptr;
    if (pclAffiche != nullptr) pclAffiche->SetTexte(pclChamp->pszGetTexteCourant());
  }
  if (pclBloc->nGetTypeElementCode() == eBLOC_CORPS) MetAJourCalculs(pclBloc);
}

void CImprimeEtat::CumuleCalculsBlocNonImprime(CBlocExe* pclBloc) {
  if (pclBloc == nullptr) return;
  const bool bCorps = pclBloc->nGetTypeElementCode() == eBLOC_CORPS;
  for (int i = 0; i < m_pclEtat->tabCalculs.nGetNombre(); ++i) {
    CCalcul* pclCalcul = m_pclEtat->tabCalculs[i];
    const int nType = pclCalcul->nGetType();
    if (bCorps && (nType == CALCUL_COMPTE || nType == CALCUL_COMPTE_RUPTURE)) {
      // the record is counted; the counts the body shows were counted when it was prepared
      if (!ETAT::bCalculDuBloc(pclCalcul, pclBloc)) pclCalcul->Ajoute(CAny());
      continue;
    }
    pclCumuleCalculSurChamp(pclCalcul, pclBloc);
  }
}

CChampExe* CImprimeEtat::pclCumuleCalculSurChamp(CCalcul* pclCalcul, CBlocExe* pclBloc) {
  if (pclCalcul->bGetCalculSurChamp() == 0) return nullptr;
  CChampExe* pclSource = pclBloc->pclChercheChamp(pclCalcul->sGetNomRubrique().pGetBuffer());
  if (pclSource == nullptr) return nullptr;
  pclCalcul->Ajoute(pclSource->m_clValeur);
  CChampExe* pclChamp = ETAT::pclChampAffichant(pclCalcul);
  if (pclChamp == nullptr) return nullptr;
  pclChamp->SetValeur(pclCalcul->clGetValeur(), 0);
  FormateValeurChamp(pclChamp, TRUE);
  return pclChamp;
}

void CImprimeEtat::MetAJourCalculsFinEtat(IPrnElement* pclElement, CBlocExe* pclBloc) {
  if (pclBloc == nullptr) return;
  CEtatExe* pclGouvernant = pclEtatGouvernant(true);
  // only after the last page foot is the driver's page number one ahead of the end block's page
  if (pclGouvernant == nullptr || (pclGouvernant->nMotEtat5 & OPTION_BAS_AVANT_FIN) == 0) return;
  auto* pclPrn = dynamic_cast<CPrnBloc*>(pclElement);
  CAny clPages;
  clPages.SetEntier(m_pclBigImpression->nGetNumeroPage() - 1);
  for (int i = 0; i < pclBloc->nGetNbChamps(); ++i) {
    CChampExe* pclChamp = pclBloc->pclGetChamp(i);
    CCalcul* pclCalcul = pclChamp->m_pclCalcul;
    if (pclCalcul == nullptr ||
        (pclCalcul->nGetType() != CALCUL_NUMERO_PAGE && pclCalcul->nGetType() != CALCUL_PAGE_SUR_NOMBRE))
      continue;
    pclCalcul->Ajoute(clPages);
    FormateValeurChamp(pclChamp, TRUE);
    IPrnElement* pclAffiche = pclPrn != nullptr ? pclPrn->pclChercheElement(pclChamp->pszGetNom()) : nullptr;
    if (pclAffiche != nullptr) pclAffiche->SetTexte(pclChamp->pszGetTexteCourant());
  }
}

// A counting or summing calculation of a page-level block while a group restarts the page
// numbering keeps its page value instead of being reset.
static bool bValeurPage(int32_t nPageDebutRupture, int nTypeBloc, int32_t nTypeCalcul) {
  return nPageDebutRupture != -1 && (nTypeBloc == eBLOC_HAUTDEPAGE || nTypeBloc == eBLOC_BASDEPAGE) &&
         (nTypeCalcul == CALCUL_COMPTE || nTypeCalcul == CALCUL_COMPTE_RUPTURE || nTypeCalcul == CALCUL_SOMME ||
          nTypeCalcul == CALCUL_SOMME_RUPTURE);
}

void CImprimeEtat::TermineBloc(CBlocExe* pclBloc) {
  if (pclBloc == nullptr || bAnnule()) return;
  if (pclBloc->bEstVisible() == 0 && (pclBloc->bSautPageApres() || pclBloc->bSautColonneApres())) {
    const int nType = pclBloc->nGetTypeElementCode();
    const bool bSuite = (nType != eBLOC_CORPS && nType != eBLOC_BASRUPTURE) || bExisteEnregistrementSuivant();
    if (bSuite) {
      if (pclBloc->bSautPageApres())
        EnvoieBlocsEnAttente(1);
      else
        EnvoieBlocsEnAttenteColonne();
    }
  }
  for (int i = 0; i < pclBloc->nGetNbChamps(); ++i) {
    CChampExe* pclChamp = pclBloc->pclGetChamp(i);
    if (pclChamp->m_bRAZApresImpression == 0) continue;
    CAny clValeur;
    CCalcul* pclCalcul = pclChamp->m_pclCalcul;
    if (pclCalcul == nullptr) {
      clValeur.SetEntier(0);
    } else if (bValeurPage(m_nPageDebutRupture, pclBloc->nGetTypeElementCode(), pclCalcul->nGetType())) {
      // the page value less what the calculation holds now
      CAny clPage, clCourante(pclCalcul->clGetValeur());
      pclCalcul->GetValeurPage(&clPage);
      clPage.nSoustraction(clCourante, &clValeur, 0);
      pclCalcul->SetValeurPage(clValeur);
    } else {
      // the field shows its own calculation's reset value
      pclCalcul->RAZ();
      clValeur = pclCalcul->clGetValeur();
    }
    pclChamp->SetValeur(clValeur, 0);
  }
}
