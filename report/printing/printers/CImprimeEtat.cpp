// Construction and end of a report printer, its services for the print driver, the report
// component and the report's properties, and the page blocks it makes for the driver.
#include "report/printing/printers/CImprimeEtat.h"

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "outputs/elements/CRectBloc.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/vm/api/IVM.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/IComposanteImpression.h"
#include "report/printing/printers/CEtatSource.h"
#include "report/printing/printers/CEvtPostGenereHautDePageHandlerImageFond.h"
#include "report/printing/printers/CVisiteurLibereImpression.h"
#include "report/printing/printers/ETAT.h"
#include "report/sources/framework/ISourceEtat.h"
#include "report/sources/framework/SRC.h"
#include "report/sources/query/CSourceReq.h"

CImprimeEtat::CImprimeEtat(CBigImpression* pclDriver, IComposanteImpression* pclComposante, CEtatExe* pclEtat,
                           IImpression* pclImpression, IRQContexte* pclContexteRQ, const CAny* pclParametres)
    : m_pclEtat(pclEtat),
      m_pclImpression(pclImpression),
      m_pclComposante(pclComposante),
      m_pclBigImpression(pclDriver),
      m_bEtatReference(true) {
  // Counts a hold of its own; a caller that created the report, as the chained printer does, still
  // has its first reference to release.
  if (m_pclEtat != nullptr) m_pclEtat->AddRef();
  // Must come before the source, which receives it, and after m_pclEtat is set, since it answers
  // through that report.
  m_pclEtatSource = new CEtatSource(this);
  if (m_pclEtat != nullptr) m_pclSource = SRC_pclCreeSourcePourEtat(m_pclEtatSource, pclContexteRQ, pclParametres);
}

CImprimeEtat::~CImprimeEtat() {
  // TermineImpression nulls the source and the report as it lets go of them, so running it here
  // after an explicit call releases neither twice.
  if (m_bEtatReference) CImprimeEtat::TermineImpression();
  __LibereGestionnaireImageFond();
  LibereChampsRetenus();
  // Deleted last: closing the source may still ask it something.
  delete m_pclEtatSource;
}

void CImprimeEtat::TermineImpression() {
  // The end runs in a fixed order: deferred texts while everything still exists, then the source,
  // which reads the report, then the run's lists, the bound object, the context, and the report
  // itself.
  FormateTextesDifferes();
  __LibereGestionnaireImageFond();
  if (m_pclSource != nullptr) {
    m_pclSource->Ferme();
    m_pclSource->Release();
    m_pclSource = nullptr;
  }
  if (m_pclEtat != nullptr && m_bEtatReference) {
    // blocks and fields leave the run's lists before the report may go
    CVisiteurLibereImpression clVisiteur(false);
    m_pclEtat->nAccepteVisiteur(&clVisiteur, 0);
  }
  LibereChampsRetenus();
  // Needs both the report and its VM, so it must stay ahead of LibereVM and the release below.
  RendObjetLie();
  if (m_pclEtat != nullptr && m_bEtatReference) {
    // the run's context goes before the report: its owner object is the report's facade
    m_pclEtat->LibereVM();
    // Cleared only if it still points here, since the report may have been given to another
    // printer meanwhile.
    if (m_pclEtat->pclImprimeur == this) m_pclEtat->pclImprimeur = nullptr;
    m_pclEtat->Release();
    m_pclEtat = nullptr;
  }
}

// The report's code had the bound object for the print: the host takes it back, except in a
// print the report manager started again, whose calling code still has it.
void CImprimeEtat::RendObjetLie() {
  if (m_pclEtat == nullptr || !m_bEtatReference || m_pclEtat->pclGetObjetLie() == nullptr) return;
  // The report's reference passes to this method, so the Release at the end is due whether or not
  // the host takes the object back.
  IAddRefRelease* pclObjet = m_pclEtat->pclPrendObjetLie();
  IVM* pclMachine = pclVM();
  const bool bReimpression = m_pclBigImpression != nullptr && m_pclBigImpression->nGetNbReimpressions() > 0;
  if (pclMachine != nullptr && !bReimpression) pclMachine->RendObjetLie(pclObjet);
  pclObjet->Release();
}

