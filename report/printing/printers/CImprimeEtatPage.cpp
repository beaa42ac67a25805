// When the pending blocks become a page, and what fills a page besides the record blocks: the
// page top, the body repeated to the bottom of the page, the body complement and the page break
// asked by the report's code, and a block printed by name.
#include "foundation/errors/CXError.h"
#include "outputs/elements/CRectBloc.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/CImprimeFiche.h"
#include "report/printing/printers/CImprimeTableau.h"
#include "report/printing/printers/ETAT.h"

namespace {

// Covers A to Z and the Latin-1 capitals, which stand 0x20 below their small letters: 0xC9 becomes
// 0xE9. 0xD7 is the multiplication sign and would turn into the division sign, so it is excluded.
// Other characters compare as they are.
WCHAR cMinuscule(WCHAR c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<WCHAR>(c + 0x20);
  return c;
}

// Names compared with letter case ignored (accents count).
bool bEgalCasseIgnoree(const WCHAR* a, const WCHAR* b) {
  // With a null on either side the pointers themselves are compared, so null equals just null.
  if (a == nullptr || b == nullptr) return a == b;
  for (; *a != 0 && *b != 0; ++a, ++b)
    if (cMinuscule(*a) != cMinuscule(*b)) return false;
  // The loop stops at the end of the shorter name; both must end there, so "AB" differs from
  // "ABC".
  return *a == *b;
}

double dHauteurBloc(const CBlocExe* pclBloc) { return pclBloc->rectGet().dBas - pclBloc->rectGet().dHaut; }

}  // namespace

// --- sending the pending blocks ----------------------------------------------------------------------

void CImprimeEtat::EnvoieBlocsEnAttente(BOOL bAvecHaut) { EnvoiePage(1, 0, bAvecHaut); }

// The flag set after sending tells SautDePage that the page has already ended.
void CImprimeEtat::EnvoieBlocsEnAttenteFinPage() {
  EnvoiePage(1, 1, 1);
  m_pclBigImpression->SetChangementPageEnAttente(1);
}

// After sending, moves on to the next column, or the next page after the last one. When the print
// target cannot move on, the column number and the remaining height are left as they were.
void CImprimeEtat::EnvoieBlocsEnAttenteColonne() {
  EnvoiePage(1, 1, 1);
  if (m_pclImpression == nullptr) return;
  m_pclImpression->SetNbColonnes(m_pclEtat->nNbColonnes);
  if (!m_pclImpression->bColonneOuPageSuivante()) return;
  // Columns count from 1 and wrap round: with 3 columns, 2 leads to 3 and 3 leads back to 1.
  m_nColonne = m_nColonne + 1 > m_pclEtat->nNbColonnes ? 1 : m_nColonne + 1;
  m_pclBigImpression->SetHauteurRestante(m_pclBigImpression->dHauteurBlocsPage());
}

// With frozen geometry and no nesting, nothing is sent from here; the page tags are just finalised
// when bRestantsPourCettePage says so. Otherwise pages are sent until no block is waiting or the
// print is cancelled.
void CImprimeEtat::EnvoieBlocsRestants() {
  if (m_pclBigImpression == nullptr || bAbandonneApresDernierePage()) return;
  CBigImpression& clDriver = *m_pclBigImpression;
  if (m_pclEtat != nullptr && m_pclEtat->bGeometrieFigee && !clDriver.bGetModeImbrique()) {
    if (bRestantsPourCettePage()) FinaliseBalisesPages();
    return;
  }
  while (clDriver.nGetNbElementsEnAttente() > 0 && !bAnnule()) {
    EnvoiePage(0, 1, 1);
    // A nested report is sent once and no more, as its blocks are collected for a field and not
    // cut into pages.
    if (clDriver.bGetModeImbrique()) break;
  }
}

