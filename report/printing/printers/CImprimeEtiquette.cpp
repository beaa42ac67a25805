// Labels: the cell counter, the move into a cell, the print of a label through the engine, the
// labels skipped at the start, copies and the page filled with the label.
#include "report/printing/printers/CImprimeEtiquette.h"

#include <algorithm>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "outputs/elements/CRectBloc.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"

int CImprimeEtiquette::nEnLargeur() const {
  // a sheet without a count would never end a row
  return std::max(1, static_cast<int>(m_pclEtat->nNbEtiquettesEnLargeur));
}

// Moves to the next cell and tells whether it is the last of its row. Cells count from 1, and 0
// means none used yet: with three across the counter goes 0, 1, 2, 3, then back to 1. The row test
// runs twice, before the move to wrap and after it for the answer, so call this once per cell.
BOOL CImprimeEtiquette::bCelluleSuivante() {
  m_nColonneEtiquette = bRangeePleine() ? 1 : m_nColonneEtiquette + 1;
  return bRangeePleine();
}

// Shifts the element from the first cell to column n, counted from 0, which is why callers pass
// the cell number minus 1.
void CImprimeEtiquette::DeplaceVersColonne(IPrnElement* pclElement, int n) {
  if (pclElement == nullptr) return;
  CRectBloc r;
  pclElement->GetRect(&r);
  AjusteLargeurRect(r);
  // With a width of 60, a gap of 5 and n = 2, the label moves right by 130.
  const double dPas = (r.dGetLargeur() + m_pclEtat->dEcartHorizontalEtiquettes) * n;
  r.dGauche += dPas;
  r.dDroite += dPas;
  // The first row of a page takes no vertical gap above it. The flag is dropped at the last cell
  // and not at the first, so the labels of that row stay level.
  if ((m_nDrapeaux & IMPR_PREMIERERANGEE) != 0) {
    if (n == nEnLargeur() - 1) m_nDrapeaux &= ~IMPR_PREMIERERANGEE;
  } else {
    r.dHaut += m_pclEtat->dEcartVerticalEtiquettes;
    r.dBas += m_pclEtat->dEcartVerticalEtiquettes;
  }
  pclElement->SetRect(&r);
}

// Prints one placed label and then moves the engine's position to where the next one starts.
// bFinRangee says that the label ends its row.
void CImprimeEtiquette::EnvoieBloc(IPrnElement* pclElement, CBlocExe* pclBloc, BOOL bFinRangee) {
  if (pclElement == nullptr || bAnnule()) return;
  CBigImpression& clDriver = *m_pclBigImpression;
  // Inside another report the label is just queued: no position, page break or error is handled
  // here.
  if (clDriver.bGetModeImbrique()) {
    clDriver.AjouteElementEnAttente(pclElement);
    return;
  }
  if (bTraiteErreurImpression() || bTraiteArret(FALSE)) return;
  // The vertical gap reaches the engine for report type 4 alone; other types pass 0.
  const double dEcart = m_pclEtat->nTypeEtat == 4 ? m_pclEtat->dEcartVerticalEtiquettes : 0.0;
  CRectBloc r;
  pclElement->GetRect(&r);
  // Goes in as the height left on the page, and the engine may change it through the pointer.
  double y = clDriver.dGetHauteurRestante();
  const bool bSaut = pclBloc != nullptr && (pclBloc->bSautPageApres() || pclBloc->bSautColonneApres());
  clDriver.PlaceElements(pclElement, -1.0);
  clDriver.MarqueElementsEnAttente();
  if (m_pclImpression == nullptr || !m_pclImpression->bImprimeElement(pclElement, bFinRangee ? 1 : 0, &y, dEcart)) {
    // a refused label stops the run, as a refused block of any other report does
    if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, ERR_BLOC_REFUSE);
    clDriver.SetArrete(TRUE);
  }
  if (bTraiteArret(FALSE)) return;
  // On endless paper the height left is worked out here. It drops by the label's height only at
  // the end of a row, since the labels of a row share the same height.
  if (clDriver.bHauteurIllimitee())
    y = clDriver.dGetHauteurRestante() - (bFinRangee ? pclElement->dGetHauteur() : 0.0);
  clDriver.SetHauteurRestante(y);
  if (m_pclImpression != nullptr) {
    // Position from the top is the usable height minus what is left: 280 usable with 200 left
    // gives 80.
    m_pclImpression->SetPositionYEtat(clDriver.dHauteurUtile(nullptr) - y);
    // Start of the next label: back to 0 after a full row, otherwise one pitch per cell already
    // used. With a pitch of 65 and two cells filled, that is 130.
    const bool bDebutRangee = m_nColonneEtiquette == 0 || bRangeePleine();
    m_pclImpression->SetPositionXEtat(
        bDebutRangee ? 0.0 : (r.dGetLargeur() + m_pclEtat->dEcartHorizontalEtiquettes) * m_nColonneEtiquette);
  }
  if (pclElement->nGetType() == eBLOC_BASRUPTURE && pclBloc != nullptr) AlimenteValeursGraphes(pclBloc->pszGetNom());
  if (!bSaut) return;
  // no page break after the last record
  if (pclElement->nGetType() == eBLOC_CORPS && !bExisteEnregistrementSuivant()) return;
  EnvoieBlocsEnAttente(TRUE);
}

