// Page headers and footers for the layout engine and the report printers, the pending element
// lists, page heights and the visibility handler of page blocks.
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/printing/driver/CLecteurEtat.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/STReglagesEtat.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/ETAT.h"

namespace {

// The page header elements handed to the engine, its single owner: its release releases them.
class CITTableauRelease final : public ITTableau<IPrnElement*> {
 public:
  int nGetVersion() override { return 1; }
  void Release() override { delete this; }
  int nGetNombre() override { return m_tab.nGetNombre(); }
  // Answers null for an index outside the list, so the engine can ask past the end without reading
  // beyond the array.
  IPrnElement* pGetElement(int i) override { return i >= 0 && i < m_tab.nGetNombre() ? m_tab[i] : nullptr; }
  CTTableauPtr_nRelease<IPrnElement> m_tab;
};

// Removes page blocks shown only after the first page of the numbering, and hides for later
// pages the blocks shown only on it.
class CEvtPostGenereHautBasDePageHandlerVisibilite final : public IEvtHautBasDePageHandler {
 public:
  // The driver pointer is stored without taking a reference, so the driver has to outlive the
  // handler.
  explicit CEvtPostGenereHautBasDePageHandlerVisibilite(IImpression* pclImpression) : m_pclImpression(pclImpression) {}
  void AddRef() override { ++m_nReferences; }
  void Release() override {
    if (--m_nReferences == 0) delete this;
  }
  // Runs after a header or footer block was generated but before its elements reach the engine,
  // which is why an element can still be taken out here.
  void OnEvenement(CEvtPostGenereHautBasDePageArgs& st) override {
    if (st.pclBloc == nullptr || st.pclImprimeur == nullptr || st.pclImpression == nullptr) return;
    CEtatExe* pclEtat = st.pclImprimeur->pclGetEtat();
    if (pclEtat == nullptr) return;
    const int nPage = m_pclImpression->nSetNumeroPage(-1);
    const int nLimite = pclEtat->bPlusieursPagesEnLargeur ? pclEtat->nNbPagesEnLargeur : 1;
    // Acts on the first page of the numbering, or on the first row when the report is several
    // pages wide. With origin 0 and a width of 3, pages 1 to 3 go on and page 4 returns; with
    // origin 5 and a width of 1, only page 6 does.
    if (nPage > st.pclImpression->nGetOrigineNumerotation() + nLimite) return;
    const int nVisibilite = CLecteurEtat::nVisibilite(st.pclBloc);
    // Nested mode is left out because its elements are also held in m_tabEnAttenteSecondaire,
    // which a removal from this list would not touch.
    if (nVisibilite == 2 && !st.pclImpression->bGetModeImbrique()) {
      CTTableauPtr<IPrnElement>& tab = *st.ptabElements;
      // Walks backwards so that a removal does not shift the elements still to be visited.
      for (int i = tab.nGetNombre(); i-- > 0;) {
        IPrnElement* pcl = tab[i];
        const int nType = pcl->nGetType();
        if (nType != eBLOC_HAUTDEPAGE && nType != eBLOC_BASDEPAGE) continue;
        tab.Supprime(i);
        // Gives back the height that the header took when it was queued; otherwise the first page
        // would keep an empty band.
        st.pclImpression->SetHauteurRestante(st.pclImpression->dGetHauteurRestante() + pcl->dGetHauteur());
        pcl->Release();
      }
    } else if (nVisibilite == 4) {
      // The element of this page is already made, so hiding the block now affects later
      // generations. With a width of 3, pages 1 and 2 leave it visible and page 3 sets it to 0.
      if (!pclEtat->bPlusieursPagesEnLargeur || pclEtat->nNbPagesEnLargeur <= nPage) CLecteurEtat::SetVisibilite(st.pclBloc, 0);
    }
  }

 private:
  IImpression* m_pclImpression;
  // Starts at one for whoever created the object, so the Release that matches the creation deletes
  // it.
  int m_nReferences = 1;
};

}  // namespace

