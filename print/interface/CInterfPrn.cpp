#include "print/interface/CInterfPrn.h"

#include <atomic>
#include <mutex>

#include "print/job/PRNJob.h"

namespace {

// The one print interface of the process and the references handed out. The count is atomic, as
// the other start-up counters, so that it can be read without the lock; the lock orders making
// the object at the first reference with deleting it at the last, whichever threads ask.
std::mutex PRN_csInterfPrn;
CInterfPrn* PRN_pInterfPrn = nullptr;
std::atomic<int> PRN_nRefInterfPrn{0};
bool PRN_bInitialise = false;

}  // namespace

IImpression* PRN_pclQueryInterfPrn() {
  std::lock_guard<std::mutex> verrou(PRN_csInterfPrn);
  if (PRN_nRefInterfPrn.load() == 0 || PRN_pInterfPrn == nullptr) {
    PRN_pInterfPrn = new CInterfPrn();
    PRN_nRefInterfPrn.store(0);
  }
  PRN_nRefInterfPrn.fetch_add(1);
  return PRN_pInterfPrn;
}

int PRN_nGetRefInterfPrn() { return PRN_nRefInterfPrn.load(); }

void CInterfPrn::CInterfPrn_vRelease() {
  std::lock_guard<std::mutex> verrou(PRN_csInterfPrn);
  if (PRN_pInterfPrn == nullptr || PRN_nRefInterfPrn.load() <= 0) return;
  if (PRN_nRefInterfPrn.fetch_sub(1) != 1) return;
  CInterfPrn* pcl = PRN_pInterfPrn;
  PRN_pInterfPrn = nullptr;
  // deleted under the lock: the destructor lets go of the process's objects (the painter, the
  // host's services), which the next interface made on another thread sets up again
  delete pcl;
}

CInterfPrn::CInterfPrn() = default;

CInterfPrn::~CInterfPrn() {
  // a job whose worker still runs stays alive until the worker leaves its loop: the worker
  // holds its own reference
  if (m_pclJob != nullptr) m_pclJob->bDemandeLiberationFinTravailleur();
  m_tabJobs.LibereTout();
  m_tabJobs.Libere();
  PRN_LibereObjetsProcessus();
  if (m_pclJob != nullptr) m_pclJob->Release();
  m_pclJob = nullptr;
  PRN_bInitialise = false;
}

CPrint* CInterfPrn::__pCreeJob() {
  auto* pclJob = new CPrint(m_nContexte, m_pclHote);
  if (m_pclJob != nullptr) m_pclJob->Release();
  m_pclJob = pclJob;
  int nAvant = m_tabJobs.nGetNombre();
  m_tabJobs.Ajoute(pclJob);
  if (m_tabJobs.nGetNombre() > nAvant) pclJob->AddRef();
  return pclJob;
}

CPrint* CInterfPrn::pJob() { return m_pclJob != nullptr ? m_pclJob : __pCreeJob(); }

BOOL CInterfPrn::__bInitEx(uintptr_t nContexte, IVMPrincipal* pclHote, CXError* pclErreur) {
  if (PRN_bInitialise) return TRUE;
  PRN_bInitialise = true;
  m_nContexte = nContexte;
  m_pclHote = pclHote;
  if (__pCreeJob() == nullptr) return FALSE;
  if (PRN_bGetMainPnt(pclErreur)) return TRUE;
  if (pclErreur != nullptr) pclErreur->SetNiveau(3);
  return FALSE;
}

BOOL CInterfPrn::__bOuvreJobImbrique() {
  // the calling job stays in the list, untouched, until the nested one is released
  if (__pCreeJob() == nullptr) return FALSE;
  ++m_nJobsImbriques;
  return TRUE;
}

BOOL CInterfPrn::__bLibereJobs() {
  // a nested job's end of document is not the calling job's
  const bool bImbrique = m_nJobsImbriques > 0;
  if (bImbrique) --m_nJobsImbriques;
  BOOL bTermine = FALSE;
  if (m_pclJob != nullptr) {
    m_pclJob->WaitWorkerIdle(0);
    bTermine = m_pclJob->bDocumentTermine();
    m_pclJob->Release();
    m_pclJob = nullptr;
  }
  int n = m_tabJobs.nGetNombre();
  if (n > 0) {
    CPrint* pclDernier = m_tabJobs[n - 1];
    m_tabJobs.Supprime(n - 1);
    if (pclDernier != nullptr) pclDernier->Release();
  }
  n = m_tabJobs.nGetNombre();
  if (n > 0) {
    m_pclJob = m_tabJobs[n - 1];
    m_pclJob->AddRef();
    if (bTermine && !bImbrique) m_pclJob->SetDocumentTermine();
  }
  return TRUE;
}

BOOL CInterfPrn::bDebutImpression(IVM* pclContexte, const STInfoImpression* pstInfo) {
  if (pstInfo == nullptr || !bOuvreSortie()) return FALSE;
  CPrint* pclJob = pJob();
  if (!pclJob->bDebutImpression(*pstInfo)) return FALSE;
  pclJob->SetObjetVM(pclContexte);
  return !pclJob->bEstAnnule();
}

BOOL CInterfPrn::bDebutImpressionParams(IVM* pclContexte, void* pContexteRapport, const WCHAR* pszNom,
                                        PFNHautDePage pfnHautDePage, PFNBasDePage pfnBasDePage, DWORD dwOptions,
                                        const WCHAR* pszTexte2, BOOL bTotalPages, int nMot, double dReserveBas,
                                        double d1, double d2) {
  STInfoImpression stInfo;
  stInfo.pContexte = pContexteRapport;
  if (pszNom != nullptr) stInfo.sNom = pszNom;
  stInfo.pfnHautDePage = pfnHautDePage;
  stInfo.pfnBasDePage = pfnBasDePage;
  stInfo.nOptions = dwOptions;
  if (pszTexte2 != nullptr) stInfo.sTexte2 = pszTexte2;
  stInfo.bNbPages = bTotalPages;
  stInfo.nReserve3 = nMot;
  stInfo.dReserveBasPage = dReserveBas;
  stInfo.dReserve1 = d1;
  stInfo.dReserve2 = d2;
  return bDebutImpression(pclContexte, &stInfo);
}

int CInterfPrn::nGetDestination() {
  const int nCode = pJob()->nGetDestination();
  // the codes read back are not always the ones stored
  if (nCode == 12353 || nCode == 12355 || nCode == 12356) return 12357;
  if (nCode >= 16 && nCode <= 9999) return 0;
  return nCode;
}

int CInterfPrn::nRafraichitDriver() {
  CPrint* pclJob = pJob();
  COutput* pclCourante = pclJob->pGetSortieCourante();
  COutput* pclMesure = pclJob->pGetSortieMesure();
  if (pclCourante != nullptr) pclCourante->vRafraichitDriver();
  if (pclMesure != nullptr && pclMesure != pclCourante) pclMesure->vRafraichitDriver();
  return TRUE;
}

BOOL CInterfPrn::bInitialiseExport() {
  COutput* pclSortie = pJob()->pGetSortieCourante();
  return pclSortie != nullptr && pclSortie->bInitialiseExport();
}