// Lets go of the source and the run's elements but, unlike TermineImpression, keeps the report,
// its context and its bound object. Until RemplaceSource gives a new source, bOuvreSource answers
// FALSE.
void CImprimeEtat::LibereImpression() {
  __LibereGestionnaireImageFond();
  if (m_pclSource != nullptr) {
    m_pclSource->Ferme();
    m_pclSource->Release();
    m_pclSource = nullptr;
  }
  if (m_pclEtat == nullptr) return;
  CVisiteurLibereImpression clVisiteur(true);
  m_pclEtat->nAccepteVisiteur(&clVisiteur, 0);
}

void CImprimeEtat::__LibereGestionnaireImageFond() {
  if (m_pclGestionnaireImageFond == nullptr) return;
  // a page top the driver is still raising holds the handler: it must do nothing any more
  m_pclGestionnaireImageFond->Detache();
  if (m_pclBigImpression != nullptr) m_pclBigImpression->clGetEvtHautDePage().RemoveHandler(m_pclGestionnaireImageFond);
  // Gives up the printer's own reference only; the handler deletes itself when the last holder
  // lets go.
  m_pclGestionnaireImageFond->Release();
  m_pclGestionnaireImageFond = nullptr;
}

void CImprimeEtat::SetRefAppelant(const STRefObjetHote& stReference, STRefObjetHote* pstAncienne, BOOL bAppliquer) {
  // The old reference is copied out before it is overwritten, so the caller can restore it with a
  // second call. Without bAppliquer the new one is only recorded and the report's context object
  // stays as it was.
  if (pstAncienne != nullptr) *pstAncienne = m_stRefAppelant;
  m_stRefAppelant = stReference;
  if (bAppliquer && m_pclEtat != nullptr) m_pclEtat->SetObjetContexte(m_stRefAppelant.pclInterface);
}

void CImprimeEtat::AjusteLargeurRect(CRectBloc& rect) {
  // The right edge follows from the left: a left of 10 and a page width of 190 give 200. Without a
  // driver the rectangle is left alone.
  if (m_pclBigImpression != nullptr) rect.dDroite = rect.dGauche + m_pclBigImpression->dGetLargeurPage();
}

void CImprimeEtat::FinaliseBalisesPages() {
  if (m_pclBigImpression == nullptr) return;
  CBigImpression& clDriver = *m_pclBigImpression;
  if (clDriver.nGetNbElementsEnAttente() == 0) return;
  CTTableauPtr_nRelease<IPrnElement> tab;
  STEnvoiPage st;
  // A result of 2 leaves the driver's remaining height as it is; any other result stores what the
  // sending left over.
  if (__nEnvoieElementsEnAttente(tab, st) != 2) clDriver.SetHauteurRestante(st.dRestante);
}

int CImprimeEtat::__nEnvoieElementsEnAttente(CTTableauPtr_nRelease<IPrnElement>& tab, STEnvoiPage& st) {
  CBigImpression& clDriver = *m_pclBigImpression;
  // The elements are moved into a separate list and the driver's list emptied first, because the
  // sending can put some back to wait. The driver must exist: the method does not test it.
  for (int i = 0; i < clDriver.nGetNbElementsEnAttente(); ++i) tab.Ajoute(clDriver.pclGetElement(i));
  clDriver.VideElementsEnAttente();
  // With five elements, a result of 1 and an index of 2, elements 3 and 4 go back to the driver's
  // waiting list.
  const int n = nEnvoieBlocsPage(tab, &st.bPageFinie, &st.bFinDocument, &st.nIndice, &st.dRestante);
  // the blocks after a numbering restart went to no page: they wait for the next one
  if (n == 1)
    for (int i = st.nIndice + 1; i < tab.nGetNombre(); ++i) clDriver.AjouteElementEnAttente(tab[i]);
  return n;
}

uint32_t CImprimeEtat::nOptionsEtat() const { return m_pclEtat != nullptr ? m_pclEtat->nMotEtat5 : 0; }

