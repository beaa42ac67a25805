// The print job's side of a report run: the layout engine it embeds, the view the engine has of
// the job and of its outputs, and the run's start and the operations that reach the engine.
#include <new>

#include "outputs/base/COutput.h"
#include "outputs/settings/CDriverInfo.h"
#include "outputs/commands/CCmd.h"
#include "foundation/text/TXT.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "outputs/elements/IPrnElement.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "print/job/CXTableauCmdEnAttente.h"

// --- the outputs as the engine measures them --------------------------------------------------

COutput* CPrint::CSortieMoteur::pSortie() {
  // Looked up again on each call, so a change of the job's output is followed at once. The result
  // may be null, which is why each caller tests it and falls back to a neutral value.
  return m_bMesure ? m_pclJob->pGetSortieMesure() : m_pclJob->pGetSortieCourante();
}

int CPrint::CSortieMoteur::nGetType() {
  COutput* pcl = pSortie();
  return pcl != nullptr ? pcl->nGetType() : SORTIE_BASE;
}

double CPrint::CSortieMoteur::dGetHauteurUtile(int nPolice) {
  COutput* pcl = pSortie();
  return pcl != nullptr ? pcl->dGetHauteurUtile(nPolice) : 0.0;
}

double CPrint::CSortieMoteur::dGetLargeurUtile(int nPolice) {
  COutput* pcl = pSortie();
  return pcl != nullptr ? pcl->dGetLargeurUtile(nPolice) : 0.0;
}

void CPrint::CSortieMoteur::vReserve116(int a, int) {
  if (COutput* pcl = pSortie()) pcl->vReserve116(a);
}

double CPrint::CSortieMoteur::nImprimeTexte(int nPolice, const WCHAR* pszTexte, int bVariable, int nLangue,
                                            int nParam1, int* pnCompte, double dLargeur, double dHauteur) {
  COutput* pcl = pSortie();
  return pcl != nullptr ? pcl->dMesureTexteDansLargeur(nPolice, pszTexte, bVariable, dLargeur, dHauteur, nLangue,
                                                       nParam1, pnCompte)
                        : 0.0;
}

double CPrint::CSortieMoteur::dMesureTexteRiche(CContenuHTML* pclContenu, int bVariable, int nPremiere, int* pnLignes,
                                                int nDerniere, double dLargeur, double dHauteur) {
  COutput* pcl = pSortie();
  return pcl != nullptr ? pcl->dMesureTexteRiche(pclContenu, bVariable, nPremiere, dLargeur, dHauteur, pnLignes, nDerniere)
                        : 0.0;
}

// --- the job as the engine sees it --------------------------------------------------------------

BOOL CPrint::CJobMoteur::bEstAnnule() { return m_pclJob->m_bAnnule.load(); }

ISortieMoteur* CPrint::CJobMoteur::pGetSortieMesure() { return &m_pclJob->m_clSortieMesureMoteur; }

// Returns null when memory runs out. The list belongs to the caller until it is given back through
// TransfereListe, which destroys it.
IListeCmdMoteur* CPrint::CJobMoteur::pclNouvelleListe(BOOL bCapture) {
  return new (std::nothrow) CXTableauCmdEnAttente(m_pclJob, bCapture);
}

// Takes ownership: the pointer is dead after the call. The cast holds only for lists made by
// pclNouvelleListe, since the real type is not checked.
void CPrint::CJobMoteur::TransfereListe(IListeCmdMoteur* pclListe) {
  // the list hands its commands over as it goes
  delete static_cast<CXTableauCmdEnAttente*>(pclListe);
}

int CPrint::CJobMoteur::nGetNbCmd() { return m_pclJob->nGetNbCommandes(); }

IPrnElement* CPrint::CJobMoteur::pclGetElementCmd(int nIndex) {
  // The lock spans both the lookup and the AddRef, so the command cannot leave the queue under the
  // lock and take its element with it in between. The caller owns the added reference and must
  // release it.
  CXPrintAutoSynchro verrou(m_pclJob);
  CCmd* pclCmd = m_pclJob->pGetCommande(nIndex);
  IPrnElement* pclElement = pclCmd != nullptr ? pclCmd->pclGetElement(POSITION_ELEMENT) : nullptr;
  if (pclElement != nullptr) pclElement->AddRef();
  return pclElement;
}

