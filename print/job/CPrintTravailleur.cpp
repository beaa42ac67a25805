// The print job's command queue, its worker thread and the page records.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>

#include "print/job/PRNExecuteurs.h"
#include "foundation/containers/CTStringArray.h"
#include "foundation/host/EXECThread.h"
#include "outputs/base/COutput.h"
#include "outputs/settings/CDriverInfo.h"
#include "platform/win/WinThread.h"
#include "outputs/commands/CCmd.h"
#include "print/commands/CCmdImprimeTexte.h"
#include "print/job/CPage.h"
#include "print/job/CPrint.h"
#include "foundation/errors/PRNErreur.h"
#include "foundation/errors/CPrintException.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "print/job/CXTableauCmdEnAttente.h"
#include "outputs/export/CHtml.h"
#include "platform/win/WinSystemError.h"
#include "platform/win/WinFile.h"

namespace {

constexpr DWORD DELAI_PAGE_TRAVAILLEUR = 500;  // ms the worker waits for the output's page
constexpr uint32_t MSG_PAGE_VIDE = 4344;

}  // namespace

// --- recording -------------------------------------------------------------------------------

CCmd* CPrint::NewCmd(uint32_t nType) {
  CCmd* pclCmd = CMD_pNouvelleCommande(nType);
  if (pclCmd == nullptr) return nullptr;
  CXPrintAutoSynchro verrou(this);
  // a list that cannot grow has deleted the command: the caller must not fill it
  return AppendCmd(pclCmd, FALSE) ? pclCmd : nullptr;
}

BOOL CPrint::AppendCmd(CCmd* pclCmd, BOOL bForce) {
  CXPrintAutoSynchro verrou(this);
  CTTableauPtr<CCmd>& tab = (m_pclListeEnAttente != nullptr && !bForce) ? *m_pclListeEnAttente : m_tabCommandes;
  int nAvant = tab.nGetNombre();
  // a document held whole until its page count is known queues commands by the hundred
  // thousand: the list doubles rather than growing by its step
  if (nAvant >= 64 && nAvant == tab.nGetCapacite()) tab.Reserve(nAvant);
  tab.Ajoute(pclCmd);
  // a list that cannot grow loses the command rather than leaving it to nobody
  if (tab.nGetNombre() == nAvant) {
    delete pclCmd;
    return FALSE;
  }
  // the spill may take the run before this command out of the array: the count says nothing
  // about the append from here on
  if (&tab == &m_tabCommandes) __Deborde();
  return TRUE;
}

CCmd CPrint::s_clDebordee(CMD_MARQUEUR);

void CPrint::__Deborde() {
  const int nFin = __nFinCommandes();
  // only a queue the worker waits on; a worker that runs keeps the queue short by itself
  if (m_bExecutionAsynchrone.load() || m_bTravailleurActif.load() || m_bDebordEchoue.load()) {
    m_nDebutRetenus = nFin;
    m_nOctetsRetenus = 0;
    return;
  }
  m_nDebutRetenus = std::max(m_nDebutRetenus, m_nDebutTableau);
  // the last command may still be being filled: it is counted with the next one
  if (nFin - 2 >= m_nDebutRetenus) {
    if (const CCmd* pclAvant = __pCommande(nFin - 2); pclAvant != nullptr && !__bDebordee(pclAvant))
      m_nOctetsRetenus += CDebordCommandes::nTailleMemoire(*pclAvant);
  }
  // a quarter of the objects' share: a batch is being encoded while the next one gathers, and
  // the commands the spill's thread makes or deletes on its side of memory cost some more
  if (m_nOctetsRetenus <= std::min(m_nLimiteDebord, CDebordCommandes::OBJETS_MAX / 4)) return;
  int nFinPasse = nFin - 1;
  bool bOk = true;
  for (int i = m_nDebutRetenus; i < nFinPasse && bOk; ++i) {
    CCmd*& pclSlot = m_tabCommandes[i - m_nDebutTableau];
    if (pclSlot == nullptr || __bDebordee(pclSlot) || !CDebordCommandes::bEncodable(*pclSlot)) continue;
    if (CDebordCommandes::bElementTenuAilleurs(*pclSlot)) {
      // an element someone else still holds would go as it is and stay in memory: most often the
      // layout step that prints it holds it and lets go soon, so its command and those after it
      // wait for the next pass
      if (i >= m_nVusDebord) {
        nFinPasse = i;
        break;
      }
      // a command that already waited once goes now, however held: encoded here, where its
      // element's other holder works, once the batch before it is written
      bOk = m_clDebord.bConfie(m_tabLotDebord) && m_clDebord.bEcrit(i, *pclSlot);
      if (!bOk) break;
      delete pclSlot;
    } else {
      try {
        m_tabLotDebord.emplace_back(i, pclSlot);
      } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        bOk = false;
        break;
      }
    }
    pclSlot = &s_clDebordee;
  }
  m_nVusDebord = nFin - 1;
  // the batch is encoded, and its commands deleted, on the spill's thread
  if (!m_clDebord.bConfie(m_tabLotDebord)) bOk = false;
  if (!bOk) __EchecDebord(errno);
  if (!m_bDebordEchoue.load()) __RetireRunDebordee(nFinPasse);
  m_nDebutRetenus = nFinPasse;
  m_nOctetsRetenus = 0;
}