// Each call adds a new pair of handlers, one per event, so one call per driver is enough.
void CBigImpression::InstalleGestionnairesVisibilite() {
  m_clEvtHaut.Ajoute(new CEvtPostGenereHautBasDePageHandlerVisibilite(m_pclImpression));
  m_clEvtBas.Ajoute(new CEvtPostGenereHautBasDePageHandlerVisibilite(m_pclImpression));
}

// Chooses whose header and footer the page carries. Outside nested mode, with
// m_bInterrupteurReserve set, it is the reference printer rather than the one now printing; in the
// remaining cases it is the current one.
CImprimeEtat* CBigImpression::pclGetImprimeurPage() const {
  // a document's pages carry no report's page furniture
  CImprimeEtat* pclCourant = pclGetImprimeurCourant();
  if (pclCourant != nullptr && pclCourant->bEstDocument()) return pclCourant;
  if (!m_bModeImbrique && m_bInterrupteurReserve) {
    CImprimeEtat* pclReference = pclGetImprimeurReference();
    if (pclReference != nullptr && pclReference->pclGetEtat() != nullptr &&
        pclReference->pclGetEtat()->nTypeEtat == eETAT_COMPOSITE) {
      // A composite gives way to the printer stacked right after it: with composite, A, B in the
      // list, A is returned. The bound stops one short of the end, so a composite in last place
      // falls through and is returned itself.
      for (int i = 0; i + 1 < m_tabImprimeurs.nGetNombre(); ++i)
        if (m_tabImprimeurs[i] == pclReference) return m_tabImprimeurs[i + 1];
    }
    return pclReference;
  }
  return pclGetImprimeurCourant();
}

// --- the engine's requests -------------------------------------------------------------------------

ITTableau<IPrnElement*>* CBigImpression::pclGetElementsPage(int /*bSuite*/) {
  auto* pclListe = new CITTableauRelease;
  // A header that bPlaceBlocPage built in advance is handed over as it is; generating it again
  // would duplicate it and take its height twice.
  if (m_bHautGenere) {
    for (int i = 0; i < m_tabHautGarde.nGetNombre(); ++i) pclListe->m_tab.Ajoute(m_tabHautGarde[i]);
    m_tabHautGarde.Libere();  // the references pass to the engine's list
    m_bHautGenere = 0;
    m_bElementsHaut = 0;
  } else {
    __GenereHautDePage(pclListe->m_tab, pclGetImprimeurPage(), 1);
  }
  // Both paths meet here, so kept and fresh elements are mirrored once, just before they leave.
  // The -1.0 means there is no parent width and the page width applies.
  for (int i = 0; i < pclListe->m_tab.nGetNombre(); ++i) PlaceElements(pclListe->m_tab[i], -1.0);
  m_bPagePreparee = 1;
  return pclListe;
}

// Appends the header to tabSortie and takes its height from what remains on the page. nMot is
// visible in m_nGenerationHaut only while the block is being generated, and is back to 0 before
// FinaliseBloc runs.
void CBigImpression::__GenereHautDePage(CTTableauPtr<IPrnElement>& tabSortie, CImprimeEtat* pclImprimeur, int nMot) {
  CBlocExe* pclBloc = nullptr;
  IPrnElement* pclElement = nullptr;
  m_nGenerationHaut = nMot;
  if (pclImprimeur != nullptr) pclElement = pclImprimeur->pclGenereBloc(eBLOC_HAUTDEPAGE, &pclBloc);
  const int nAvant = tabSortie.nGetNombre();
  if (pclElement != nullptr) {
    // The list gets its own reference; the one from pclGenereBloc is kept to the end, so a handler
    // that removes and releases the element does not destroy it under this method.
    pclElement->AddRef();
    tabSortie.Ajoute(pclElement);
    m_dHauteurRestante -= pclElement->dGetHauteur();
  }
  m_nGenerationHaut = 0;
  if (pclImprimeur != nullptr) pclImprimeur->FinaliseBloc(eBLOC_HAUTDEPAGE, pclBloc);
  // Marks where the handlers' additions begin, since the header's own height is already taken.
  // With 250 left, a header of 20 leaves 230, and an added element of 10 leaves 220.
  const int nApresGeneration = tabSortie.nGetNombre();
  CEvtPostGenereHautBasDePageArgs st{0, &tabSortie, pclImprimeur, 0, pclBloc, this};
  m_clEvtHaut.Declenche(st);
  for (int i = nApresGeneration; i < tabSortie.nGetNombre(); ++i) m_dHauteurRestante -= tabSortie[i]->dGetHauteur();
  (void)nAvant;
  m_bElementsHaut = 1;
  if (pclElement != nullptr) pclElement->Release();
}