BOOL CPrint::CJobMoteur::bCmdEnFile(int nIndex) {
  CXPrintAutoSynchro verrou(m_pclJob);
  return m_pclJob->__pCommande(nIndex) != nullptr;
}

void CPrint::CJobMoteur::SetTotalPagesCmd(int nIndex, int nTotal) {
  CXPrintAutoSynchro verrou(m_pclJob);
  // A total for a command that is no longer in the queue is dropped. The test and the store share
  // one lock, so the answer still holds when the total is written under the command's index.
  if (m_pclJob->__pCommande(nIndex) == nullptr) return;
  m_pclJob->m_tabTotauxPages[nIndex] = nTotal;
}

void CPrint::CJobMoteur::AjouteCmdFinDocument() {
  // Allocated before the lock is taken and before the flag is set: on failure the job is left
  // unchanged, with no end of document announced that no command would carry out.
  auto* pclCmd = new (std::nothrow) CCmd(CMD_FINDOCUMENT);
  if (pclCmd == nullptr) return;
  CXPrintAutoSynchro verrou(m_pclJob);
  m_pclJob->m_bFinDocumentEnFile = TRUE;
  m_pclJob->AppendCmd(pclCmd, TRUE);
}

void CPrint::CJobMoteur::SetExecutionAsynchrone(BOOL b) { m_pclJob->SetExecutionAsynchrone(b); }

void CPrint::CJobMoteur::StartWorker() { m_pclJob->StartWorker(); }

void CPrint::CJobMoteur::RetourDebutPage(int n) { m_pclJob->RetourDebutPage(n); }

// The report manager that makes printed fields and blocks is the host's; without it there is none.
IPrnElement* CPrint::CJobMoteur::pclCreeElement(BOOL bChamp) {
  IManagerEtatExe* pclManager = PRN_pGetManagerEtatExe();
  if (pclManager == nullptr) return nullptr;
  return bChamp ? pclManager->pclCreePrnChamp() : pclManager->pclCreePrnBloc();
}

CXError* CPrint::CJobMoteur::pclGetErreur() { return m_pclJob->pGetErreur(); }

// --- the run ------------------------------------------------------------------------------------

BOOL CPrint::bDebutImpression(const STInfoImpression& stInfo) {
  // The engine gets the run's information before Demarre, and before the document is opened.
  m_clMoteur.SetInfoImpression(stInfo);
  {
    CXPrintAutoSynchro verrou(this);
    // A file name the job already has wins; the report's name only fills an empty one.
    if (m_clNomFichier.nLongueur() == 0 && stInfo.sNom.pGetBuffer() != nullptr) m_clNomFichier = stInfo.sNom.pGetBuffer();
    m_bModeEtat = TRUE;
    // Only the lowest option bit is kept: options 5 give 1, options 4 give 0.
    m_nOptionsInfo = stInfo.nOptions & 1;
  }
  // With an end of document already queued, no document is opened here and the run goes on. If
  // opening fails, the job is aborted and closed before the engine has been started.
  if (!bFinDocumentEnFile() && !bOuvreDocument(FALSE, FALSE)) {
    Abort(FALSE);
    CloseJob();
    return FALSE;
  }
  COutput* pclSortie = pGetSortieCourante();
  m_clMoteur.Demarre(0, &m_clSortieCouranteMoteur, &m_clJobMoteur, stInfo.bNbPages, 0);
  if (pclSortie != nullptr) {
    if (CDriverInfo* pclDriver = pclSortie->pGetDriverInfo()) pclDriver->vMarqueSurfaceModifiee();
  }
  CXPrintAutoSynchro verrou(this);
  m_bArreteApresException.store(FALSE);
  m_bEchec = FALSE;
  m_bMoteurTermine = FALSE;
  // A job cancelled by now loses the name of its produced file, yet the call still returns TRUE; a
  // caller has to look at the cancel state separately.
  if (m_bAnnule.load()) m_clFichierProduit.Vide();
  return TRUE;
}