// Changes page at once unless the report forbids page breaks between labels. The new page starts
// with a first row again, so its gap is left out.
void CImprimeEtiquette::EnvoieBlocsEnAttente(BOOL /*bAvecHaut*/) {
  if (m_pclEtat->nSansSautPageEtiquettes != 0) return;
  SautPageSimple();
  m_nDrapeaux |= IMPR_PREMIERERANGEE;
}

// Only records the request. PlaceEtiquette carries it out through __ChangementPageEnAttente,
// between labels.
void CImprimeEtiquette::EnvoieBlocsEnAttenteFinPage() { m_pclBigImpression->SetChangementPageEnAttente(1); }

void CImprimeEtiquette::ChangePage() {
  SautPageSimple();
  m_nDrapeaux |= IMPR_PREMIERERANGEE;
}

void CImprimeEtiquette::__DebutePage() {
  // The full height must be restored first, since the page block is then placed on an empty page.
  m_pclBigImpression->SetHauteurRestante(m_pclBigImpression->dHauteurUtile(nullptr));
  m_pclBigImpression->bPlaceBlocPage();
}

// Carries out a requested page change, if there is one. nColonne is the cell to resume from: 1
// when the label in hand is about to take the first cell, 0 when it is already printed and the
// next bCelluleSuivante will move to 1.
void CImprimeEtiquette::__ChangementPageEnAttente(int32_t nColonne) {
  CBigImpression& clDriver = *m_pclBigImpression;
  if (!clDriver.bChangementPageEnAttente()) return;
  // Cleared before the change, so one request gives one page.
  clDriver.SetChangementPageEnAttente(0);
  ChangePage();
  m_nColonneEtiquette = nColonne;
  m_nDrapeaux |= IMPR_PREMIERERANGEE;
  clDriver.SetHauteurRestante(clDriver.dHauteurUtile(nullptr));
  if (m_pclImpression != nullptr) m_pclImpression->SetPositionYEtat(0.0);
  clDriver.bPlaceBlocPage();
}

// Returns TRUE even when the run is cancelled; stopping is left to the cancel state.
BOOL CImprimeEtiquette::bImprimeEnregistrement(BOOL /*bPremier*/) {
  if (!bAnnule()) PlaceEtiquette();
  return TRUE;
}

void CImprimeEtiquette::PlaceEtiquette() {
  CBigImpression& clDriver = *m_pclBigImpression;
  // The cell is taken before the label is generated, so a hidden label still uses it up.
  const BOOL bFinRangee = bCelluleSuivante();
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement = pclGenereBlocParType(eBLOC_CORPS, &pclUtilise);
  // Generating the label may have asked for a new page, which must come before the label is
  // placed.
  __ChangementPageEnAttente(1);
  if (pclElement == nullptr) {
    // a hidden label leaves its cell empty
    CumuleCalculsBlocNonImprime(pclUtilise);
  } else {
    // Height is checked at the first cell only: the rest of the row stands at the same level and
    // fits if that one does.
    if (m_nColonneEtiquette == 1 && !clDriver.bGetModeImbrique() &&
        !clDriver.bHauteurDisponible(pclElement->dGetHauteur(), pclElement->nGetType(), 1)) {
      EnvoieBlocsEnAttente(TRUE);
      m_nDrapeaux |= IMPR_PREMIERERANGEE;
      __DebutePage();
    }
    DeplaceVersColonne(pclElement, m_nColonneEtiquette - 1);
    CumuleCalculsBlocImprime(pclUtilise, pclElement);
    EnvoieBloc(pclElement, pclUtilise, bFinRangee);
    pclElement->Release();
  }
  if (pclUtilise != nullptr) TermineBloc(pclUtilise);
  // Hidden labels are counted too.
  ++m_nNbImprimes;
  if (bAnnule()) return;
  ExecuteTraitementApres(pclUtilise);
  if (bTraiteArret(FALSE)) return;
  CompleteAvecCorps();
  __ChangementPageEnAttente(0);
}