// The callbacks run before the increment, so they still see the number of the page that is ending.
void CBigImpression::__PageTerminee() {
  m_bPagePreparee = 0;
  TAB_AppelleCallbacks(m_tabNouvellePage);
  ++m_nNumeroPage;
}

// Builds the footer and counts the page, even when there is no printer or no footer block. The
// reference from pclGenereBloc passes to the caller, or is released by a handler that removes the
// element, in which case null comes back.
IPrnElement* CBigImpression::__pclGenereBasDePage(CImprimeEtat* pclImprimeur) {
  CBlocExe* pclBloc = nullptr;
  IPrnElement* pclElement = pclImprimeur != nullptr ? pclImprimeur->pclGenereBloc(eBLOC_BASDEPAGE, &pclBloc) : nullptr;
  CTTableauPtr<IPrnElement> tab;
  if (pclElement != nullptr) tab.Ajoute(pclElement);
  CEvtPostGenereHautBasDePageArgs st{1, &tab, pclImprimeur, 0, pclBloc, this};
  m_clEvtBas.Declenche(st);
  // a handler that removed the element released it
  IPrnElement* pclBas = tab.nGetNombre() > 0 ? tab[0] : nullptr;
  // The page is counted after the handlers, which need the number of the page being closed, and
  // before FinaliseBloc, which therefore runs under the next number.
  __PageTerminee();
  // While this is set, a footer request made from FinaliseBloc outside nested mode returns at once
  // in bAjouteBlocPage instead of building a second footer.
  m_bGenerationBas = 1;
  if (pclImprimeur != nullptr) pclImprimeur->FinaliseBloc(eBLOC_BASDEPAGE, pclBloc);
  m_bGenerationBas = 0;
  return pclBas;
}

void CBigImpression::pclPageSuivante(double /*dHauteurLibre*/, IPrnElement** ppBas, IPrnElement** ppSecond,
                                     IPrnElement** ppTroisieme, int* pbPlacementBas) {
  auto Sortie = [](IPrnElement** pp, IPrnElement* p) {
    if (pp != nullptr) *pp = p;
  };
  // Outputs are cleared before any early return, so the engine does not read stale pointers. The
  // second and third stay null on every path.
  Sortie(ppBas, nullptr);
  Sortie(ppSecond, nullptr);
  Sortie(ppTroisieme, nullptr);
  if (pbPlacementBas != nullptr) *pbPlacementBas = 0;
  if (m_bAnnule || m_bArrete) return;
  // A composite's break between parts with nothing pending ends a page the previous part already
  // closed: its foot went to the engine and the page was counted when its last block went out.
  // Only a foot still pending is handed out; no second foot, no page counted.
  if (m_bSautComposite && !m_bBasEnAttente) return;
  CImprimeEtat* pclImprimeur = pclGetImprimeurPage();
  // The footer is being finished or is kept elsewhere, so nothing is handed out; the page still
  // has to be counted unless it continues.
  if ((m_bGenerationBas || m_bBasGarde) && !m_bBasEnAttente) {
    if (!m_bPageContinue) __PageTerminee();
    return;
  }
  IPrnElement* pclBas = nullptr;
  // A footer prepared by bAjouteBlocPage had its page counted when it was made, so it is handed
  // over without counting again. The flag is tested rather than the pointer because a handler may
  // have removed the element, leaving a pending footer that is null.
  if (m_bBasEnAttente) {
    pclBas = m_pclBasEnAttente;
    m_pclBasEnAttente = nullptr;
    m_bBasEnAttente = 0;
  } else {
    pclBas = __pclGenereBasDePage(pclImprimeur);
  }
  Sortie(ppBas, pclBas);
  CEtatExe* pclEtat = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
  if (pclEtat != nullptr) {
    const STReglagesEtat st = STReglagesEtat::Lit(*pclEtat);
    if (pbPlacementBas != nullptr) *pbPlacementBas = st.nPlacementBasDePage;
    // Unless the report reserves the footer's space on all pages, the reserve is recomputed here,
    // after the page number has moved on, so it fits the page about to start.
    if (!st.bToujoursReserveBasPage) m_pclImpression->SetReserveBasPage(dHauteurBasDePage(pclEtat));
  }
  if (pclBas != nullptr) PlaceElements(pclBas, -1.0);
  // the engine releases the footer it is given
  if (pclBas != nullptr && ppBas == nullptr) pclBas->Release();
}