BOOL CPrint::bImprimeElement(IPrnElement* pclElement, int nOption, double* pdY, double dEcart) {
  if (m_bAnnule.load() || pclElement == nullptr) return FALSE;
  if (!bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return FALSE;
  // While this is set, __CreePolice does not wait for the worker, because a font made during
  // layout comes from inside the job's own processing. It must be cleared as soon as PrintElement
  // returns.
  m_bMoteurOccupe.store(TRUE);
  // with an answer for "did not fit", a block that does not fit moves on instead of being left out
  int bNeTientPas = 0;
  const BOOL bResultat = m_clMoteur.PrintElement(nullptr, pclElement, nOption, dEcart, &bNeTientPas, FALSE, 0);
  m_bMoteurOccupe.store(FALSE);
  const double dRestante = m_clMoteur.dGetHauteurRestante();
  // The caller receives the height still free, not a position. The job's own position is the
  // complement: in a zone of 280 with 100 left, pdY gets 100 and m_dY becomes 180.
  if (pdY != nullptr) *pdY = dRestante;
  CXPrintAutoSynchro verrou(this);
  m_dY = m_dHauteurZone - dRestante;
  return bResultat;
}

void CPrint::SetReserveBasPage(double dHauteur) {
  if (m_bAnnule.load() || !bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return;
  m_clMoteur.SetReserveBasPage(dHauteur);
}

void CPrint::SetHauteurUtileMoteur(double dHauteur) {
  m_clMoteur.SetHauteurUtile(dHauteur);
  COutput* apcl[2] = {pGetSortieCourante(), pGetSortieMesure()};
  for (COutput* pcl : apcl) {
    CDriverInfo* pclDriver = pcl != nullptr ? pcl->pGetDriverInfo() : nullptr;
    if (pclDriver != nullptr) pclDriver->vSetTailleReduite(TRUE);
  }
}

// Cancelled, failed or without an element, the answer is TRUE, so a caller that breaks the page
// when something does not fit asks for no break. Unlike the printing calls, this one does not open
// the document.
BOOL CPrint::bTientDansPage(IPrnElement* pclElement) {
  if (m_bAnnule.load() || bEchecImpression() || pclElement == nullptr) return TRUE;
  return m_clMoteur.bTient(pclElement);
}

BOOL CPrint::bSautPageMoteur() {
  if (m_bAnnule.load()) return TRUE;
  if (!bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return TRUE;
  // The worker has to be idle before the engine changes page. The wait comes after the checks, so
  // a cancelled or failed job returns TRUE without waiting.
  WaitWorkerIdle(0);
  return m_clMoteur.bSautPageMoteur();
}

BOOL CPrint::bColonneOuPageSuivante() {
  if (m_bAnnule.load()) return TRUE;
  if (!bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return TRUE;
  WaitWorkerIdle(0);
  return m_clMoteur.bColonneOuPageSuivanteMoteur();
}

BOOL CPrint::AjouteImageFondCourante(CImageExt* pclImage) { return m_clMoteur.AjouteImageFondCourante(pclImage); }

int CPrint::nAjouteZoneMoteur(void* pObjet) {
  // The object goes to the page numbered by the count of pages started: with three started, page 3
  // is passed.
  return m_clMoteur.AjouteImageFondPage(m_clMoteur.nGetPagesDemarrees(), pObjet);
}

int CPrint::nGetColonneCourante() { return m_clMoteur.nGetColonne(); }

void CPrint::SetNbColonnes(int n) { m_clMoteur.SetNbColonnes(n); }

void CPrint::SetNbPagesEnLargeur(int n) { m_clMoteur.SetNbPagesEnLargeur(n); }

void CPrint::SetPasseMoteur(int n) { m_clMoteur.SetPasse(n); }

void CPrint::RetourDebutPage(BOOL bSautPage) {
  COutput* pclSortie = pGetSortieCourante();
  const BOOL bFlux = pclSortie != nullptr && bEstSortieFlux(pclSortie->nGetType());
  CXPrintAutoSynchro verrou(this);
  m_dX = 0.0;
  // x returns to 0 in all cases, but y and the page index move only for a page break on an output
  // that is not a stream. From index 2, a break gives 3 on a paged output and leaves 2 on a
  // stream.
  if (bSautPage && !bFlux) {
    m_dY = 0.0;
    ++m_nIndicePageCourante;
  }
}

// --- what the running report and the settings see of a run ------------------------------------

int CPrint::nNotificationDestination(int nDestination) {
  // Tested before the switch because of the wide range. Values just outside it, such as 15 or
  // 1001, match nothing and give 0, which NotifieDestination takes as nothing to notify.
  if ((nDestination >= 16 && nDestination <= 1000) || nDestination == 1 || nDestination == 2 || nDestination == 3 ||
      nDestination == 13 || nDestination == 12351)
    return 1;
  switch (nDestination) {
    case -1: case 0: case 14: return 2;
    case 9: return 3;
    case 7: case 8: case 10005: return 4;
    case 12: case 10007: return 5;
    case 10: case 10006: case 12352: return 6;
    case 4: case 5: case 10001: case 10002: return 7;
    case 6: case 10003: return 8;
    case 12354: return 9;
    case 12355: case 12356: case 12357: return 10;
    default: return 0;
  }
}

void CPrint::NotifieDestination() {
  if (!bModeEtat()) return;
  const int nNotification = nNotificationDestination(nGetDestination());
  IManagerEtatExe* pclManager = PRN_pGetManagerEtatExe();
  if (nNotification == 0 || pclManager == nullptr) return;
  IInfoEtatCourant* pclInfo = pclManager->nGetInfoEtatCourant();
  if (pclInfo == nullptr) return;
  using Notification = void (IInfoEtatCourant::*)();
  // Order matters: code n calls entry n - 1. Destination 7 gives code 4, hence apfn[3],
  // NotifieDestination4. A new code in nNotificationDestination needs its entry here, or the index
  // runs past the table.
  static constexpr Notification apfn[] = {
      &IInfoEtatCourant::NotifieDestination1, &IInfoEtatCourant::NotifieDestination2,
      &IInfoEtatCourant::NotifieDestination3, &IInfoEtatCourant::NotifieDestination4,
      &IInfoEtatCourant::NotifieDestination5, &IInfoEtatCourant::NotifieDestination6,
      &IInfoEtatCourant::NotifieDestination7, &IInfoEtatCourant::NotifieDestination8,
      &IInfoEtatCourant::NotifieDestination9, &IInfoEtatCourant::NotifieDestination10};
  (pclInfo->*apfn[nNotification - 1])();
  pclInfo->Release();
}

BOOL CPrint::bReglageParCommande() {
  CXPrintAutoSynchro verrou(this);
  if (!m_clMoteur.bEstDemarre() || m_bExecutionAsynchrone.load()) return FALSE;
  // Slots from the next command to run up to the end may be null, so one that still holds a
  // command is looked for rather than comparing the indices. Failing that, a non-empty waiting
  // list also counts.
  for (int i = m_nIndiceSuivant; i < __nFinCommandes(); ++i) {
    if (__pCommande(i) != nullptr) return TRUE;
  }
  return m_pclListeEnAttente != nullptr && m_pclListeEnAttente->nGetNombre() > 0;
}

COutput* CPrint::pGetSortieReglage(COutput* pclCible) {
  COutput* pclMesure = pGetSortieMesure();
  // Only the current output is ever redirected, and only when a separate measuring output exists;
  // otherwise the target comes back as it was, null included.
  if (pclCible == nullptr || pclMesure == nullptr || pclCible == pclMesure || pclCible != pGetSortieCourante())
    return pclCible;
  // When commands are pending, the measuring output stands in for the current one. __CreePolice
  // then finds both of its outputs equal and creates the font once, leaving the current output to
  // the recorded command.
  return bReglageParCommande() ? pclMesure : pclCible;
}