CEtatExe* CImprimeEtat::pclEtatGouvernant(bool bCourant) const {
  CBigImpression* pclDriver = m_pclBigImpression;
  if (pclDriver == nullptr) return m_pclEtat;
  // Order of choice: the driver's reference report when the foot-reserve switch is on outside
  // nested mode, then its current report if bCourant asks for it, then this printer's own. A null
  // at one step falls through to the next.
  if (pclDriver->bGetReserveBasInterrupteur() && !pclDriver->bGetModeImbrique()) {
    if (CEtatExe* pcl = pclDriver->pclGetEtatReference()) return pcl;
  }
  if (bCourant) {
    if (CEtatExe* pcl = pclDriver->pclGetEtatCourant()) return pcl;
  }
  return m_pclEtat;
}

void CImprimeEtat::Reinitialise() {
  m_nPageDebutRupture = -1;
  m_nContexteAppelant = 0;
  m_nColonne = 1;
  m_nNbLus = 0;
  m_nNbImprimes = 0;
  m_nMaxEnregistrements = 0;
  // Of the old flags only bit 0 survives. The source is marked as to be opened again and the print
  // starts over in the first column.
  m_nDrapeaux = (m_nDrapeaux & 0x1) | IMPR_SOURCEAOUVRIR | IMPR_PREMIERECOLONNE;
  // the background handler stays registered and held: letting go of it here would lose it
}

// --- small helpers ---------------------------------------------------------------------------------

BOOL CImprimeEtat::bAnnule() const { return m_pclBigImpression == nullptr || m_pclBigImpression->bEstAnnule(); }

CXError* CImprimeEtat::pclErreur() const {
  return m_pclComposante != nullptr ? m_pclComposante->pclGetErreur() : nullptr;
}

IVM* CImprimeEtat::pclVM() const { return m_pclEtat != nullptr ? m_pclEtat->pclGetVM() : nullptr; }

// Turns a pending stop into a cancellation and answers TRUE so the caller can leave. bValeur is
// what the stop mark is left at: FALSE clears it, TRUE keeps it set.
BOOL CImprimeEtat::bTraiteArret(BOOL bValeur) {
  if (m_pclBigImpression == nullptr || !m_pclBigImpression->bEstArrete()) return FALSE;
  m_pclBigImpression->Annule(1);
  m_pclBigImpression->SetArrete(bValeur);
  return TRUE;
}

BOOL CImprimeEtat::bExecuteTraitementObjet(CObjetAPCodeETA* pclObjet, uint32_t nTraitement) {
  CAny clResultat;
  // A process that fails cancels the whole print; the value it returns is not used.
  if (!CObjetAPCodeETA::bExecuteTraitement(pclObjet, pclVM(), nTraitement, pclErreur(), 0, &clResultat, 0)) {
    if (m_pclBigImpression != nullptr) m_pclBigImpression->Annule(1);
    return FALSE;
  }
  return TRUE;
}

// --- the source ------------------------------------------------------------------------------------

void CImprimeEtat::RemplaceSource(ISourceEtat* pclSource) {
  if (m_pclSource != nullptr) {
    m_pclSource->Ferme();
    m_pclSource->Release();
  }
  // The caller's reference is taken over without being counted again; the source is released later
  // by this class.
  m_pclSource = pclSource;
  m_nDrapeaux |= IMPR_SOURCEAOUVRIR;
}

void CImprimeEtat::SetParametresSource(const CAny* pclParametres, int nNombre) {
  if (m_pclSource != nullptr) m_pclSource->SetParametres(pclParametres, nNombre);
}

BOOL CImprimeEtat::bOuvreSource(uintptr_t a, uintptr_t b) {
  if (m_pclSource == nullptr) return FALSE;
  // The source is reset before each opening, with the same two values. The to-be-opened flag is
  // cleared only on success, so after a failure the source still counts as unopened and its
  // settings can still be changed.
  m_pclSource->Reinitialise(a, b);
  if (!m_pclSource->bOuvre(a, b)) return FALSE;
  m_nDrapeaux &= ~IMPR_SOURCEAOUVRIR;
  return TRUE;
}

void CImprimeEtat::FermeSource() {
  // The source is closed but kept, and the flags do not change.
  if (m_pclSource != nullptr) m_pclSource->Ferme();
}

void CImprimeEtat::FinImpressionSource() {
  if (m_pclSource != nullptr) m_pclSource->vFinImpression();
}

// --- the report's questions --------------------------------------------------------------------