// --- requests of the report printers -----------------------------------------------------------------

void CBigImpression::bPlaceBlocPage() {
  CImprimeEtat* pclCourant = pclGetImprimeurCourant();
  // A postponed page change is carried out first, so the header below is measured against a fresh
  // page: a height of 297 with a footer of 20 leaves 277, at position 0.
  if (m_bChangementPageEnAttente) {
    m_bChangementPageEnAttente = 0;
    if (pclCourant != nullptr) pclCourant->ChangePage();
    m_dHauteurRestante = m_dHauteurPage - dHauteurBasDePage(nullptr);
    m_pclImpression->SetPositionYEtat(0.0);
  }
  // A nested report puts its header in the secondary list and leaves the page's remaining height
  // alone. m_bHautSecondaire keeps it to one header until VideElementsSecondaires resets it.
  if (m_bModeImbrique && !m_bHautSecondaire) {
    CBlocExe* pclBloc = nullptr;
    IPrnElement* pcl = pclCourant != nullptr ? pclCourant->pclGenereBloc(eBLOC_HAUTDEPAGE, &pclBloc) : nullptr;
    CTTableauPtr<IPrnElement> tab;
    if (pcl != nullptr) {
      pcl->AddRef();
      m_tabEnAttenteSecondaire.Ajoute(pcl);
      tab.Ajoute(pcl);
    }
    m_bHautSecondaire = 1;
    if (pclCourant != nullptr) pclCourant->FinaliseBloc(eBLOC_HAUTDEPAGE, pclBloc);
    // Counted with the header already in, so only what the handlers append is copied to the
    // secondary list and the header is not queued twice.
    const int nAvant = tab.nGetNombre();
    CEvtPostGenereHautBasDePageArgs st{0, &tab, pclCourant, 0, pclBloc, this};
    m_clEvtHaut.Declenche(st);
    for (int i = nAvant; i < tab.nGetNombre(); ++i) m_tabEnAttenteSecondaire.Ajoute(tab[i]);
    if (pcl != nullptr) pcl->Release();
    return;
  }
  // The header is marked as done without being built here, which makes later calls return early.
  if (m_bImprimeurPlaceHaut) {
    m_bHautGenere = 1;
    return;
  }
  CEtatExe* pclEtat = pclGetEtatCourant();
  const int nLimite = pclEtat != nullptr && pclEtat->bPlusieursPagesEnLargeur ? pclEtat->nNbPagesEnLargeur : 1;
  if (m_bHautGenere) {
    // A header already made is rebuilt only in the first row of pages, when no element is kept and
    // the remaining height is exactly 0; in other cases the call has nothing to do.
    if (!(m_nNumeroPage <= nLimite && m_tabHautGarde.nGetNombre() == 0 && m_dHauteurRestante == 0.0)) return;
    m_bHautGenere = 0;
  }
  CImprimeEtat* pclImprimeur = pclGetImprimeurPage();
  CBlocExe* pclBloc = nullptr;
  m_nGenerationHaut = 2;
  IPrnElement* pcl = pclImprimeur != nullptr ? pclImprimeur->pclGenereBloc(eBLOC_HAUTDEPAGE, &pclBloc) : nullptr;
  if (pcl != nullptr) {
    // The flag was 0 before pclGenereBloc, so finding it set means it was set during generation.
    // The header is then sent directly as a block instead of being kept for the engine.
    if (!m_bHautGenere) {
      pcl->AddRef();
      m_tabHautGarde.Ajoute(pcl);
      m_dHauteurRestante -= pcl->dGetHauteur();
    } else {
      pclImprimeur->EnvoieBloc(pcl, pclBloc, 1);
    }
  }
  const double dBas = dHauteurBasDePage(nullptr);
  // The position is the height already used: 297 for the page, less 20 for the footer and 257
  // remaining, gives 20, just under a header of 20.
  m_pclImpression->SetPositionYEtat(m_dHauteurPage - dBas - m_dHauteurRestante);
  // Set before FinaliseBloc and the handlers, so a request made from them finds the header done
  // and does not normally start another.
  m_bHautGenere = 1;
  m_bPagePreparee = 1;
  m_nGenerationHaut = 0;
  if (pclImprimeur != nullptr) pclImprimeur->FinaliseBloc(eBLOC_HAUTDEPAGE, pclBloc);
  const int nAvant = m_tabHautGarde.nGetNombre();
  CEvtPostGenereHautBasDePageArgs st{0, &m_tabHautGarde, pclImprimeur, 0, pclBloc, this};
  m_clEvtHaut.Declenche(st);
  for (int i = nAvant; i < m_tabHautGarde.nGetNombre(); ++i) {
    // Each element added by a handler takes its height and pushes the position down by as much,
    // keeping the two values in step.
    m_dHauteurRestante -= m_tabHautGarde[i]->dGetHauteur();
    m_pclImpression->SetPositionYEtat(m_dHauteurPage - dBas - m_dHauteurRestante);
  }
  if (pcl != nullptr) pcl->Release();
}