void CPrint::__RetireRunDebordee(int nFin) {
  const int n = nFin - m_nDebutTableau;
  if (n <= 0) return;
  for (int i = 0; i < n; ++i) {
    CCmd* pclCmd = m_tabCommandes[i];
    if (pclCmd != nullptr && !__bDebordee(pclCmd)) m_tabGardees.emplace_hint(m_tabGardees.end(), m_nDebutTableau + i, pclCmd);
  }
  m_tabCommandes.Supprime(0, n);
  m_nDebutTableau = nFin;
}

CCmd* CPrint::__pCommandeDebordee(int i) const {
  if (m_pclRelue != nullptr && i == m_nIndiceRelue) return m_pclRelue;
  if (auto it = m_tabGardees.find(i); it != m_tabGardees.end()) return it->second;
  // the file gives its records back in order: those before the next one were executed
  return i >= m_clDebord.nIndiceProchain() ? &s_clDebordee : nullptr;
}

CCmd* CPrint::__pCommandeRelue(int i) {
  CCmd* pclCmd = m_clDebord.pclLit(i);
  if (pclCmd == nullptr) {
    __EchecDebord(errno);
    return nullptr;
  }
  if (i >= m_nDebutTableau) {
    m_tabCommandes[i - m_nDebutTableau] = pclCmd;
    return pclCmd;
  }
  // one the worker left undeleted (its run stopped before it ran) is kept by index
  if (m_pclRelue != nullptr) m_tabGardees[m_nIndiceRelue] = m_pclRelue;
  m_nIndiceRelue = i;
  m_pclRelue = pclCmd;
  return pclCmd;
}

CCmd* CPrint::__pclProchaine(int& i) const {
  // executed commands leave null entries: they are passed over, never run twice
  i = std::max(i, m_nPremierIndice);
  const int nFin = __nFinCommandes();
  CCmd* pclCmd = nullptr;
  for (; i < nFin && (pclCmd = __pCommande(i)) == nullptr; ++i) {
  }
  return pclCmd;
}

CCmd* CPrint::__pclBlocEnMemoire(int& i) {
  i = std::max(i, m_nPremierIndice);
  if (i < m_nDebutTableau) return nullptr;
  int j = i;
  CCmd* pclCmd = __pclProchaine(j);
  if (pclCmd == nullptr || __bDebordee(pclCmd) || pclCmd->nGetType() != CMD_BLOC) return nullptr;
  i = j;
  __EcritTotalPages(i, pclCmd);
  return pclCmd;
}

void CPrint::__EcritTotalPages(int i, CCmd* pclCmd) {
  if (m_tabTotauxPages.empty()) return;
  auto it = m_tabTotauxPages.find(i);
  if (it == m_tabTotauxPages.end()) return;
  if (IPrnElement* pclElement = pclCmd->pclGetElement(POSITION_ELEMENT)) CMoteurEtat::EcritTotalPages(pclElement, it->second);
  m_tabTotauxPages.erase(it);
}