// True at once while no page top has been generated or done. Otherwise the answer depends on the
// printer just below the last one in the driver's list, and it is false when there is none.
bool CImprimeEtat::bRestantsPourCettePage() const {
  const CBigImpression& clDriver = *m_pclBigImpression;
  if (clDriver.nGetGenerationHaut() == 0 && !clDriver.bHautDePageFait()) return true;
  const int n = clDriver.nGetNbImprimeurs();
  CImprimeEtat* pclDessous = n > 1 ? clDriver.pclGetImprimeur(n - 2) : nullptr;
  const CEtatExe* pclAutre = pclDessous != nullptr ? pclDessous->pclGetEtat() : nullptr;
  if (pclAutre == nullptr) return false;
  // a report on another paper cannot share the page
  return pclAutre->nFormatPapier != m_pclEtat->nFormatPapier ||
         (!clDriver.bGetReserveBasInterrupteur() && !clDriver.bHautDePageFait()) ||
         m_pclEtat->pclGetBlocParType(eBLOC_COMPLEMENTCORPS) != nullptr;
}

// Takes one of three ways: send the pending blocks if the page is untouched, let the driver place
// the page blocks, or generate the page top here and send it.
void CImprimeEtat::ImprimeHautDePage(BOOL bParPilote) {
  if (m_pclBigImpression == nullptr) return;
  CBigImpression& clDriver = *m_pclBigImpression;
  const BOOL bInterrupteur = clDriver.bGetReserveBasInterrupteur();
  if (!bInterrupteur && clDriver.nGetNbElementsEnAttente() > 0 &&
      clDriver.dGetHauteurRestante() == clDriver.dHauteurUtile(nullptr)) {
    // nothing used on the page yet: the pending blocks go first, on their own page
    EnvoiePage(1, 0, 1);
    return;
  }
  if (bInterrupteur || bParPilote) {
    if (!bAnnule()) clDriver.bPlaceBlocPage();
    return;
  }
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclElement =
      bAnnule() ? nullptr : pclGenereBlocOuRemplacant(m_pclEtat->pclGetBlocParType(eBLOC_HAUTDEPAGE), &pclUtilise);
  if (pclElement == nullptr) {
    CumuleCalculsBlocNonImprime(pclUtilise);
  } else {
    // Raised just around the sending, so the driver treats this one block, and none after it, as
    // placed by the printer.
    clDriver.SetImprimeurPlaceHaut(1);
    EnvoieBloc(pclElement, pclUtilise, 1);
    clDriver.SetImprimeurPlaceHaut(0);
    pclElement->Release();
  }
  // The closing steps also run when the block gave no element, but not after a cancellation, which
  // sending the block may itself have caused.
  if (!bAnnule() && pclUtilise != nullptr) {
    TermineBloc(pclUtilise);
    ExecuteTraitementApres(pclUtilise);
  }
}

// --- filling the page --------------------------------------------------------------------------------