// Prepares the footer ahead of the engine's request and leaves it for pclPageSuivante to hand out.
// In nested mode it goes to the secondary list instead, with no event fired and no page counted.
void CBigImpression::bAjouteBlocPage() {
  if (m_bModeImbrique && !m_bBasSecondaire) {
    CImprimeEtat* pclCourant = pclGetImprimeurCourant();
    CBlocExe* pclBloc = nullptr;
    IPrnElement* pcl = pclCourant != nullptr ? pclCourant->pclGenereBloc(eBLOC_BASDEPAGE, &pclBloc) : nullptr;
    if (pcl != nullptr) {
      pcl->AddRef();
      m_tabEnAttenteSecondaire.Ajoute(pcl);
    }
    m_bBasSecondaire = 1;
    m_bGenerationBas = 1;
    if (pclCourant != nullptr) pclCourant->FinaliseBloc(eBLOC_BASDEPAGE, pclBloc);
    m_bGenerationBas = 0;
    if (pcl != nullptr) pcl->Release();
    return;
  }
  if (m_bBasEnAttente || m_bGenerationBas) return;
  const double dBas = dHauteurBasDePage(nullptr);
  // The position moves to the top of the footer area while the footer is built: 297 less 20 gives
  // 277.
  m_pclImpression->SetPositionYEtat(m_dHauteurPage - dBas);
  const int nPageAvant = m_nNumeroPage + 1;
  // Raised before generation so that a nested request for the same footer returns at the test
  // above.
  m_bBasEnAttente = 1;
  m_pclBasEnAttente = __pclGenereBasDePage(pclGetImprimeurPage());
  // Generation normally counts one page, and the position then returns to where the body stood. If
  // callbacks moved the number otherwise, the position they left is kept.
  if (m_nNumeroPage == nPageAvant)
    m_pclImpression->SetPositionYEtat(m_dHauteurPage - dBas - m_dHauteurRestante);
}