// Sends blank elements of the label's size down the same path as real labels, so the cells already
// used on a started sheet are passed with the right row changes and gaps.
void CImprimeEtiquette::SauteEtiquettes() {
  CBlocExe* pclCorps = m_pclEtat->pclGetBlocParType(eBLOC_CORPS);
  if (pclCorps == nullptr) return;
  for (int i = 0; i < m_pclEtat->nEtiquettesASauter && !bAnnule(); ++i) {
    const BOOL bFinRangee = bCelluleSuivante();
    CPrnBlocDeriv* pclVide = CPrnBlocDeriv::pclCree(pclCorps->pszGetNom(), nullptr);
    const auto& rBloc = pclCorps->rectGet();
    // CRectBloc is filled in the order top, bottom, left, right.
    const CRectBloc r{rBloc.dHaut, rBloc.dBas, rBloc.dGauche, rBloc.dDroite};
    pclVide->SetRect(&r);
    pclVide->SetType(eBLOC_CORPS);
    DeplaceVersColonne(pclVide, m_nColonneEtiquette - 1);
    EnvoieBloc(pclVide, pclCorps, bFinRangee);
    pclVide->Release();
  }
}

// Generates the body again for the current record and prints it in the next cell. FALSE tells the
// caller to stop, either because no label was generated or because the run was cancelled; the
// element is released on each path.
BOOL CImprimeEtiquette::__bRepeteEtiquette(CBlocExe* pclCorps) {
  IPrnElement* pclElement = pclGenereBloc(pclCorps, -1);
  if (pclElement == nullptr) return FALSE;
  const BOOL bFinRangee = bCelluleSuivante();
  DeplaceVersColonne(pclElement, m_nColonneEtiquette - 1);
  EnvoieBloc(pclElement, pclCorps, bFinRangee);
  TermineBloc(pclCorps);
  if (bAnnule()) {
    pclElement->Release();
    return FALSE;
  }
  ExecuteTraitementApres(pclCorps);
  pclElement->Release();
  return !bAnnule();
}

// Adds the further labels of the current record: a fixed number of copies, or as many as the page
// holds. With two copies or more, the page is not filled as well.
void CImprimeEtiquette::CompleteAvecCorps() {
  CBigImpression& clDriver = *m_pclBigImpression;
  if (clDriver.bHauteurIllimitee()) return;
  CBlocExe* pclCorps = m_pclEtat->pclGetBlocParType(eBLOC_CORPS);
  if (pclCorps == nullptr) return;
  const int nCopies = m_pclEtat->nNbExemplairesEtiquette;
  if (nCopies >= 2) {
    // Starts at 2 because PlaceEtiquette has printed the first: three copies mean two repeats.
    for (int i = 2; i <= nCopies; ++i)
      if (!__bRepeteEtiquette(pclCorps)) return;
    return;
  }
  if (pclCorps->m_bCompleteAvecCorps == 0) return;
  const auto& r = pclCorps->rectGet();
  const double h = r.dBas - r.dHaut;
  // a label without height would fill the page for ever
  if (h <= 0.0) return;
  for (;;) {
    // Height matters only when a new row would begin, so a row already started is completed.
    if (bRangeePleine() && !clDriver.bHauteurDisponible(h, pclCorps->nGetTypeElementCode(), 1)) return;
    if (bAnnule() || bTraiteErreurImpression()) return;
    if (!__bRepeteEtiquette(pclCorps)) return;
  }
}

CImprimeEtiquette55::CImprimeEtiquette55(CBigImpression* pclDriver, IComposanteImpression* pclComposante,
                                         CEtatExe* pclEtat, IImpression* pclImpression, IRQContexte* pclContexteRQ,
                                         const CAny* pclParametres)
    : CImprimeEtiquette(pclDriver, pclComposante, pclEtat, pclImpression, pclContexteRQ, pclParametres) {
  // The very first row must be placed without the vertical gap.
  m_nDrapeaux |= IMPR_PREMIERERANGEE;
}

void CImprimeEtiquette55::ImprimeBlocParType(int nType) {
  if (bAnnule()) return;
  CBigImpression& clDriver = *m_pclBigImpression;
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement = pclGenereBlocParType(nType, &pclUtilise);
  if (pclElement == nullptr) {
    CumuleCalculsBlocNonImprime(pclUtilise);
  } else {
    // The cell is taken after the block is generated, so here, unlike in PlaceEtiquette, a hidden
    // block leaves no empty cell.
    const BOOL bFinRangee = bCelluleSuivante();
    if (m_nColonneEtiquette == 1 && !clDriver.bHauteurDisponible(pclElement->dGetHauteur(), pclElement->nGetType(), 1))
      EnvoieBlocsEnAttente(TRUE);
    DeplaceVersColonne(pclElement, m_nColonneEtiquette - 1);
    // Whatever its kind, the block is sent as a body block, so EnvoieBloc applies the rule of no
    // page break after the last record and does not feed the graphs.
    pclElement->SetType(eBLOC_CORPS);
    EnvoieBloc(pclElement, pclUtilise, bFinRangee);
    pclElement->Release();
  }
  if (pclUtilise != nullptr && !bAnnule()) {
    TermineBloc(pclUtilise);
    ExecuteTraitementApres(pclUtilise);
  }
}