// The document cannot be made whole: it fails with the file error of its output file; nothing
// more is recorded, and its end gives it up rather than finishing it under that name.
void CPrint::__EchecDebord(int nErrno) {
  m_bDebordEchoue.store(TRUE);
  _CXErrorModule9 clErreur;
  clErreur.SetErreur(&gstModuleDef, CHtml::ERREUR_DESTINATION);
  clErreur.AjouteLigneMessageRessource(&gstModuleDef, CHtml::MESSAGE_FICHIER_NON_ECRIT, m_clNomFichier.pszGetTexte());
  clErreur.SetErreurSysteme(WIN_nErreurDepuisErrno(nErrno));
  clErreur.AjouteLigneMessage(clErreur.pszGetTexteSysteme());
  clErreur.SetNiveau(3);
  SetErreurDocument(clErreur);
}

void CPrint::SetListeEnAttente(CXTableauCmdEnAttente* pclListe) {
  CXPrintAutoSynchro verrou(this);
  m_pclListeEnAttente = pclListe;
}

CXTableauCmdEnAttente* CPrint::pGetListeEnAttente() {
  CXPrintAutoSynchro verrou(this);
  return m_pclListeEnAttente;
}

void CPrint::StartWorker() {
  if (!m_bExecutionAsynchrone.load()) return;
  {
    // decided under the lock where the worker also decides to stop, so that a command recorded
    // just as the worker leaves is never left without a worker
    CXPrintAutoSynchro verrou(this);
    if (m_bTravailleurActif.load()) return;
    // a held queue is let go: its records are read back from now on
    if (m_clDebord.bEnCours() && !m_bDebordEchoue.load() && !m_clDebord.bFinRetenue()) __EchecDebord(errno);
    m_bTravailleurActif.store(TRUE);
  }
  m_semTravailleur.nAttend();
  m_semFinDocument.nAttend();
  // the worker holds the job while it runs, even past the last release by its owners
  AddRef();
  if (!__bDemandeRun()) {
    Release();
    m_bTravailleurActif.store(FALSE);
    m_semFinDocument.nLibere(1, nullptr);
    m_semTravailleur.nLibere(1, nullptr);
  }
}

void CPrint::__AttendFileCourte() {
  if (s_nVerrouJobTenu > 0 || std::this_thread::get_id() == m_idTravailleur.load()) return;
  const auto nEnAttente = [this] {
    CXPrintAutoSynchro verrou(this);
    return m_pclListeEnAttente != nullptr ? 0 : __nFinCommandes() - m_nIndiceSuivant;
  };
  if (nEnAttente() <= COMMANDES_EN_ATTENTE_MAX) return;
  std::unique_lock<std::mutex> verrou(m_mtxFile);
  m_bFileAttendue.store(true);
  // down to half, so that the two threads do not take turns at every command; the wait is
  // short each time because the worker may stop (cancel, error) without a word
  while (nEnAttente() > COMMANDES_EN_ATTENTE_MAX / 2 && m_bTravailleurActif.load() && !m_bAnnule.load() &&
         !m_bArreteApresException.load()) {
    m_cvFile.wait_for(verrou, std::chrono::milliseconds(20));
  }
  m_bFileAttendue.store(false);
}

void CPrint::__SignaleFileCourte(int nEnAttente) {
  if (!m_bFileAttendue.load() || nEnAttente > COMMANDES_EN_ATTENTE_MAX / 2) return;
  std::lock_guard<std::mutex> verrou(m_mtxFile);
  m_cvFile.notify_all();
}

void CPrint::WaitWorkerIdle(int nQuoi) {
  if (m_bTravailleurActif.load()) {
    CSemaphore& sem = nQuoi == 1 ? m_semFinDocument : m_semTravailleur;
    sem.nAttend();
    sem.nLibere(1, nullptr);
  }
  // the caller waited for the worker: what it reported is there for the caller to read
  PRN_RemonteErreurs();
}

BOOL CPrint::bDemandeLiberationFinTravailleur() {
  m_bLibererFinTravailleur.store(TRUE);
  return !m_bTravailleurActif.load();
}

CCmd* CPrint::pGetCommande(int i) {
  CXPrintAutoSynchro verrou(this);
  return __pCommande(i);
}

int CPrint::nGetNbCommandes() {
  CXPrintAutoSynchro verrou(this);
  return __nFinCommandes();
}