const WCHAR* CImprimeEtat::pszGetNomSource() {
  return m_pclSource != nullptr ? m_pclSource->pszGetNom() : nullptr;
}

BOOL CImprimeEtat::bSetNomSource(const WCHAR* pszNom) {
  // The name can change only until the source is opened. The same rule guards the browsing item,
  // the connection texts and the source replacements below.
  if (m_pclSource == nullptr || !bSourceAOuvrir()) return FALSE;
  m_pclSource->SetNomSource(pszNom);
  return TRUE;
}

const WCHAR* CImprimeEtat::pszGetRubriqueParcours() {
  return m_pclEtat != nullptr ? m_pclEtat->sRubriqueParcours.pszGetTexte() : nullptr;
}

BOOL CImprimeEtat::bSetRubriqueParcours(const WCHAR* pszRubrique) {
  if (m_pclEtat == nullptr || !bSourceAOuvrir()) return FALSE;
  m_pclEtat->sRubriqueParcours.Set(pszRubrique);
  return TRUE;
}

const WCHAR* CImprimeEtat::pszGetConnexionODBC(int i) {
  // Five texts, indexes 0 to 4; any other index gives null here and FALSE in the setter.
  if (m_pclEtat == nullptr || i < 0 || i >= 5) return nullptr;
  return m_pclEtat->tabConnexionODBC[i].pszGetTexte();
}

BOOL CImprimeEtat::bSetConnexionODBC(int i, const WCHAR* pszTexte) {
  if (m_pclEtat == nullptr || i < 0 || i >= 5 || !bSourceAOuvrir()) return FALSE;
  m_pclEtat->tabConnexionODBC[i].Set(pszTexte);
  return TRUE;
}

// A query report's bounds are the first parameter its query was given.
BOOL CImprimeEtat::bGetBorneRequete(CAny* pclValeur) {
  // The cast gives null for no source as well as for another kind of source; the caller's value is
  // then left untouched.
  auto* pclRequete = dynamic_cast<CSourceReq*>(m_pclSource);
  if (pclRequete == nullptr) return FALSE;
  *pclValeur = pclRequete->clGetPremierParametre();
  return TRUE;
}

void CImprimeEtat::SetOptionSourceTable(bool bOption) {
  if (m_pclEtat != nullptr) m_pclEtat->bOptionSourceTable = bOption;
}

BOOL CImprimeEtat::bRemplaceSourceGenre(int nGenre) {
  if (m_pclEtat == nullptr || m_pclEtatSource == nullptr) return FALSE;
  // The new source is made before the old one is dropped, so a kind that cannot be created leaves
  // the printer with the source it had.
  ISourceEtat* pclSource = SRC_pclCreeSource(nGenre, m_pclEtatSource, m_pclEtat->pclGetContexteRQ(), nullptr);
  if (pclSource == nullptr) return FALSE;
  RemplaceSource(pclSource);
  return TRUE;
}

BOOL CImprimeEtat::bRemplaceSourceTable(bool bSelection) {
  if (m_pclEtat == nullptr || !bSourceAOuvrir()) return FALSE;
  // Set before the source is created, since a source reads this option from the report through
  // CEtatSource.
  m_pclEtat->bLignesSelectionnees = bSelection;
  return bRemplaceSourceGenre(eSOURCE_TABLE);
}

BOOL CImprimeEtat::bRemplaceSourceLiee() {
  if (m_pclEtat == nullptr || !bSourceAOuvrir()) return FALSE;
  return bRemplaceSourceGenre(eSOURCE_DATABINDING);
}

BOOL CImprimeEtat::bLieElement(CChampExe* pclChamp) {
  // With no source there is nothing to bind, which counts as success.
  return m_pclSource != nullptr ? m_pclSource->bLieElement(pclChamp) : TRUE;
}

// --- page blocks for the driver ---------------------------------------------------------------------

