#include "host/component/CCompoPrn.h"

#include "foundation/host/HostServices.h"
#include "host/component/CInterfPrnComposante.h"
#include "host/descriptors/COMPO.h"
#include "host/entry/EXT.h"
#include "host/functions/CorpsDessin.h"
#include "host/stubs/CorpsModule9.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/STContexteAppel.h"
#include "print/interface/CInterfPrn.h"
#include "print/job/PRNJob.h"

CCompoPrn* g_pclCompoPrn = nullptr;

namespace {
constexpr uint32_t ePROXY_IMPRESSION = 30;

// The module's factory builds this component from the start of the library.
[[maybe_unused]] const bool s_bFabriqueInstallee = (g_pfnConstruitCompoPrn = &COMPO_pclConstruitCompoPrn, true);
}  // namespace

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