void CImprimeEtat::CompleteAvecCorps() {
  // Repeats the body block until the next copy no longer fits. With 30 left and copies of 12, two
  // are sent; the third is generated, found too high and dropped. Unlimited height is ruled out
  // first, because the page would never fill up.
  if (m_pclBigImpression == nullptr || m_pclBigImpression->bHauteurIllimitee()) return;
  CBlocExe* pclCorps = m_pclEtat->pclGetBlocParType(eBLOC_CORPS);
  if (pclCorps == nullptr || pclCorps->m_bCompleteAvecCorps == 0) return;
  CBlocExe* pclBloc = pclCorps;
  if (pclCorps->pclGetRemplacant() != nullptr) {
    pclBloc = pclCorps->pclGetRemplacant();
    // The replacement takes the body's type, so the height test below and the blocks generated
    // from it treat it as body.
    pclBloc->SetTypeElementCode(eBLOC_CORPS);
  }
  // a block without height would fit for ever
  if (dHauteurBloc(pclBloc) <= 0.0) return;
  if (!m_pclBigImpression->bHauteurDisponible(dHauteurBloc(pclBloc), pclBloc->nGetTypeElementCode(), 1)) return;
  for (IPrnElement* pclElement = pclGenereBloc(pclBloc, -1); pclElement != nullptr;
       pclElement = pclGenereBloc(pclBloc, -1)) {
    if (bTraiteErreurImpression()) {
      pclElement->Release();
      return;
    }
    const double h = pclElement->dGetHauteur();
    // Tested again on the generated height, which can differ from the designed one checked before
    // the loop. A copy without height counts as not fitting, which keeps the loop from running on.
    const BOOL bTient = h > 0.0 && m_pclBigImpression->bHauteurDisponible(h, pclElement->nGetType(), 1);
    if (bTient) {
      EnvoieBloc(pclElement, pclBloc, 1);
      TermineBloc(pclBloc);
    }
    if (bAnnule()) {
      pclElement->Release();
      return;
    }
    // Runs for the copy that did not fit as well, since that copy was generated; TermineBloc is
    // kept for copies really sent.
    ExecuteTraitementApres(pclBloc);
    pclElement->Release();
    if (!bTient) return;
  }
}

// Finds the last body block waiting, then goes on over the eBLOC_5 blocks right after it whose
// word is 4. For header, body, body, marked block, foot it gives 3. Returns -1 when no body is
// waiting.
int CImprimeEtat::nPositionComplement() {
  CBigImpression& clDriver = *m_pclBigImpression;
  const int n = clDriver.nGetNbElementsEnAttente();
  auto Type = [&](int i, int32_t* pnMot) {
    IPrnElement* pcl = clDriver.pclGetElement(i);
    const int nType = pcl->nGetType();
    if (pnMot != nullptr) {
      auto* pclComplement = CComplementBlocDeriv::pclDe(pcl->pclGetComplement());
      *pnMot = pclComplement != nullptr ? pclComplement->m_nMotImprimeur : 0;
    }
    pcl->Release();
    return nType;
  };
  int nPosition = -1;
  for (int i = 0; i < n; ++i)
    if (Type(i, nullptr) == eBLOC_CORPS) nPosition = i;
  if (nPosition < 0) return -1;
  for (int i = nPosition + 1; i < n; ++i) {
    int32_t nMot = 0;
    // The word is written by MarqueTraitementCourant on blocks printed by name; a block without
    // the complement reads as 0 and ends the run.
    if (Type(i, &nMot) != eBLOC_5 || nMot != 4) break;
    nPosition = i;
  }
  return nPosition;
}

// Returns the index where the complement goes, or -1 for no complement. Placement at the end gives
// the number of waiting blocks, which ComplementeCorps takes as an append.
int CImprimeEtat::nPositionInsertionComplement() {
  const int nIndice = nPositionComplement();
  const bool bCorpsReporte = (m_nDrapeaux & IMPR_CORPSREPORTE) != 0;
  const uint32_t nOptions = nOptionsEtat();
  const bool bToujours = (nOptions & OPTION_COMPLEMENT_TOUJOURS) != 0;
  if ((nOptions & OPTION_COMPLEMENT_A_LA_FIN) != 0) {
    if (!bToujours && nIndice == -1 && !bCorpsReporte) return -1;
    return m_pclBigImpression->nGetNbElementsEnAttente();
  }
  // A last position of 3 gives 4. When the body was carried over and none is waiting, -1 + 1 gives
  // 0, so the complement goes in front.
  if (nIndice != -1 || bCorpsReporte) return nIndice + 1;
  return bToujours ? 0 : -1;
}