IPrnElement* CImprimeEtat::pclGenereBloc(int nTypeBloc, CBlocExe** ppBloc) {
  CBlocExe* pclSource = nullptr;
  // A caller that does not want the block may pass null; the local variable then receives it, so
  // the rest can use *ppBloc freely.
  if (ppBloc == nullptr) ppBloc = &pclSource;
  *ppBloc = nullptr;
  // The two flags tell the code run meanwhile which page block is being made. They are cleared
  // before and after, so none survives the generation.
  m_nDrapeaux &= ~(IMPR_GENEREHAUTPAGE | IMPR_GENEREBASPAGE);
  if (nTypeBloc == eBLOC_HAUTDEPAGE) m_nDrapeaux |= IMPR_GENEREHAUTPAGE;
  if (nTypeBloc == eBLOC_BASDEPAGE) m_nDrapeaux |= IMPR_GENEREBASPAGE;
  IPrnElement* pclElement = nullptr;
  if (!bAnnule() && m_pclEtat != nullptr) {
    CBlocExe* pclBloc = m_pclEtat->pclGetBlocParType(nTypeBloc);
    if (pclBloc != nullptr) pclElement = pclGenereBlocOuRemplacant(pclBloc, ppBloc);
  }
  m_nDrapeaux &= ~(IMPR_GENEREHAUTPAGE | IMPR_GENEREBASPAGE);
  // Without a driver there is no page to measure against, so the height check and the calculations
  // below are skipped.
  if (m_pclBigImpression == nullptr) return pclElement;
  if (pclElement != nullptr && nTypeBloc == eBLOC_HAUTDEPAGE && !m_pclBigImpression->bGetModeImbrique()) {
    // The height a page top may take is the page less its foot: 270 with a foot of 20 leaves 250.
    // A top beyond that is an error that stops the print. Nested mode skips the check.
    const double dCorps = m_pclBigImpression->dGetHauteurPage() - m_pclBigImpression->dHauteurBasDePage(nullptr);
    if (ETAT_bHauteurDepasse(pclElement->dGetHauteur(), dCorps)) {
      // An error is reported only if no stop is pending yet, so an earlier cause is not
      // overwritten.
      if (!m_pclBigImpression->bEstArrete() && pclErreur() != nullptr)
        pclErreur()->SetErreur(&gstModuleDef, ERR_HAUT_DE_PAGE_TROP_HAUT, m_pclEtat->sGetNom().pszGetTexte());
      m_pclBigImpression->SetArrete(TRUE);
    }
  }
  // Covers both a page top found too high just above and a stop raised while the block was made.
  // The element is released here because the caller gets null, and nothing is added to the
  // calculations.
  if (pclElement != nullptr && m_pclBigImpression->bEstArrete()) {
    pclElement->Release();
    return nullptr;
  }
  if (pclElement != nullptr && nTypeBloc == eBLOC_HAUTDEPAGE) {
    CImprimeEtat* pclCourant = m_pclBigImpression->pclGetImprimeurCourant();
    if (pclCourant != nullptr && (pclCourant->nGetDrapeaux() & IMPR_CORPSREPORTE) != 0) {
      // The current printer, which may be another one than this, returns an element with its own
      // reference, perhaps the same element. Releasing the old one therefore keeps the count
      // right. A null result counts as a block not printed below.
      IPrnElement* pclFinal = pclCourant->pclFinaliseBlocGenere(pclElement);
      pclElement->Release();
      pclElement = pclFinal;
    }
  }
  // the page top and foot count in the calculations over their fields as any printed block
  if (nTypeBloc == eBLOC_HAUTDEPAGE || nTypeBloc == eBLOC_BASDEPAGE) {
    if (pclElement != nullptr)
      CumuleCalculsBlocImprime(*ppBloc, pclElement);
    else
      CumuleCalculsBlocNonImprime(*ppBloc);
  }
  return pclElement;
}

void CImprimeEtat::FinaliseBloc(int /*nTypeBloc*/, CBlocExe* pclBloc) {
  // Once a stop is pending neither step runs. Otherwise the block is ended before its after-print
  // process is executed.
  if (pclBloc == nullptr || (m_pclBigImpression != nullptr && m_pclBigImpression->bEstArrete())) return;
  TermineBloc(pclBloc);
  ExecuteTraitementApres(pclBloc);
}

IPrnElement* CImprimeEtat::pclFinaliseBlocGenere(IPrnElement* pclElement) {
  // The base version changes nothing but still adds a reference, because the caller releases the
  // element it passed and keeps the one returned.
  if (pclElement != nullptr) pclElement->AddRef();
  return pclElement;
}