// --- pending lists --------------------------------------------------------------------------------

void CBigImpression::AjouteElementEnAttente(IPrnElement* pclElement) {
  if (pclElement == nullptr) return;
  // The list takes its own reference, so the caller keeps and must still release the one it has.
  pclElement->AddRef();
  (m_bModeImbrique ? m_tabEnAttenteSecondaire : m_tabEnAttente).Ajoute(pclElement);
  m_bElementsEnAttente = 1;
}

// Works on the main list even in nested mode, and brings the index into range instead of failing:
// with 3 elements, -2 inserts at 0 and 9 appends at 3.
void CBigImpression::InsereElementEnAttente(IPrnElement* pclElement, int nIndex) {
  if (pclElement == nullptr) return;
  if (nIndex < 0) nIndex = 0;
  if (nIndex > m_tabEnAttente.nGetNombre()) nIndex = m_tabEnAttente.nGetNombre();
  pclElement->AddRef();
  m_tabEnAttente.InsereA(pclElement, nIndex);
}

IPrnElement* CBigImpression::pclGetElement(int nIndex) {
  if (nIndex < 0 || nIndex >= m_tabEnAttente.nGetNombre()) return nullptr;
  IPrnElement* pcl = m_tabEnAttente[nIndex];
  // The caller receives a reference of its own and must release it; an index out of range gives
  // null.
  pcl->AddRef();
  return pcl;
}

// Removes the first match and drops the list's reference, which may destroy the element if nobody
// else holds it. An element that is not found is left untouched.
BOOL CBigImpression::bRetireElementEnAttente(IPrnElement* pclElement) {
  for (int i = 0; i < m_tabEnAttente.nGetNombre(); ++i) {
    if (m_tabEnAttente[i] != pclElement) continue;
    m_tabEnAttente.Supprime(i);
    pclElement->Release();
    return TRUE;
  }
  return FALSE;
}

void CBigImpression::VideElementsSecondaires() {
  m_tabEnAttenteSecondaire.LibereTout();
  // Clearing the flags with the list lets the next nested page generate its header and footer
  // again.
  m_bHautSecondaire = m_bBasSecondaire = m_bEnTeteSecondaire = 0;
}

// Drops what was prepared but not yet handed to the engine, each side on request. The page number
// is not turned back, although a pending footer had already counted its page.
void CBigImpression::LiberePageEnAttente(BOOL bBas, BOOL bHaut) {
  if (bBas && m_bBasEnAttente) {
    if (m_pclBasEnAttente != nullptr) m_pclBasEnAttente->Release();
    m_pclBasEnAttente = nullptr;
    m_bBasEnAttente = 0;
  }
  if (bHaut && m_bHautGenere) {
    m_tabHautGarde.LibereTout();
    m_bHautGenere = 0;
  }
}

// --- heights --------------------------------------------------------------------------------------