void CPrint::__EffaceCommande(int i, CCmd* pclCmd) {
  if (i < m_nPremierIndice || i >= __nFinCommandes() || __pCommande(i) != pclCmd) return;
  // on the spill's thread while it reads the held commands back: the worker only executes
  m_clDebord.Efface(pclCmd, std::this_thread::get_id() == m_idTravailleur.load());
  if (i >= m_nDebutTableau) m_tabCommandes[i - m_nDebutTableau] = nullptr;
  else if (m_pclRelue == pclCmd) m_pclRelue = nullptr;
  else m_tabGardees.erase(i);
}

void CPrint::__RetireCommandesExecutees() {
  // a run long enough that moving the few commands still queued behind it costs little
  constexpr int RUN_MIN = 2 * COMMANDES_EN_ATTENTE_MAX;
  if (m_nPremierIndice < m_nDebutTableau) {
    // the spilled run ends once everything in it was executed
    if (!m_tabGardees.empty() || m_pclRelue != nullptr || !m_clDebord.bVide()) return;
    m_nPremierIndice = m_nDebutTableau;
  }
  const int nExecutees = std::min(m_nIndiceSuivant, __nFinCommandes()) - m_nDebutTableau;
  if (nExecutees < RUN_MIN) return;
  int n = 0;
  while (n < nExecutees && m_tabCommandes[n] == nullptr) ++n;
  if (n < RUN_MIN) return;
  m_tabCommandes.Supprime(0, n);
  m_nDebutTableau += n;
  m_nPremierIndice = m_nDebutTableau;
}

void CPrint::LibereCommandes() {
  COutput* pclSortie;
  {
    CXPrintAutoSynchro verrou(this);
    for (int i = 0; i < m_tabCommandes.nGetNombre(); ++i) {
      if (!__bDebordee(m_tabCommandes[i])) delete m_tabCommandes[i];
    }
    m_tabCommandes.Libere();
    for (auto& [i, pclCmd] : m_tabGardees) delete pclCmd;
    m_tabGardees.clear();
    delete m_pclRelue;
    m_pclRelue = nullptr;
    m_tabTotauxPages.clear();
    m_nPremierIndice = m_nDebutTableau = 0;
    m_nIndiceSuivant = 0;
    m_clDebord.Vide();
    m_nOctetsRetenus = 0;
    m_nDebutRetenus = 0;
    m_nVusDebord = 0;
    m_bDebordEchoue.store(FALSE);
    m_nLimiteDebord = CDebordCommandes::nLimiteReglee();
    m_clDebord.SetLimite(m_nLimiteDebord);
    pclSortie = m_pclSortieCourante;
  }
  if (pclSortie != nullptr) pclSortie->vReserve115();
}

BOOL CPrint::bGetPlageCommandesPage(int nPage, int* pnPremier, int* pnDernier) {
  CXPrintAutoSynchro verrou(this);
  *pnPremier = *pnDernier = -1;
  if (m_pclTabPages == nullptr) return FALSE;
  CPage* pclPage = m_pclTabPages->pGetPage(nPage);
  if (pclPage == nullptr) return FALSE;
  int nPremier = pclPage->m_nPremiereCommande;
  int nDernier = -1;
  if (nPage == m_pclTabPages->nGetNbPages() - 1) {
    // the last live command, not counting the end of the document
    nDernier = __nFinCommandes() - 1;
    while (nDernier >= m_nPremierIndice && __pCommande(nDernier) == nullptr) --nDernier;
    if (nDernier < m_nPremierIndice) nDernier = -1;  // the slots that left the array were all executed
    if (nDernier >= 0 && __pCommande(nDernier) != nullptr && __pCommande(nDernier)->nGetType() == CMD_FINDOCUMENT)
      --nDernier;
  } else {
    for (int j = nPage + 1; j < m_pclTabPages->nGetNbPages(); ++j) {
      CPage* pclSuivante = m_pclTabPages->pGetPage(j);
      if (pclSuivante->m_nPremiereCommande != -1) {
        nDernier = pclSuivante->m_nPremiereCommande - 1;
        break;
      }
    }
    if (nDernier == -1) return FALSE;
  }
  if (nDernier > m_nIndiceSuivant) nDernier = m_nIndiceSuivant;
  *pnPremier = nPremier;
  *pnDernier = nDernier;
  return TRUE;
}