// Gives the complement all the height left and puts it among the waiting blocks without sending
// them. The processing after the block runs even if the block produced no element.
void CImprimeEtat::ComplementeCorps() {
  CBigImpression& clDriver = *m_pclBigImpression;
  const int p = nPositionInsertionComplement();
  if (p < 0) return;
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclComplement = pclGenereComplementCorps(&pclUtilise, clDriver.dGetHauteurRestante());
  if (pclComplement != nullptr) {
    if (p < clDriver.nGetNbElementsEnAttente())
      clDriver.InsereElementEnAttente(pclComplement, p);
    else
      clDriver.AjouteElementEnAttente(pclComplement);
  }
  if (pclUtilise != nullptr) ExecuteTraitementApres(pclUtilise);
  if (pclComplement != nullptr) {
    // the caller sends the page next
    clDriver.SetHauteurRestante(clDriver.dHauteurUtile(nullptr));
    pclComplement->Release();
  }
}

// Builds the complement from its own block or, failing that, from the frames of the body's fields,
// then stretches it to dHauteur. The caller must release the element returned.
IPrnElement* CImprimeEtat::pclGenereComplementCorps(CBlocExe** ppUtilise, double dHauteur) {
  if (ppUtilise != nullptr) *ppUtilise = nullptr;
  if (m_pclBigImpression->bHauteurIllimitee()) return nullptr;
  CBlocExe* pclBloc = m_pclEtat->pclGetBlocParType(eBLOC_COMPLEMENTCORPS);
  if (pclBloc != nullptr && pclBloc->pclGetRemplacant() != nullptr) pclBloc = pclBloc->pclGetRemplacant();
  // Filled in before generation, so the caller can run the block's processing even when nothing
  // comes out. It stays null when the body's frames are used, and no processing follows then.
  if (ppUtilise != nullptr) *ppUtilise = pclBloc;
  IPrnElement* pclResultat = nullptr;
  if (pclBloc != nullptr) {
    pclResultat = pclGenereBloc(pclBloc, -1);
    if (pclResultat == nullptr) {
      CumuleCalculsBlocNonImprime(pclBloc);
      return nullptr;
    }
    CumuleCalculsBlocImprime(pclBloc, pclResultat);
  } else {
    // the frames of the body's fields, run down the rest of the page
    CBlocExe* pclCorps = m_pclEtat->pclGetBlocParType(eBLOC_CORPS);
    // Frames are drawn only if the body block asks for them; without that option the rest of the
    // page stays empty.
    if (pclCorps == nullptr || pclCorps->m_bComplementCadre == 0) return nullptr;
    CPrnBlocDeriv* pclPrn = CPrnBlocDeriv::pclCree(u"CC", nullptr);
    pclPrn->InitDepuisBlocExe(pclCorps);
    for (int i = 0; i < pclCorps->nGetNbChamps(); ++i) {
      CChampExe* pclChamp = pclCorps->pclGetChamp(i);
      if (pclChamp->bEstVisible() == 0) continue;
      CPrnChampDeriv* pclCadre = m_pclBigImpression->pclGetComplementChampDeriv(
          u"", m_pclEtat->dMargeInterneHorizontale, m_pclEtat->dMargeInterneVerticale);
      if (pclCadre == nullptr) continue;
      pclCadre->InitCadreDepuisChamp(pclChamp, (m_nDrapeaux & IMPR_PARITE) != 0);
      const STRectElement& r = pclChamp->rectGet();
      const CRectBloc rect{r.dHaut, r.dBas, r.dGauche, r.dDroite};
      pclCadre->SetRect(&rect);
      pclPrn->AjouteElement(pclCadre);
    }
    const STRectElement& r = pclCorps->rectGet();
    const CRectBloc rect{r.dHaut, r.dBas, r.dGauche, r.dDroite};
    pclPrn->SetRect(&rect);
    pclResultat = pclPrn;
  }
  // Keeps bit 0x200000 if it was set, clears the others and sets the two lowest: 0x200010 becomes
  // 0x200003.
  pclResultat->SetParametreB((pclResultat->nGetParametreB() & 0x200000) | 3);
  CRectBloc r;
  pclResultat->GetRect(&r);
  r.dHaut = 0.0;
  r.dBas = dHauteur;
  pclResultat->SetRect(&r);
  // Children are placed relative to their block, so 0 to dHauteur makes each of them run its whole
  // height. The vertical positions designed for the fields are lost; left and right are kept.
  if (CTabPrnElements* ptab = pclResultat->pclGetListeElementsSiExiste()) {
    for (int i = 0; i < ptab->nGetNombre(); ++i) {
      CRectBloc rEnfant;
      (*ptab)[i]->GetRect(&rEnfant);
      rEnfant.dHaut = 0.0;
      rEnfant.dBas = dHauteur;
      (*ptab)[i]->SetRect(&rEnfant);
    }
  }
  return pclResultat;
}

