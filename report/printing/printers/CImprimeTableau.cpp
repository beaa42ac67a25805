/*
 * Prints table rows and repeats a header block on the pages the table continues on. The
 * constructor remembers the header; failing that, ImprimeHautDePage may adopt the page top block.
 * The header then reaches the page either merged under a finished block by pclFinaliseBlocGenere,
 * or sent alone by ImprimeHautDePageMemorise. EnvoieBloc decides for each body row whether the
 * page must change and the header come first, while bGardeAvecEnTete moves a waiting header to the
 * next page when its row would not fit under it.
 */
#include "report/printing/printers/CImprimeTableau.h"

#include "outputs/elements/CRectBloc.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/ETAT.h"

CImprimeTableau::CImprimeTableau(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                                 IImpression* pclImpression, IRQContexte* pclContexteRQ, const CAny* pclParametres)
    : CImprimeEtat(pclDriver, pclComposante, pclEtat, pclImpression, pclContexteRQ, pclParametres) {
  if (pclEtat == nullptr) return;
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = pclEtat->pclGetBloc(i);
    // The first flagged block wins. A page top block is passed over here, since ImprimeHautDePage
    // takes it up by itself.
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
  // The element may come from a replacement block; it takes the remembered header's type so that
  // it is handled as that header.
  if (pclElement != nullptr) pclElement->SetType(m_pclBlocEnTeteRepete->nGetTypeElementCode());
  return pclElement;
}