// --- worker ----------------------------------------------------------------------------------

// Shared by the job and its thread, which may outlive the job by a few instructions: the job's
// last reference may go at the end of a run, on the thread itself.
struct CPrint::STFilTravailleur {
  std::mutex mtx;
  std::condition_variable cv;
  CPrint* pclJob = nullptr;
  bool bDemande = false;  // a run is asked (the job holds a reference for it)
  bool bFin = false;      // the thread leaves once no run is asked
};

namespace {

// The threads alive, so that the library's stop can end those that wait. An object of the
// library's own, not one left on the heap: the host may unload the library and load it again,
// and each load would leave another list behind.
std::mutex s_mtxFils;
std::vector<std::weak_ptr<CPrint::STFilTravailleur>>& Fils() {
  static std::vector<std::weak_ptr<CPrint::STFilTravailleur>> s_tab;
  return s_tab;
}

void Termine(CPrint::STFilTravailleur& st) {
  std::lock_guard<std::mutex> verrou(st.mtx);
  st.bFin = true;
  st.cv.notify_all();
}

}  // namespace

void PRN_ArreteTravailleursAuRepos() {
  std::vector<std::shared_ptr<CPrint::STFilTravailleur>> tab;
  {
    std::lock_guard<std::mutex> verrou(s_mtxFils);
    for (const auto& p : Fils())
      if (auto pst = p.lock()) tab.push_back(std::move(pst));
  }
  for (const auto& pst : tab) Termine(*pst);
}