// A height of -1 means the rest of the page, which is then sent; another height just adds the
// complement to the waiting blocks. Unlike ComplementeCorps, it demands a real complement block
// and does not fall back on the body's frames.
void CImprimeEtat::InsereComplement(double dHauteur) {
  CBigImpression& clDriver = *m_pclBigImpression;
  if (m_pclEtat->pclGetBlocParType(eBLOC_COMPLEMENTCORPS) == nullptr) {
    if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, ERR_SANS_COMPLEMENT);
    return;
  }
  const double dReste = clDriver.dGetHauteurRestante();
  const bool bResteDePage = dHauteur == -1.0;
  if (!bResteDePage && ETAT_bHauteurDepasse(dHauteur, dReste) && !clDriver.bHauteurIllimitee()) {
    if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, ERR_COMPLEMENT_TROP_HAUT);
    return;
  }
  const double h = bResteDePage ? dReste : dHauteur;
  CBlocExe* pclUtilise = nullptr;
  IPrnElement* pclComplement = pclGenereComplementCorps(&pclUtilise, h);
  if (pclComplement != nullptr) clDriver.AjouteElementEnAttente(pclComplement);
  if (pclUtilise != nullptr) ExecuteTraitementApres(pclUtilise);
  // The page has been filled, so the remaining height returns to a full page before the waiting
  // blocks go out.
  if (bResteDePage && pclComplement != nullptr) {
    clDriver.SetHauteurRestante(clDriver.dHauteurUtile(nullptr));
    EnvoiePage(1, 0, 1);
  } else {
    // Counted from the height read at the start: 100 left and a complement of 30 leave 70.
    clDriver.SetHauteurRestante(dReste - h);
  }
  if (pclComplement != nullptr) pclComplement->Release();
}

// With -1 the break is unconditional; another height breaks only if it exceeds what is left: with
// 40 left, 50 breaks and 30 does not. Under unlimited height only -1 can break.
void CImprimeEtat::SautDePage(double dHauteur) {
  if (m_pclBigImpression == nullptr || bAnnule()) return;
  CBigImpression& clDriver = *m_pclBigImpression;
  if (dHauteur != -1.0 &&
      (clDriver.bHauteurIllimitee() || !ETAT_bHauteurDepasse(dHauteur, clDriver.dGetHauteurRestante())))
    return;
  // a page already ended waits for its change: breaking again would leave an empty page
  if (clDriver.bChangementPageEnAttente()) return;
  // the body-complement printers fill the rest of the page with the complement first
  EnvoieBlocsEnAttente(1);
}

// --- a block printed by name -------------------------------------------------------------------------

