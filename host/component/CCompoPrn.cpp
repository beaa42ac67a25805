#include "host/component/CCompoPrn.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "foundation/errors/STModuleDef.h"
#include "foundation/host/HostServices.h"
#include "host/component/CInterfPrnComposante.h"
#include "host/descriptors/COMPO.h"
#include "host/entry/EXT.h"
#include "host/functions/CorpsDessin.h"
#include "host/stubs/CorpsModule9.h"
#include "host/stubs/STUB.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/STContexteAppel.h"
#include "print/interface/CInterfPrn.h"
#include "print/job/PRNJob.h"

CCompoPrn* g_pclCompoPrn = nullptr;

namespace {
constexpr uint32_t ePROXY_IMPRESSION = 30;

// The module's factory builds this component from the start of the library.
[[maybe_unused]] const bool s_bFabriqueInstallee = (g_pfnConstruitCompoPrn = &COMPO_pclConstruitCompoPrn, true);
[[maybe_unused]] const bool s_bAdmissionInstallee = (g_pfnAdmetAppel = &CCompoPrn::bAdmetAppel, true);

constexpr uint32_t ERR_JOB_OCCUPE = 90038;  // not allowed while the job is in this state
// How long a call waits for another component's document to end: longer than any document
// takes, short enough that a component that never ends its document is noticed.
constexpr auto ATTENTE_JOB = std::chrono::seconds(30);

std::recursive_mutex s_verrouAppels;  // held during every call
std::mutex s_verrouProprietaire;
std::condition_variable s_cvJobLibre;
CCompoPrn* s_pclProprietaire = nullptr;  // the component whose document the job holds

void RendJob(CCompoPrn* pcl) {
  {
    std::lock_guard<std::mutex> garde(s_verrouProprietaire);
    if (s_pclProprietaire != pcl) return;
    s_pclProprietaire = nullptr;
  }
  s_cvJobLibre.notify_all();
}
}  // namespace

bool CCompoPrn::bAdmetAppel(IKLLibrary* pclComposante, bool bEntree) {
  CCompoPrn* pcl = pclDe(pclComposante);
  if (pcl == nullptr) return true;
  if (!bEntree) {
    const bool bRend = pcl->m_bRendJob;
    pcl->m_bRendJob = false;
    s_verrouAppels.unlock();
    if (bRend) RendJob(pcl);
    return true;
  }
  {
    std::unique_lock<std::mutex> verrou(s_verrouProprietaire);
    const bool bLibre = s_cvJobLibre.wait_for(verrou, ATTENTE_JOB, [pcl] {
      return s_pclProprietaire == nullptr || s_pclProprietaire == pcl;
    });
    if (!bLibre) {
      pcl->SetErreur(&gstModuleDef, ERR_JOB_OCCUPE);
      return false;
    }
    s_pclProprietaire = pcl;
  }
  s_verrouAppels.lock();
  // the job's reports reach the component of the call in progress
  PRN_SetComposante(pcl);
  return true;
}

CCompoPrn::CCompoPrn() {
  m_pclImpression = static_cast<IImpression*>(EXT_pclQueryProxy(ePROXY_IMPRESSION));
  if (m_pclImpression != nullptr) {
    m_pclInterfPropre = new CInterfPrnComposante(static_cast<CInterfPrn*>(m_pclImpression));
    m_pclInterfComposante = m_pclInterfPropre;
  }
  g_pclCompoPrn = this;
}

CCompoPrn::CCompoPrn(IImpression* pclImpression, IInterfPrnComposante* pclInterfComposante)
    : m_pclImpression(pclImpression), m_pclInterfComposante(pclInterfComposante) {
  g_pclCompoPrn = this;
}

CCompoPrn::~CCompoPrn() {
  if (g_pclCompoPrn == this) g_pclCompoPrn = nullptr;
  bool bAMoi;
  {
    std::lock_guard<std::mutex> garde(s_verrouProprietaire);
    bAMoi = s_pclProprietaire == this || s_pclProprietaire == nullptr;
  }
  // A document left open is closed (what was made of it is kept) while the host still holds
  // the call objects the job keeps: after this, the job holds none of them.
  if (bAMoi && m_pclInterfPropre != nullptr) {
    std::lock_guard<std::recursive_mutex> garde(s_verrouAppels);
    m_pclImpression->vFermeJob();
  }
  if (PRN_pclGetComposante() == this) PRN_SetComposante(nullptr);
  RendJob(this);
  // only the reference taken from the query proxy is this component's to give back
  if (m_pclInterfPropre != nullptr) {
    delete m_pclInterfPropre;
    m_pclImpression->vRelease();
  }
  m_pclImpression = nullptr;
  m_pclInterfComposante = nullptr;
}

BOOL CCompoPrn::bInitComposante(uintptr_t, uintptr_t) {
  COMPO_RemplitCorpsJob(g_stCorpsModule9);
  COMPO_RemplitCorpsDestination(g_stCorpsModule9);
  COMPO_RemplitCorpsGeometrie(g_stCorpsModule9);
  COMPO_RemplitCorpsDessin(g_stCorpsModule9);
  if (m_pclImpression == nullptr) return FALSE;
  return m_pclImpression->bInitEx(0, g_pclVMPrincipal, pclGetErreur());
}

// The host's image service kept by the print side goes back to the host; the print interface
// stays held until the component is destroyed.
void CCompoPrn::TermineComposante(uintptr_t, uintptr_t) { PRN_LibereMainIMG(); }

IVM* CCompoPrn::pclGetVMAppel() const {
  const STContexteAppel* pstContexte = pstGetContexte();
  return pstContexte != nullptr ? pstContexte->pclVM : nullptr;
}

void CCompoPrn::__PasseContexteAppel() {
  IVM* pclVM = pclGetVMAppel();
  // without an installed call there is no caller to hand over
  if (pclVM == nullptr) return;
  m_pclInterfComposante->SetContexteJob(pclVM->nGetContexteAppel(), pclVM);
}

void CCompoPrn::__ImporteErreurJob() {
  const CXError* pclErreurJob = m_pclImpression->pGetErreurJob();
  if (pclErreurJob != nullptr && pclErreurJob->nGetNiveau() != ERR_NIVEAU_AUCUNE) CopieErreur(*pclErreurJob);
}

BOOL CCompoPrn::bFinDocument() {
  // the host may call back into the print functions while the document ends
  if (m_bFinDocumentEnCours) return TRUE;
  m_bFinDocumentEnCours = TRUE;
  __PasseContexteAppel();
  const BOOL bResultat = m_pclImpression->bFinDocument();
  __ImporteErreurJob();
  m_bRendJob = true;
  m_bFinDocumentEnCours = FALSE;
  if (IVM* pclVM = pclGetVMAppel()) pclVM->vFinTraitement();
  return bResultat;
}

CXYString<WCHAR> CCompoPrn::ChaineResultat(const WCHAR* pszTexte) {
  return CXYString<WCHAR>(pszTexte != nullptr ? pszTexte : u"");
}

CAny CCompoPrn::AnyEntier(int nValeur) {
  CAny clValeur;
  clValeur.SetEntier(nValeur);
  return clValeur;
}

IKLLibrary* COMPO_pclConstruitCompoPrn() { return new (std::nothrow) CCompoPrn(); }
