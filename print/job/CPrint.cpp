// The print job's construction, its outputs and its life cycle from the lazy opening to the close.
#include "print/job/CPrint.h"

#include <clocale>

#include "foundation/components/CKLLibrary.h"
#include "foundation/messages/MSG.h"
#include "outputs/base/COutput.h"
#include "platform/vm/api/IVM.h"
#include "outputs/settings/CDriverInfo.h"
#include "platform/win/WinError.h"
#include "platform/win/WinThread.h"
#include "outputs/commands/CCmd.h"
#include "print/job/CPage.h"
#include "foundation/errors/CPrintException.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "print/job/PRNJob.h"

namespace {

// The engine could not lay out what was pending at the end of a report run.
constexpr uint32_t ERR_FIN_ETAT_IMPOSSIBLE = 210003;

// An ordinary printer output stays across a close; every other output goes with the document.
BOOL bSortieGardee(COutput* pclSortie) {
  return pclSortie->nGetType() == SORTIE_PRINTER && !pclSortie->GetNom().bEgalExact(COutput::NOM_GENERIQUE);
}

}  // namespace

BOOL CPrint::bEstSortieFlux(int nType) { return nType == 3 || nType == 4 || nType == 5 || nType == 11; }

CPrint::CPrint(uintptr_t nContexte, IVMPrincipal* pclHote) : m_nThreadCreateur(GetCurrentThreadId()), m_nContexte(nContexte) {
  PRN_InitialiseProcessus(pclHote);
  PRN_bExecuteursJobInstalles();
  PRN_bExecuteursFormatInstalles();
  m_semTravailleur.nCree(1, 1);
  m_semFinDocument.nCree(1, 1);
  m_semPageSortie.nCree(0, 1);
}

CPrint::~CPrint() {
  __TermineFilTravailleur();
  if (m_pclObjetVM != nullptr) m_pclObjetVM->nLibere();
  if (m_pclObjetExterne != nullptr) m_pclObjetExterne->nLibere();
  delete __pMesureHorsListe();
  for (int i = 0; i < m_tabSorties.nGetNombre(); ++i) delete m_tabSorties[i];
  m_tabSorties.Libere();
  __EffaceOptionsPdf();
  if (m_pclTabPages != nullptr) m_pclTabPages->Release();
  for (int i = 0; i < m_tabCommandes.nGetNombre(); ++i) {
    if (!__bDebordee(m_tabCommandes[i])) delete m_tabCommandes[i];
  }
  for (auto& [i, pclCmd] : m_tabGardees) delete pclCmd;
  delete m_pclRelue;
}