BOOL CImprimeEtat::bImprimeBlocParNom(const WCHAR* pszNom) {
  // Returns FALSE for a refused call or an unknown name, both of which stop the driver with an
  // error. A known block that yields no element still returns TRUE, after its calculations have
  // been counted.
  if (m_pclEtat == nullptr || m_pclBigImpression == nullptr) return FALSE;
  CBigImpression& clDriver = *m_pclBigImpression;
  // Refused while a page top or foot is being generated.
  if ((m_nDrapeaux & (IMPR_GENEREHAUTPAGE | IMPR_GENEREBASPAGE)) != 0) {
    if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, ERR_BLOC_PENDANT_PAGE, pszNom);
    clDriver.TermineSurEchec();
    return FALSE;
  }
  LieChampsSource();
  CBlocExe* pclBloc = nullptr;
  // The search stops at the first match, so with duplicate names the earlier block is printed.
  for (int i = 0; i < m_pclEtat->nGetNbBlocs() && pclBloc == nullptr; ++i)
    if (bEgalCasseIgnoree(m_pclEtat->pclGetBloc(i)->pszGetNom(), pszNom)) pclBloc = m_pclEtat->pclGetBloc(i);
  if (pclBloc == nullptr) {
    if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, ERR_BLOC_INCONNU, pszNom);
    clDriver.TermineSurEchec();
    return FALSE;
  }
  IPrnElement* pclElement = pclGenereBloc(pclBloc, -1);
  if (pclElement == nullptr) {
    CumuleCalculsBlocNonImprime(pclBloc);
  } else {
    // Together with the word set next, this type lets nPositionComplement recognise the block and
    // keep it with the body it follows.
    pclElement->SetType(eBLOC_5);
    MarqueTraitementCourant(pclElement);
    // The page blocks must be placed before the first block of a page, or this one would take
    // their room.
    if (!clDriver.bHautDePageFait() && !clDriver.bPagePreparee()) clDriver.bPlaceBlocPage();
    EnvoieBloc(pclElement, pclBloc, 1);
  }
  TermineBloc(pclBloc);
  if (!bAnnule()) ExecuteTraitementApres(pclBloc);
  if (pclElement != nullptr) pclElement->Release();
  return TRUE;
}

// Notes in the element which process printed it. Only the low 16 bits are kept, so 0x50004 is
// stored as 4, the value nPositionComplement looks for. Without a derived complement or an
// execution context the element stays unmarked.
void CImprimeEtat::MarqueTraitementCourant(IPrnElement* pclElement) {
  auto* pclComplement = CComplementBlocDeriv::pclDe(pclElement->pclGetComplement());
  IContexteExecutionEtat* pclContexte = CObjetAPCodeETA::pclGetContexteExecution(m_pclEtat);
  if (pclComplement == nullptr || pclContexte == nullptr) return;
  // the process as its number past 0x50000, as the report's code contexts count them
  pclComplement->m_nMotImprimeur = static_cast<int32_t>(pclContexte->nGetTraitementCourant() & 0xFFFF);
}

// --- the body-complement printers ----------------------------------------------------------------------

void CImprimeFicheComplCorps::EnvoieBlocsEnAttente(BOOL /*bAvecHaut*/) {
  // The complement has to join the waiting blocks before they are sent, otherwise it would fall on
  // the next page. The argument is ignored and the page goes out with 1 in its place.
  ComplementeCorps();
  EnvoiePage(1, 0, 1);
}

// Sets the pending page change like the base method, so a break requested afterwards does not
// produce another page.
void CImprimeFicheComplCorps::EnvoieBlocsEnAttenteFinPage() {
  ComplementeCorps();
  EnvoiePage(1, 1, 1);
  m_pclBigImpression->SetChangementPageEnAttente(1);
}

// Same order as for the form printer: SautDePage reaches this method too, so a break from the
// report's code fills the table's page first.
void CImprimeTableauComplCorps::EnvoieBlocsEnAttente(BOOL /*bAvecHaut*/) {
  ComplementeCorps();
  EnvoiePage(1, 0, 1);
}

// The complement uses the height left on the ending page, so it must be worked out before the page
// is sent and the change is flagged.
void CImprimeTableauComplCorps::EnvoieBlocsEnAttenteFinPage() {
  ComplementeCorps();
  EnvoiePage(1, 1, 1);
  m_pclBigImpression->SetChangementPageEnAttente(1);
}