double CBigImpression::dHauteurBasDePage(CEtatExe* pclEtat) {
  // Without a report given, the one that furnishes the page is used, then the last stacked one
  // when m_bInterrupteurReserve is off; with none at all the height is 0.
  if (pclEtat == nullptr) {
    CImprimeEtat* pcl = pclGetImprimeurPage();
    if (pcl != nullptr) pclEtat = pcl->pclGetEtat();
  }
  if (pclEtat == nullptr && !m_bInterrupteurReserve && m_tabImprimeurs.nGetNombre() > 0)
    pclEtat = m_tabImprimeurs[m_tabImprimeurs.nGetNombre() - 1]->pclGetEtat();
  if (pclEtat == nullptr) return 0.0;
  CBlocExe* pclBloc = CLecteurEtat::pclBlocParType(*pclEtat, eBLOC_BASDEPAGE);
  if (pclBloc == nullptr) return 0.0;
  const bool bToujours = STReglagesEtat::Lit(*pclEtat).bToujoursReserveBasPage;
  const int nVisibilite = CLecteurEtat::nVisibilite(pclBloc);
  if (nVisibilite == 0 && !bToujours) return 0.0;
  // A block of visibility 2 is taken off page 1 by the visibility handler, so no space is reserved
  // there unless the report reserves it in all cases.
  if (nVisibilite == 2 && m_nNumeroPage == 1 && !bToujours) return 0.0;
  // a foot the code substituted prints as its substitute: the reserve is the substitute's
  CBlocExe* pclImprime = pclBloc->pclGetRemplacant();
  return CLecteurEtat::dHauteur(pclImprime != nullptr ? pclImprime : pclBloc);
}

BOOL CBigImpression::bHauteurDisponible(double dHauteur, int nTypeBloc, BOOL bColonnes) {
  if (m_bHauteurIllimitee) return 1;
  BOOL bColonnesSuivent = 0;
  CImprimeEtat* pclImprimeur = pclGetImprimeurCourant();
  if (bColonnes && pclImprimeur != nullptr && pclImprimeur->pclGetEtat() != nullptr) {
    // A printer without the column flag counts as being in column 1, so a report of 2 columns
    // still has one to come (1 < 2).
    const int nColonne = (pclImprimeur->nGetDrapeaux() & IMPRIMEUR_COLONNE) ? pclImprimeur->nGetColonne() : 1;
    bColonnesSuivent = nColonne < pclImprimeur->pclGetEtat()->nNbColonnes;
  }
  // A block too tall for the remaining height is still accepted when another column follows and
  // its type lies in the body range, since it can continue there; other types are refused.
  if (ETAT_bHauteurDepasse(dHauteur, m_dHauteurRestante))
    return bColonnesSuivent && nTypeBloc >= eBLOC_CORPS && nTypeBloc <= eBLOC_COMPLEMENTCORPS;
  return 1;
}

double CBigImpression::dHauteurHautDePage(CEtatExe* pclEtat, BOOL bVisiblesSeuls) {
  if (pclEtat == nullptr) {
    CImprimeEtat* pcl = pclGetImprimeurPage();
    if (pcl != nullptr) pclEtat = pcl->pclGetEtat();
  }
  if (pclEtat == nullptr) return 0.0;
  double d = 0.0;
  // Two block types make up the top of the page, and their heights add up. A missing block counts
  // for nothing, as does a hidden one when bVisiblesSeuls is set.
  for (int nType : {static_cast<int>(eBLOC_HAUTDEPAGE), static_cast<int>(eBLOC_32)}) {
    CBlocExe* pclBloc = CLecteurEtat::pclBlocParType(*pclEtat, nType);
    if (pclBloc == nullptr || (bVisiblesSeuls && CLecteurEtat::nVisibilite(pclBloc) == 0)) continue;
    d += CLecteurEtat::dHauteur(pclBloc);
  }
  return d;
}

double CBigImpression::dHauteurBlocsPage() {
  double dHaut = 0.0;
  // A header already kept is measured from its real elements, handler additions included;
  // otherwise the height comes from the block definitions. With 297, a footer of 20 and a header
  // of 15, 262 is left.
  if (!m_bModeImbrique && m_bHautGenere) {
    for (int i = 0; i < m_tabHautGarde.nGetNombre(); ++i) dHaut += m_tabHautGarde[i]->dGetHauteur();
  } else {
    dHaut = dHauteurHautDePage(m_bModeImbrique ? pclGetEtatCourant() : pclGetEtatReference(), TRUE);
  }
  return m_dHauteurPage - dHauteurBasDePage(nullptr) - dHaut;
}