IPrnElement* CImprimeTableau::__pclGenereEnTeteRepete() {
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement = __pclGenereEnTeteMemorise(&pclUtilise);
  // The block used is tested, not the element: a block can be used and yield no element, and its
  // processing and calculations must still run.
  if (pclUtilise == nullptr) return nullptr;
  if (!bAnnule()) {
    TermineBloc(pclUtilise);
    ExecuteTraitementApres(pclUtilise);
    if (pclElement != nullptr)
      CumuleCalculsBlocImprime(pclUtilise, pclElement);
    else
      CumuleCalculsBlocNonImprime(pclUtilise);
  }
  // Tested a second time because the processing run just above may have cancelled the print.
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
    // The base version is named on purpose: this class's EnvoieBloc can itself call this method.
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

void CImprimeTableau::ImprimeHautDePage(BOOL bParPilote) {
  if (m_pclBigImpression == nullptr || !m_pclBigImpression->bGetReserveBasInterrupteur() ||
      m_pclBlocEnTeteRepete != nullptr) {
    CImprimeEtat::ImprimeHautDePage(bParPilote);
    return;
  }
  CBlocExe* pclHaut = m_pclEtat->pclGetBlocParType(eBLOC_HAUTDEPAGE);
  if (pclHaut == nullptr || pclHaut->m_bEnTeteRepete == 0) return;
  // Once the page top is remembered as the header, later calls take the base path above.
  m_pclBlocEnTeteRepete = pclHaut;
  ImprimeHautDePageMemorise();
}

// Moves one part into the merged block, dHaut below its top: first a copy of the part's frame,
// then its children.
void CImprimeTableau::__AjoutePartieFusion(CPrnBloc* pclFusion, IPrnElement* pclPartie, double dHaut) {
  CRectBloc r;
  pclPartie->GetRect(&r);
  // The frame is placed relative to the merged block, so its left edge becomes 0: a part 12 high
  // put at 30 covers 30 to 42.
  const CRectBloc rCadre{dHaut, dHaut + r.dGetHauteur(), 0.0, r.dDroite - r.dGauche};
  // the block takes the pool's reference
  if (CPrnChampDeriv* pclCadre = pclCadreCopie(pclPartie, pclPartie->nGetCleTri() + 1, rCadre))
    pclFusion->AjouteElement(pclCadre);
  CTabPrnElements* ptab = pclPartie->pclGetListeElementsSiExiste();
  for (int i = 0; ptab != nullptr && i < ptab->nGetNombre(); ++i) {
    IPrnElement* pclEnfant = (*ptab)[i];
    if (pclEnfant == nullptr) continue;
    // Children go up by one like the frame copied above, so their order relative to it does not
    // change.
    pclEnfant->SetCleTri(pclEnfant->nGetCleTri() + 1);
    // Children are positioned within their part, so they move down with it: with dHaut at 30, a
    // child at 2 to 7 goes to 32 to 37. The upper part needs no move.
    if (dHaut != 0.0) {
      CRectBloc rEnfant;
      pclEnfant->GetRect(&rEnfant);
      rEnfant.dHaut += dHaut;
      rEnfant.dBas += dHaut;
      pclEnfant->SetRect(&rEnfant);
    }
    // The part still lists the child, so the merged block needs a reference of its own to outlive
    // the part's release.
    pclEnfant->AddRef();
    pclFusion->AjouteElement(pclEnfant);
  }
}

IPrnElement* CImprimeTableau::pclFinaliseBlocGenere(IPrnElement* pclElement) {
  IPrnElement* pclEnTete = __pclGenereEnTeteRepete();
  if (pclEnTete == nullptr) return CImprimeEtat::pclFinaliseBlocGenere(pclElement);
  // With no page top to merge, the header stands alone.
  if (pclElement == nullptr) return pclEnTete;
  // the page top first, the header below it at its own size
  CRectBloc rEnTete, rHaut;
  pclEnTete->GetRect(&rEnTete);
  pclElement->GetRect(&rHaut);
  const double dHaut = rHaut.dGetHauteur();
  CPrnBlocDeriv* pclFusion = CPrnBlocDeriv::pclCree(u"fusion", nullptr);
  // The merged block starts at the header's top and is as high as both parts: a header at 50 to 62
  // under a page top 30 high gives 50 to 92.
  const CRectBloc r{rEnTete.dHaut, rEnTete.dHaut + rEnTete.dGetHauteur() + dHaut, rEnTete.dGauche, rEnTete.dDroite};
  pclFusion->SetType(pclElement->nGetType());
  pclFusion->SetRect(&r);
  __AjoutePartieFusion(pclFusion, pclElement, 0.0);
  __AjoutePartieFusion(pclFusion, pclEnTete, dHaut);
  pclEnTete->Release();
  return pclFusion;
}

void CImprimeTableau::EnvoieBloc(IPrnElement* pclElement, CBlocExe* pclBloc, BOOL bAvecHaut) {
  // rows come under the kept header only when the report's table options ask for it
  if (pclElement == nullptr || pclElement->nGetType() != eBLOC_CORPS ||
      (m_pclEtat->nMotEtat6 & OPTION_TABLE_ENTETE_REPETE) == 0) {
    CImprimeEtat::EnvoieBloc(pclElement, pclBloc, bAvecHaut);
    return;
  }
  CBigImpression& clDriver = *m_pclBigImpression;
  double dRepete = 0.0;
  if (m_pclBlocEnTeteRepete != nullptr && m_pclBlocEnTeteRepete->bEstVisible() != 0) {
    // A hidden header takes no room, so its height stays 0 in the test below.
    const STRectElement& rEnTete = m_pclBlocEnTeteRepete->rectGet();
    dRepete = rEnTete.dBas - rEnTete.dHaut;
  }
  const double dCorps = clDriver.dHauteurBlocsPage();
  // When the body runs in columns, the header is sent only from the first one.
  const bool bColonne1 = (m_nDrapeaux & IMPR_COLONNESCORPS) == 0 || m_nColonne == 1;
  const double h = pclElement->dGetHauteur();
  // The full body height still being free, with nothing waiting, means that the page is empty.
  if (clDriver.bHauteurDisponible(dCorps, eBLOC_CORPS, 0) && !clDriver.bHauteurIllimitee() && bColonne1 &&
      clDriver.nGetNbElementsEnAttente() == 0) {
    // the first row of a page the table continues on comes under its header
    ImprimeHautDePageMemorise();
  } else if (!clDriver.bHauteurDisponible(h, eBLOC_CORPS, 1) && pclElement->bEstInsecable()) {
    // Changing page cannot help a row higher than a page less its header. With 250 for the body
    // and 20 for the header, a row of 240 exceeds 230 and has its too-high elements hidden
    // instead.
    if (ETAT_bHauteurDepasse(h, dCorps - dRepete)) {
      if (auto* pclPrn = dynamic_cast<CPrnBloc*>(pclElement)) pclPrn->MasqueElementsTropHauts(dCorps - dRepete);
    } else {
      EnvoieBlocsEnAttente(1);
      // The row now lands on another page than the one it was generated for.
      MetAJourNumerosPage(pclElement);
      // The new page may already be too full for the row, which then takes one more page.
      if (!clDriver.bHauteurDisponible(h, eBLOC_CORPS, 1)) EnvoieBlocsEnAttente(1);
      // Only an empty page gets the header, which would otherwise land below blocks already
      // waiting.
      if (clDriver.nGetNbElementsEnAttente() == 0) ImprimeHautDePageMemorise();
    }
  }
  CImprimeEtat::EnvoieBloc(pclElement, pclBloc, bAvecHaut);
}

BOOL CImprimeTableau::__bChercheEnTeteEnAttente(int* pnPosition) {
  *pnPosition = -1;
  CBigImpression& clDriver = *m_pclBigImpression;
  const WCHAR* pszEnTete = m_pclBlocEnTeteRepete->pszGetNom();
  // Searches from the newest element back, to learn whether the header is still without a row.
  for (int i = clDriver.nGetNbElementsEnAttente(); i-- > 0;) {
    IPrnElement* pclElement = clDriver.pclGetElement(i);
    if (pclElement == nullptr) continue;
    const bool bCorps = pclElement->nGetType() == eBLOC_CORPS;
    CComplementBloc* pclComplement = pclElement->pclGetComplement();
    const bool bEnTete =
        pclComplement != nullptr && pclComplement->sGetNom().bEgalSansCasse(pszEnTete != nullptr ? pszEnTete : u"");
    // Released only after its name has been compared, since the complement belongs to the element.
    pclElement->Release();
    // A body row placed after the header already keeps it company, so there is nothing to hold
    // together.
    if (bCorps) return FALSE;
    if (bEnTete) {
      *pnPosition = i;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CImprimeTableau::bGardeAvecEnTete(IPrnElement* pclElement) {
  if (pclElement == nullptr || m_pclBlocEnTeteRepete == nullptr || m_pclBigImpression == nullptr) return FALSE;
  // the row's own wish: bit 0 of its printed block's flags
  CComplementBloc* pclComplement = pclElement->pclGetComplement();
  if (pclComplement == nullptr || (pclComplement->m_nDrapeaux & 1u) == 0 || !pclElement->bEstInsecable()) return FALSE;
  if ((m_pclEtat->nMotEtat6 & OPTION_TABLE_GARDE_AVEC_ENTETE) == 0 ||
      m_pclBlocEnTeteRepete->nGetTypeElementCode() == eBLOC_DEBUTDOCUMENT)
    return FALSE;
  int nPosition = -1;
  if (!__bChercheEnTeteEnAttente(&nPosition)) return FALSE;
  CBigImpression& clDriver = *m_pclBigImpression;
  double dAttente = 0.0;
  for (int i = nPosition; i < clDriver.nGetNbElementsEnAttente(); ++i) {
    IPrnElement* pcl = clDriver.pclGetElement(i);
    // Break top blocks are left out of the height that must fit with the row.
    if (pcl->nGetType() != eBLOC_HAUTRUPTURE) dAttente += pcl->dGetHauteur();
    pcl->Release();
  }
  // Header, waiting blocks and row fit together: 20 waiting and a row of 15 need 35. Nothing has
  // to move.
  if (clDriver.bHauteurDisponible(pclElement->dGetHauteur() + dAttente, pclElement->nGetType(), 1)) return FALSE;
  // the header and what waits after it leave this page and start the next one
  CTTableauPtr_nRelease<IPrnElement> tabPris;
  double dPris = 0.0;
  while (clDriver.nGetNbElementsEnAttente() > nPosition) {
    // The index does not advance: each removal brings the next element to the same position.
    IPrnElement* pcl = clDriver.pclGetElement(nPosition);
    tabPris.Ajoute(pcl);
    dPris += pcl->dGetHauteur();
    clDriver.bRetireElementEnAttente(pcl);
  }
  // Sent while the header is out of the queue, so the finished page ends just before it.
  EnvoieBlocsEnAttente(1);
  // Put back in their former order, the header first.
  for (int i = 0; i < tabPris.nGetNombre(); ++i) clDriver.AjouteElementEnAttente(tabPris[i]);
  // The height of the moved blocks is taken off the new page by hand: with 250 left and 35 moved,
  // 215 remain.
  clDriver.SetHauteurRestante(clDriver.dGetHauteurRestante() - dPris);
  return TRUE;
}

void CImprimeTableau::EnvoieBlocsRestants() {
  // Cleared before the base sends what is left, so that it does not run with the flag still set.
  m_nDrapeaux &= ~IMPR_CORPSREPORTE;
  CImprimeEtat::EnvoieBlocsRestants();
}