uint32_t CPrint::Release() {
  uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

// --- outputs ---------------------------------------------------------------------------------

BOOL CPrint::bAjouteSortie(COutput* pclSortie, BOOL bCourante, BOOL bMesure) {
  if (pclSortie == nullptr) return FALSE;
  COutput* pclAncienneMesure = nullptr;
  {
    CXPrintAutoSynchro verrou(this);
    int nAvant = m_tabSorties.nGetNombre();
    m_tabSorties.Ajoute(pclSortie);
    if (m_tabSorties.nGetNombre() == nAvant) return FALSE;
    if (bCourante) m_pclSortieCourante = pclSortie;
    if (bMesure) {
      // a measuring output of its own (not in the list) goes when it is replaced
      pclAncienneMesure = __pMesureHorsListe();
      m_pclSortieMesure = pclSortie;
    }
  }
  delete pclAncienneMesure;
  return TRUE;
}

COutput* CPrint::pGetSortieCourante() { return PRN_LitSousVerrou(this, m_pclSortieCourante); }

COutput* CPrint::pGetSortieMesure() { return PRN_LitSousVerrou(this, m_pclSortieMesure); }

// --- life cycle ------------------------------------------------------------------------------

BOOL CPrint::bOuvreDocument(BOOL bSansParametres, BOOL bSansPage) {
  if (bFinDocumentEnFile()) return TRUE;
  if (!m_bDocumentCommence.load()) {
    BOOL bOk = bSansParametres ? StartDocument(TRUE, 9, nullptr, bSansPage) : StartDocument(TRUE, 0, nullptr, FALSE);
    if (!bOk || !bSynchroSortie(pGetSortieCourante(), 6)) {
      Abort(FALSE);
      return FALSE;
    }
  }
  if (bSansPage) return TRUE;
  {
    CXPrintAutoSynchro verrou(this);
    if (m_bPageCommencee) return TRUE;
  }
  try {
    return bDebutPageSortie(TRUE);
  } catch (const CPrintException& cl) {
    __GereException(cl);
    return FALSE;
  }
}

BOOL CPrint::StartDocument(BOOL bDestinationStockee, int nDestination, const WCHAR* pszFichier, BOOL bSansPage) {
  WaitWorkerIdle(0);
  if (m_bDocumentCommence.load()) {
    bFinDocument();
    WaitWorkerIdle(0);
  }
  {
    CXPrintAutoSynchro verrou(this);
    m_clErreur.Reinitialise();
    m_nPremierIndice = m_nDebutTableau = 0;
    m_nIndiceSuivant = 0;
    m_bDocumentTermine = FALSE;
    m_bEchec = FALSE;
    m_bEchecDocument = FALSE;
    m_bSortieUtilisable = TRUE;
  }
  if (!EnsureOutput(TRUE)) return FALSE;
  try {
    int nCode = nDestination;
    if (bDestinationStockee) {
      CXPrintAutoSynchro verrou(this);
      nCode = m_nDestination;
    }
    if (!ChoisitSortieDestination(nCode)) return __bEchecDebutDocument();
    if (!bModeEtat()) {
      {
        CXPrintAutoSynchro verrou(this);
        m_bReglagesSortie = TRUE;
      }
      if (nDestination != 9 && !bSynchroSortie(pGetSortieCourante(), 0)) return __bEchecDebutDocument();
    }
    COutput* pclSortie = pGetSortieCourante();
    CTString clFichier;
    CTString clTitre;
    int nOption;
    {
      CXPrintAutoSynchro verrou(this);
      clFichier = pszFichier != nullptr ? CTString(pszFichier) : m_clNomFichier;
      clTitre = m_clTitre;
      nOption = m_nOptionDebutDocument;
    }
    if (!pclSortie->bDebutDocument(clTitre.pszGetTexte(), clFichier.pszGetTexte(), nOption, &m_semPageSortie, 0, 0)) {
      return __bEchecDebutDocument();
    }
    if (!bSansPage && !bDebutPageSortie(TRUE)) {
      pclSortie->bAbandonneDocument();
      return __bEchecDebutDocument();
    }
    m_bDocumentCommence.store(TRUE);
    return TRUE;
  } catch (const CPrintException& cl) {
    __GereException(cl);
    return __bEchecDebutDocument();
  }
}

BOOL CPrint::__bEchecDebutDocument() {
  CXPrintAutoSynchro verrou(this);
  m_bReglagesSortie = FALSE;
  return FALSE;
}

void CPrint::__GereException(const CPrintException& clException) {
  if (clException.m_bAErreur) {
    SetErreurDocument(clException.m_clErreur);
    // the call that opened the document lazily (a text, a line) sees why it failed
    if (CKLLibrary* pclComposante = PRN_pclGetComposante()) pclComposante->CopieErreur(clException.m_clErreur);
  } else {
    PRN_SignaleErreur(clException.m_clTexte.pszGetTexte());
    CXPrintAutoSynchro verrou(this);
    m_bEchecDocument = TRUE;
  }
  ArreteEtFerme();
}

void CPrint::SetErreurDocument(const CXError& clErreur) {
  {
    CXPrintAutoSynchro verrou(this);
    m_clErreur = clErreur;
    m_bEchecDocument = TRUE;
    m_bEchec = TRUE;
  }
}

BOOL CPrint::EndJob(int* pnCodeErreur) {
  if (!m_bDocumentCommence.load()) return TRUE;
  if (pnCodeErreur != nullptr) *pnCodeErreur = 0;
  if (!bModeEtat() || m_bAnnule.load() || m_bDebordEchoue.load()) {
    // a document given up during the run is never finished under its name
    const BOOL bEchoue = m_bDebordEchoue.load();
    if (m_bAnnule.load() || bEchoue) {
      if (COutput* pclSortie = pGetSortieCourante()) pclSortie->bAbandonneDocument();
      // the worker the page totals held is let go for the next document
      SetExecutionAsynchrone(TRUE);
    }
    CloseJob();
    return !bEchoue;
  }
  bOuvreDocument(FALSE, FALSE);
  // the engine lays out what is pending, fills the page totals and queues the end of the document
  m_bMoteurOccupe.store(TRUE);
  int nErreur = 0;
  const BOOL bResultat = m_clMoteur.Finish(&nErreur, nullptr);
  m_bMoteurOccupe.store(FALSE);
  {
    CXPrintAutoSynchro verrou(this);
    m_bMoteurTermine = TRUE;
  }
  if (!bResultat) return __bEchecFinEtat();
  // the worker runs the end of the document, which closes the job
  WaitWorkerIdle(0);
  // a held command that could not be read back: the worker gave the document up
  if (m_bDebordEchoue.load()) {
    CloseJob();
    return FALSE;
  }
  if (pnCodeErreur != nullptr) *pnCodeErreur = 0;
  return bResultat;
}

BOOL CPrint::__bEchecFinEtat() {
  // What is queued lacks its last page and its end: it is never printed. The document is
  // abandoned (nothing is written under its name), the worker the page totals held is let go
  // for the next document, and the caller reads why in the job's error.
  SetExecutionAsynchrone(TRUE);
  ArreteEtFerme();
  CXPrintAutoSynchro verrou(this);
  m_clErreur.SetErreur(&gstModuleDef, ERR_FIN_ETAT_IMPOSSIBLE);
  return FALSE;
}

void CPrint::__ReinitialiseSortie(COutput* pclSortie) {
  if (pclSortie == nullptr) return;
  if (CDriverInfo* pclDriver = pclSortie->pGetDriverInfo()) {
    pclDriver->bReinitialise();
    pclDriver->bAppliqueParametre(u"COPIES=1", TRUE, FALSE, -1);
  }
  pclSortie->bSelectionnePolice(0);
  pclSortie->bAppliqueParametre(u"COPIES=1", TRUE, FALSE, -1);
}

void CPrint::CloseJob() {
  // A close from the API thread waits for the worker, which may still be using the queue; the
  // worker itself closes from its end-of-document command.
  if (m_idTravailleur.load() != std::this_thread::get_id()) WaitWorkerIdle(0);
  // The job's state is reset under the lock; the outputs are called after it is left, so that
  // an output that calls back into the job never waits for a lock its caller holds.
  CTTableauPtr<COutput> tabSupprimees(4);
  COutput* pclCourante;
  COutput* pclMesure;
  CTabPage* pclPages;
  BOOL bDefauts = FALSE;  // a report run gives the outputs their defaults back
  IVM* pclVM;
  IVM* pclExterne;
  {
    CXPrintAutoSynchro verrou(this);
    for (int i = m_tabSorties.nGetNombre() - 1; i >= 0; --i) {
      COutput* pclSortie = m_tabSorties[i];
      if (bSortieGardee(pclSortie)) continue;
      const int nAvant = tabSupprimees.nGetNombre();
      tabSupprimees.Ajoute(pclSortie);
      // an output that cannot be carried out of the lock stays in the list, for the next close
      // or the job's end to delete: none is lost
      if (tabSupprimees.nGetNombre() == nAvant) continue;
      m_tabSorties.Supprime(i);
    }
    // the printer output becomes current; no output pointer may outlive its output
    COutput* pclImprimante = nullptr;
    for (int i = 0; i < m_tabSorties.nGetNombre(); ++i) {
      if (m_tabSorties[i]->GetNom().bEgalExact(NOM_IMPRIMANTE)) pclImprimante = m_tabSorties[i];
    }
    auto bSupprimee = [&](COutput* p) {
      for (int i = 0; i < tabSupprimees.nGetNombre(); ++i) {
        if (tabSupprimees[i] == p) return true;
      }
      return false;
    };
    if (pclImprimante != nullptr) m_pclSortieCourante = pclImprimante;
    if (bSupprimee(m_pclSortieCourante)) m_pclSortieCourante = nullptr;
    if (bSupprimee(m_pclSortieMesure)) m_pclSortieMesure = nullptr;
    pclCourante = m_pclSortieCourante;
    pclMesure = m_pclSortieMesure;

    m_nDestination = 0;
    m_clTitre.Vide();
    m_nCopies = 1;
    m_clNomFichier.Vide();
    pclPages = m_pclTabPages;
    m_pclTabPages = nullptr;
    m_pclPageCourante = nullptr;
    m_nNbPages = 0;
    m_bDocumentCommence.store(FALSE);
    m_bPageCommencee = FALSE;
    m_bFinDocumentEnFile = FALSE;
    m_bAnnule.store(FALSE);
    m_bArreteApresException.store(FALSE);
    m_bEchec = m_bEchecDocument;
    m_bMoteurOccupe.store(FALSE);
    m_nPoliceCourante = 0;
    m_nIndicePageCourante = 0;
    m_nDecalageNumeroPage = 0;
    m_dX = m_dY = m_dLargeurZone = m_dHauteurZone = 0.0;
    ReinitialiseTexte();
    // the outputs' settings are reset below: margins asked before are gone with them
    m_bMargesDemandees = FALSE;
    m_bDessinEnCours = FALSE;
    m_bGarderFichier = FALSE;
    m_nPageGardee = 1;
    m_nCouleurFond = 0xFFFFFF;
    m_tabInfoDC.vVide();
    pclVM = m_pclObjetVM;
    m_pclObjetVM = nullptr;
    m_bObjetVMFige = FALSE;
    pclExterne = m_pclObjetExterne;
    m_pclObjetExterne = nullptr;
    m_bSortieUtilisable = TRUE;
    m_clTexteDebutDocument.Vide();
    m_nMotSortie = 0;
    m_nOptionDebutDocument = 0;
    m_nValeurJob = 1000;
    m_bValeurJobDonnee = false;
    m_clGestionFormatPage.__Reinitialise();
    __FermeDestination();
    m_pclListeEnAttente = nullptr;
    if (m_bModeEtat) {
      m_dwMasqueOptions = m_dwMasqueOptionsPrecedent;
      bDefauts = TRUE;
    }
    m_bModeEtat = FALSE;
    m_bMoteurTermine = FALSE;
    m_clMoteur.Ferme();
    m_clMoteur.Reinitialise(TRUE);
  }
  if (pclPages != nullptr) pclPages->Release();
  if (pclVM != nullptr) pclVM->nLibere();
  if (pclExterne != nullptr) pclExterne->nLibere();
  for (int i = 0; i < tabSupprimees.nGetNombre(); ++i) {
    COutput* pclSortie = tabSupprimees[i];
    pclSortie->vLibereRessourcesPolices();
    delete pclSortie;
  }
  if (pclCourante != nullptr) pclCourante->vLibereRessourcesPolices();
  if (pclMesure != nullptr && pclMesure != pclCourante) pclMesure->vLibereRessourcesPolices();
  __ReinitialiseSortie(pclCourante);
  if (pclMesure != pclCourante) __ReinitialiseSortie(pclMesure);
  if (bDefauts) {
    if (pclCourante != nullptr) pclCourante->vInitDefauts();
    if (pclMesure != nullptr && pclMesure != pclCourante) pclMesure->vInitDefauts();
  }
  LibereCommandes();
}

void CPrint::Abort(BOOL bAttendre) {
  {
    CXPrintAutoSynchro verrou(this);
    m_clFichierProduit.Vide();
  }
  if (bAttendre) {
    // no command is executing while the flag is set
    m_nAbandonsEnAttente.fetch_add(1);
    {
      std::lock_guard<std::mutex> verrouExecution(m_mtxExecution);
      m_bAnnule.store(TRUE);
    }
    {
      std::lock_guard<std::mutex> verrou(m_mtxAbandon);
      m_nAbandonsEnAttente.fetch_sub(1);
    }
    m_cvAbandon.notify_all();
  } else {
    m_bAnnule.store(TRUE);
  }
  CXPrintAutoSynchro verrou(this);
  m_bEchec = TRUE;
}

void CPrint::ArreteEtFerme() {
  WaitWorkerIdle(0);
  if (COutput* pclSortie = pGetSortieCourante()) pclSortie->bAbandonneDocument();
  CloseJob();
}

BOOL CPrint::bTraiteException(const CPrintException& clException) {
  if (clException.m_bSignale) PRN_SignaleErreur(clException.m_clTexte.pszGetTexte());
  if (clException.m_bAErreur) {
    CXPrintAutoSynchro verrou(this);
    m_clErreur = clException.m_clErreur;
  }
  if (clException.m_bArret) {
    if (clException.m_nCode == 0) return TRUE;
    if (COutput* pclSortie = pGetSortieCourante()) pclSortie->bAbandonneDocument();
    // nothing more is drawn on an abandoned document: later calls record nothing
    CXPrintAutoSynchro verrou(this);
    m_bEchec = TRUE;
    return FALSE;
  }
  m_bArreteApresException.store(TRUE);
  return TRUE;
}

void CPrint::ReinitialiseApresPoliceDefaut() {
  CXPrintAutoSynchro verrou(this);
  m_nPoliceCourante = 0;
  m_bDocumentTermine = FALSE;
  m_bEchec = FALSE;
  m_nModeTexte = 0;
  m_dLargeurZone = m_dHauteurZone = 0.0;
  m_nCopies = 1;
}

COutput* CPrint::pGetSortieImprimante() {
  CXPrintAutoSynchro verrou(this);
  if (m_pclSortieCourante != nullptr && m_pclSortieCourante->nGetType() == SORTIE_PRINTER) return m_pclSortieCourante;
  for (int i = 0; i < m_tabSorties.nGetNombre(); ++i) {
    if (m_tabSorties[i]->nGetType() == SORTIE_PRINTER) return m_tabSorties[i];
  }
  return nullptr;
}

// --- state -----------------------------------------------------------------------------------

BOOL CPrint::bEstAnnule(int* pnCode) {
  if (pnCode != nullptr) *pnCode = 0;
  return m_bAnnule.load();
}

BOOL CPrint::bDocumentTermine() {
  WaitWorkerIdle(0);
  CXPrintAutoSynchro verrou(this);
  return m_bDocumentTermine;
}

BOOL CPrint::bEchecImpression() { return PRN_LitSousVerrou(this, m_bEchec); }

void CPrint::SetDocumentTermine() { PRN_EcritSousVerrou(this, m_bDocumentTermine, TRUE); }

BOOL CPrint::bFinDocumentEnFile() { return PRN_LitSousVerrou(this, m_bFinDocumentEnFile); }

BOOL CPrint::bModeEtat() { return PRN_LitSousVerrou(this, m_bModeEtat); }

void CPrint::SetModeEtat(BOOL bModeEtat) { PRN_EcritSousVerrou(this, m_bModeEtat, bModeEtat); }

void CPrint::SetExecutionAsynchrone(BOOL bAsynchrone) { m_bExecutionAsynchrone.store(bAsynchrone); }

const CTString& CPrint::GetFichierProduit() { return m_clFichierProduit; }

int CPrint::nGetIndicePageCourante() { return PRN_LitSousVerrou(this, m_nIndicePageCourante); }

double CPrint::dGetPositionX() { return PRN_LitSousVerrou(this, m_dX); }

double CPrint::dGetPositionY() { return PRN_LitSousVerrou(this, m_dY); }

void CPrint::SetMasqueOptions(DWORD dwBits, int nMode) {
  CXPrintAutoSynchro verrou(this);
  m_dwMasqueOptionsPrecedent = m_dwMasqueOptions;
  m_dwMasqueOptions = nMode == 0 ? dwBits : (dwBits & m_dwMasqueOptions) | (m_dwMasqueOptions & 0x1C800);
}

DWORD CPrint::dwGetMasqueOptions() { return PRN_LitSousVerrou(this, m_dwMasqueOptions); }

void CPrint::vSetCouleurFond(COLORREF nCouleur) { PRN_EcritSousVerrou(this, m_nCouleurFond, nCouleur); }

void CPrint::SetOptionDebutDocument(int nValeur) { PRN_EcritSousVerrou(this, m_nOptionDebutDocument, nValeur); }

void CPrint::SetValeurImage(int nValeur) { PRN_EcritSousVerrou(this, m_nValeurImage, nValeur); }

void CPrint::SetValeur127(int nValeur) { PRN_EcritSousVerrou(this, m_nValeur127, nValeur); }

void CPrint::SetOptionPasses(int nValeur) { PRN_EcritSousVerrou(this, m_nOptionPasses, nValeur); }

void CPrint::SetMotSpooler(int nValeur) { PRN_EcritSousVerrou(this, m_nMotSpooler, nValeur); }

int CPrint::nGetMotSpooler() { return PRN_LitSousVerrou(this, m_nMotSpooler); }

int CPrint::nGetPositionSautPage() { return PRN_LitSousVerrou(this, m_nPositionSautPage); }

int CPrint::nGetNumeroPasse() { return 0; }
