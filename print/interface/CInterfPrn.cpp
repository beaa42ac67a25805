#include "print/interface/CInterfPrn.h"

#include "print/job/PRNJob.h"

namespace {

// The host creates and releases the interface from one thread (plain words, no lock).
CInterfPrn* PRN_pInterfPrn = nullptr;
int PRN_nRefInterfPrn = 0;
bool PRN_bInitialise = false;

}  // namespace

IImpression* PRN_pclQueryInterfPrn() {
  if (PRN_nRefInterfPrn == 0 || PRN_pInterfPrn == nullptr) {
    PRN_pInterfPrn = new CInterfPrn();
    PRN_nRefInterfPrn = 0;
  }
  ++PRN_nRefInterfPrn;
  return PRN_pInterfPrn;
}

int PRN_nGetRefInterfPrn() { return PRN_pInterfPrn != nullptr ? PRN_nRefInterfPrn : 0; }

void CInterfPrn::CInterfPrn_vRelease() {
  if (PRN_pInterfPrn == nullptr || PRN_nRefInterfPrn <= 0) return;
  if (--PRN_nRefInterfPrn == 0) {
    CInterfPrn* pcl = PRN_pInterfPrn;
    PRN_pInterfPrn = nullptr;
    delete pcl;
  }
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

BOOL CInterfPrn::__bInitEx(uintptr_t nContexte, IVMPrincipal* pclHote, CXError* /*pclErreur*/) {
  if (PRN_bInitialise) return TRUE;
  PRN_bInitialise = true;
  m_nContexte = nContexte;
  m_pclHote = pclHote;
  return __pCreeJob() != nullptr;
}

BOOL CInterfPrn::__bLibereJobs() {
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
    if (bTermine) m_pclJob->SetDocumentTermine();
  }
  return TRUE;
}