BOOL CPrint::__bDemandeRun() {
  CXPrintAutoSynchro verrou(this);
  if (m_pFilTravailleur != nullptr) {
    std::lock_guard<std::mutex> verrouFil(m_pFilTravailleur->mtx);
    if (!m_pFilTravailleur->bFin) {
      m_pFilTravailleur->pclJob = this;
      m_pFilTravailleur->bDemande = true;
      m_pFilTravailleur->cv.notify_one();
      return TRUE;
    }
  }
  std::shared_ptr<STFilTravailleur> pst;
  try {
    pst = std::make_shared<STFilTravailleur>();
    std::lock_guard<std::mutex> verrouFils(s_mtxFils);
    auto& tab = Fils();
    tab.erase(std::remove_if(tab.begin(), tab.end(), [](const auto& p) { return p.expired(); }), tab.end());
    tab.push_back(pst);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  pst->pclJob = this;
  pst->bDemande = true;
  auto* ppst = new (std::nothrow) std::shared_ptr<STFilTravailleur>(pst);
  if (ppst == nullptr) return FALSE;
  if (_beginthread(&CPrint::WorkerThread, 0, ppst) == static_cast<uintptr_t>(-1)) {
    delete ppst;
    return FALSE;
  }
  if (m_pFilTravailleur != nullptr) Termine(*m_pFilTravailleur);
  m_pFilTravailleur = std::move(pst);
  return TRUE;
}

void CPrint::__TermineFilTravailleur() {
  std::shared_ptr<STFilTravailleur> pst;
  {
    CXPrintAutoSynchro verrou(this);
    pst = std::move(m_pFilTravailleur);
  }
  if (pst != nullptr) Termine(*pst);
}

void CPrint::WorkerThread(void* pFil) {
  const std::shared_ptr<STFilTravailleur> pst = std::move(*static_cast<std::shared_ptr<STFilTravailleur>*>(pFil));
  delete static_cast<std::shared_ptr<STFilTravailleur>*>(pFil);
  EXEC_DebutThread();
  for (;;) {
    CPrint* pclJob;
    {
      std::unique_lock<std::mutex> verrou(pst->mtx);
      pst->cv.wait(verrou, [&] { return pst->bDemande || pst->bFin; });
      if (!pst->bDemande) break;
      pst->bDemande = false;
      pclJob = pst->pclJob;
    }
    if (!bRunTravailleur(pclJob)) continue;
    // a run asked since the last one left its loop is still served
    std::lock_guard<std::mutex> verrou(pst->mtx);
    if (!pst->bDemande) {
      pst->bFin = true;
      break;
    }
  }
  EXEC_FinThread();
}

bool CPrint::bRunTravailleur(CPrint* pclJob) {
  pclJob->m_idTravailleur.store(std::this_thread::get_id());
  int i;
  {
    CXPrintAutoSynchro verrou(pclJob);
    i = pclJob->m_nIndiceSuivant;
  }
  BOOL bFinDocument = FALSE;
  BOOL bArrete = FALSE;  // the running flag was already cleared where the queue was found empty
  // given once per run: a second give could land after a waiter took it and let the next run's
  // waiter through before its end of document
  BOOL bFinDocumentDonnee = FALSE;
  CCmd* pclPrise = nullptr;  // the next block, taken under the lock the last command left with
  int iPrise = 0;
  for (;;) {
    if (bFinDocument || pclJob->m_bArreteApresException.load()) break;
    if (pclJob->m_bAnnule.load() || pclJob->m_bDebordEchoue.load()) {
      // the output's document is abandoned rather than left open
      if (pclJob->m_bDocumentCommence.load()) {
        if (COutput* pclSortie = pclJob->pGetSortieCourante()) pclSortie->bAbandonneDocument();
      }
      break;
    }
    CCmd* pclCmd = pclPrise;
    pclPrise = nullptr;
    if (pclCmd != nullptr) {
      i = iPrise;
    } else {
      CXPrintAutoSynchro verrou(pclJob);
      pclCmd = pclJob->__pclProchaine(i);
      if (pclCmd == nullptr) {
        pclJob->m_nIndiceSuivant = i;
        pclJob->m_bTravailleurActif.store(FALSE);
        bArrete = TRUE;
        break;
      }
      // a command that went to the spill file comes back when its turn comes; one that cannot
      // has aborted the job, which the next turn sees
      if (__bDebordee(pclCmd) && (pclCmd = pclJob->__pCommandeRelue(i)) == nullptr) continue;
      pclJob->__EcritTotalPages(i, pclCmd);
      bFinDocument = pclCmd->nGetType() == CMD_FINDOCUMENT;
      // the commands executed before are deleted on the spill's thread while it reads ahead; a
      // command other than a block may end the output's page, which hands it on: they are gone first
      if (pclCmd->nGetType() != CMD_BLOC) pclJob->m_clDebord.AttendEffaces();
    }
    BOOL bContinue;
    if (bFinDocument) {
      // lets a waiter for the end of the document go while the document is being closed
      pclJob->m_semFinDocument.nLibere(1, nullptr);
      bFinDocumentDonnee = TRUE;
      bContinue = pclJob->RunQueuedCmd(i, pclCmd);
    } else {
      if (pclJob->m_nAbandonsEnAttente.load() > 0) {
        // an abort waits to come between two commands: it goes first
        std::unique_lock<std::mutex> verrou(pclJob->m_mtxAbandon);
        pclJob->m_cvAbandon.wait(verrou, [pclJob] { return pclJob->m_nAbandonsEnAttente.load() == 0; });
      }
      int nEnAttente;
      {
        std::lock_guard<std::mutex> verrouExecution(pclJob->m_mtxExecution);
        bool bAEffacer = false;
        bContinue = pclJob->RunQueuedCmd(i, pclCmd, &bAEffacer);
        // the command goes, and the worker moves on, under one taking of the lock
        CXPrintAutoSynchro verrou(pclJob);
        if (bAEffacer) pclJob->__EffaceCommande(i, pclCmd);
        pclJob->m_nIndiceSuivant = i + 1;
        pclJob->__RetireCommandesExecutees();
        nEnAttente = pclJob->__nFinCommandes() - pclJob->m_nIndiceSuivant;
        iPrise = i + 1;
        if (bContinue && !pclJob->m_bAnnule.load() && !pclJob->m_bDebordEchoue.load() &&
            !pclJob->m_bArreteApresException.load())
          pclPrise = pclJob->__pclBlocEnMemoire(iPrise);
      }
      pclJob->__SignaleFileCourte(nEnAttente);
    }
    if (!bContinue) break;
    ++i;
  }
  {
    // the commands it executed are gone by the time the worker is seen idle
    CXPrintAutoSynchro verrou(pclJob);
    pclJob->m_clDebord.Repos();
    // the worker is no longer running once it has left its loop
    if (!bArrete) pclJob->m_bTravailleurActif.store(FALSE);
  }
  if (!bFinDocumentDonnee) pclJob->m_semFinDocument.nLibere(1, nullptr);
  // what ended the loop, read before the job is let go
  const bool bDernier = bFinDocument || pclJob->m_bAnnule.load() || pclJob->m_bArreteApresException.load() ||
                        pclJob->m_bDebordEchoue.load();
  pclJob->m_semTravailleur.nLibere(1, nullptr);
  pclJob->__SignaleFileCourte(0);
  // the worker's own reference: whoever waited for its exit may already have let the job go
  pclJob->Release();
  return bDernier;
}

BOOL CPrint::RunQueuedCmd(int i, CCmd* pclCmd, bool* pbAEffacer) {
  if (pbAEffacer != nullptr) *pbAEffacer = false;
  if (pclCmd == nullptr) return TRUE;
  if (m_bAnnule.load()) {
    if (COutput* pclSortie = pGetSortieCourante()) pclSortie->bAbandonneDocument();
    return FALSE;
  }
  if (m_bArreteApresException.load()) return FALSE;
  try {
    if (pbAEffacer == nullptr) ExecuteCmd(i, pclCmd);
    else *pbAEffacer = __bExecute(i, pclCmd) && i != -1;
    return TRUE;
  } catch (const CPrintException& clException) {
    // the command that raised is not run again
    {
      CXPrintAutoSynchro verrou(this);
      __EffaceCommande(i, pclCmd);
    }
    return bTraiteException(clException);
  }
}

bool CPrint::__bExecute(int i, CCmd* pclCmd) {
  if (!m_bDocumentCommence.load()) return false;
  // a command's type never changes once made: it is read without the lock
  if (PFN_EXECUTEUR pfn = PRN_pfnExecuteur(pclCmd->nGetType())) pfn(this, i, pclCmd);
  return true;
}

void CPrint::ExecuteCmd(int i, CCmd* pclCmd) {
  if (!__bExecute(i, pclCmd) || i == -1) return;
  CXPrintAutoSynchro verrou(this);
  // the end of the document closes the job, which empties the queue: then nothing is left here
  __EffaceCommande(i, pclCmd);
}

void CPrint::PrologueExecuteur(int i) {
  CXPrintAutoSynchro verrou(this);
  pPrologueSousVerrou(i);
}

COutput* CPrint::pPrologueSousVerrou(int i) {
  if (m_pclPageCourante != nullptr && i != -1 && m_pclPageCourante->m_nPremiereCommande == -1) {
    m_pclPageCourante->m_nPremiereCommande = i;
  }
  return m_pclSortieCourante;
}

void CPrint::DecoupeTexteCommandes(const CTStringArray& tabLignes, int nDerniere, int /*nIndice*/, double dX,
                                   double /*dY*/) {
  const int nLignes = tabLignes.nGetNombre();
  if (nLignes < 2) return;
  double adMarges[4];
  __LitMarges(adMarges);
  for (int k = 1; k < nLignes; ++k) {
    auto* pclSuite = new (std::nothrow) CCmdImprimeTexte();
    if (pclSuite == nullptr) return;
    {
      CXPrintAutoSynchro verrou(this);
      if (pclSuite->AlloueParametres(11)) {
        const CTString* pclLigne = tabLignes.pGetA(k);
        pclSuite->bAjouteParamTexte(pclLigne != nullptr ? pclLigne->pszGetTexte() : u"");
        pclSuite->bAjouteParamEntier(1);
        pclSuite->bAjouteParamEntier(nDerniere);
        pclSuite->bAjouteParamDouble(dX);
        pclSuite->bAjouteParamDouble(0.0);
        pclSuite->bAjouteParamEntier(m_nIndicePageCourante++);
        pclSuite->bAjouteParamEntier(m_nPoliceCourante);
        for (double d : adMarges) pclSuite->bAjouteParamDouble(d);
      }
    }
    if (!bAttendPage(FALSE, -1, pclSuite)) return;
    if (k < nLignes - 1) SetPageTerminee();
  }
}

// --- pages -----------------------------------------------------------------------------------

BOOL CPrint::__bNouvellePage(COutput* pclSortieInfo, COutput* pclSortieRectangle, int nPremiereCommande,
                             CCmd* pclSuite) {
  auto* pclPage = new (std::nothrow) CPage();
  if (pclPage == nullptr) {
    delete pclSuite;
    return FALSE;
  }
  if (IInfoDC* pclInfo = pclSortieInfo != nullptr ? pclSortieInfo->pGetInfoDC() : nullptr) {
    SetInfoDC(nGetNbPages(), pclInfo);
    pclInfo->vRelease();
  }
  pclPage->m_nPremiereCommande = nPremiereCommande;
  pclPage->SetCommandeSuite(pclSuite);
  if (pclSortieRectangle != nullptr) {
    if (CDriverInfo* pclDriver = pclSortieRectangle->pGetDriverInfo()) {
      const auto& rc = pclDriver->m_rcPage;
      pclPage->SetRectangle(FALSE, rc.dHaut, rc.dBas, rc.dGauche, rc.dDroite);
    }
  }
  CXPrintAutoSynchro verrou(this);
  if (m_pclTabPages == nullptr) {
    m_pclTabPages = new (std::nothrow) CTabPage();
    if (m_pclTabPages == nullptr) {
      delete pclPage;
      return FALSE;
    }
  }
  int nNombre = m_pclTabPages->nAjoute(pclPage);
  if (nNombre < 0) return FALSE;
  m_nNbPages = nNombre;
  pclPage->m_nNumero = nNombre;
  if (m_bModeEtat) m_clGestionFormatPage.vEtendJusquAPage(nNombre - 1);
  m_pclPageCourante = pclPage;
  return TRUE;
}

BOOL CPrint::DebutPage() {
  if (!__bNouvellePage(pGetSortieMesure(), pGetSortieCourante(), -1, nullptr)) return FALSE;
  // the run's callback is asked for the new page's background outside the job lock
  if (bModeEtat()) m_clMoteur.ChangeImageFondPage();
  return TRUE;
}

BOOL CPrint::bDebutPageSortie(BOOL bDrapeau) {
  COutput* pclSortie;
  {
    CXPrintAutoSynchro verrou(this);
    if (m_bPageCommencee) return TRUE;
    pclSortie = m_pclSortieCourante;
  }
  if (pclSortie == nullptr || !pclSortie->bDebutPage()) return FALSE;
  m_clGestionFormatPage.vReinitialise();
  m_semPageSortie.nAttend();
  if (!DebutPage()) return FALSE;
  if (bDrapeau) {
    double dLargeur = pclSortie->dGetLargeurUtile(-1);
    double dHauteur = pclSortie->dGetHauteurUtile(-1);
    {
      CXPrintAutoSynchro verrou(this);
      m_dLargeurZone = dLargeur;
      m_dHauteurZone = dHauteur;
      m_dX = m_dY = 0.0;
    }
    if (dLargeur == 0.0 || dHauteur == 0.0) throw CPrintException(1, MSG_PAGE_VIDE, 0, 1);
    NotifieDestination();
  }
  CXPrintAutoSynchro verrou(this);
  m_bPageCommencee = TRUE;
  return TRUE;
}

BOOL CPrint::bAttendPage(BOOL bDemande, int nPremiereCommande, CCmd* pclSuite) {
  if (bDemande) {
    COutput* pclSortie = pGetSortieCourante();
    if (pclSortie == nullptr || !pclSortie->bDebutPage()) {
      delete pclSuite;
      return FALSE;
    }
    m_semPageSortie.nAttendDelai(DELAI_PAGE_TRAVAILLEUR);  // a late page is not an error
  }
  return __bNouvellePage(pGetSortieCourante(), pGetSortieMesure(), nPremiereCommande, pclSuite);
}

int CPrint::nGetNbPages() {
  CXPrintAutoSynchro verrou(this);
  return m_nNbPages;
}

CPage* CPrint::pGetPage(int i) {
  CXPrintAutoSynchro verrou(this);
  return m_pclTabPages != nullptr ? m_pclTabPages->pGetPage(i) : nullptr;
}

CPage* CPrint::pGetPageCourante() {
  CXPrintAutoSynchro verrou(this);
  return m_pclPageCourante;
}

void CPrint::SetPageTerminee() {
  CXPrintAutoSynchro verrou(this);
  if (m_pclPageCourante != nullptr) m_pclPageCourante->m_bTerminee = TRUE;
}
