// What the print job keeps of the host and of its devices: the call context of the host call in
// progress, the host objects the outputs ask for (the image service among them), and the device description of every page.
#include <mutex>
#include <utility>

#include "foundation/errors/CXError.h"
#include "outputs/base/COutput.h"
#include "platform/vm/api/IMainIMG.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "print/job/PRNJob.h"

namespace {

// A host's proxy of a module, or null without the host's main service.
void* pProxyDe(IVMPrincipal* pclHote, int nGenre, int nModule, uint32_t nVersion, const WCHAR* pszNom) {
  if (pclHote == nullptr) return nullptr;
  // The error stays local, so callers learn of a failure only through a null proxy.
  _CXErrorModule9 clErreur;
  return pclHote->pclGetProxyModule(nGenre, nModule, nVersion, 1, pszNom, 9, &clErreur);
}
void* pProxyHote(int nGenre, int nModule, uint32_t nVersion, const WCHAR* pszNom) {
  return pProxyDe(PRN_pGetVMPrincipal(), nGenre, nModule, nVersion, pszNom);
}

IVM* pProxyVM() { return static_cast<IVM*>(pProxyHote(2, 0, 7733270, u"VM")); }

// The host's image service, asked once per process (PRN_nMainIMG) and the value it answered.
// Export outputs read the value on the worker thread; the host ends the component on its own.
std::mutex s_verrouMainIMG;
IMainIMG* s_pclMainIMG = nullptr;
uintptr_t s_nValeurMainIMG = 0;
// The flag is separate from the pointer so that a null answer also counts as asked and the host is
// not questioned again.
bool s_bMainIMGDemande = false;

}  // namespace

// --- the host's image service ------------------------------------------------------------------

uintptr_t PRN_nGetMainIMG(IVMPrincipal* pclHote) {
  // The lock is held through the host call, so a second thread waits and then reads the finished
  // value. A null host does not set the flag, which leaves a later call with a host free to ask.
  std::lock_guard<std::mutex> garde(s_verrouMainIMG);
  if (!s_bMainIMGDemande && pclHote != nullptr) {
    s_bMainIMGDemande = true;
    s_pclMainIMG = static_cast<IMainIMG*>(
        pProxyDe(pclHote, IMainIMG::GENRE, IMainIMG::MODULE, IMainIMG::VERSION, IMainIMG::CLASSE));
    s_nValeurMainIMG = s_pclMainIMG != nullptr ? s_pclMainIMG->nGetValeur() : 0;
  }
  return s_nValeurMainIMG;
}

void PRN_LibereMainIMG() {
  IMainIMG* pclService = nullptr;
  {
    std::lock_guard<std::mutex> garde(s_verrouMainIMG);
    // The pointer is taken out and the state reset under the lock, then the service is released
    // outside it: a release that came back into these functions would block on this mutex. The
    // next request starts afresh.
    pclService = std::exchange(s_pclMainIMG, nullptr);
    s_nValeurMainIMG = 0;
    s_bMainIMGDemande = false;
  }
  if (pclService != nullptr) pclService->vLibere();
}

uintptr_t CPrint::nGetImageHote() { return PRN_nGetMainIMG(PRN_pGetVMPrincipal()); }

// --- the call context ------------------------------------------------------------------------

void CPrint::SetCallContext(int nIdAppelant, IVM* pclContexte, BOOL bFige) {
  CXPrintAutoSynchro verrou(this);
  // A freezing call first lifts an earlier freeze so that its own object can get in, then sets it
  // again at the end. Later calls that do not freeze still update the caller id but leave the
  // object alone.
  if (bFige) m_bObjetVMFige = FALSE;
  if (nIdAppelant != 0) {
    m_nIdAppelant = nIdAppelant;
    PRN_SetAppelantCourant(nIdAppelant);
  }
  if (pclContexte != nullptr) {
    // Both branches leave this method owning one reference, either acquired here or received with
    // the proxy. It is then moved into m_pclObjetVM or given back, so passing the same object
    // twice leaves its count unchanged.
    pclContexte->nAcquiert();
  } else {
    pclContexte = pProxyVM();
  }
  if (pclContexte != nullptr) {
    if (!m_bObjetVMFige && pclContexte != m_pclObjetVM) {
      if (m_pclObjetVM != nullptr) m_pclObjetVM->nLibere();
      m_pclObjetVM = pclContexte;
    } else {
      pclContexte->nLibere();
    }
  }
  if (bFige) m_bObjetVMFige = TRUE;
}

void CPrint::SetObjetVM(IVM* pclContexte) {
  if (pclContexte == nullptr) return;
  // Taken before the lock and given back if the object is frozen or already held. A null context
  // is ignored, whereas SetCallContext replaces it with the proxy.
  pclContexte->nAcquiert();
  CXPrintAutoSynchro verrou(this);
  if (m_bObjetVMFige || pclContexte == m_pclObjetVM) {
    pclContexte->nLibere();
    return;
  }
  if (m_pclObjetVM != nullptr) m_pclObjetVM->nLibere();
  m_pclObjetVM = pclContexte;
}

IVM* CPrint::pGetObjetVM() {
  {
    CXPrintAutoSynchro verrou(this);
    if (m_pclObjetVM != nullptr) {
      // The reference is acquired under the lock, so another thread cannot release the object
      // between the read and its use. The caller must call nLibere on the result, as the barcode
      // call does, unless it is null.
      m_pclObjetVM->nAcquiert();
      return m_pclObjetVM;
    }
  }
  return pProxyVM();
}

uintptr_t CPrint::nGetValeurContexte() {
  CXPrintAutoSynchro verrou(this);
  // The caller id counts only while an object is held; otherwise the answer is 0.
  return m_pclObjetVM != nullptr ? uintptr_t(m_nIdAppelant) : 0;
}

int CPrint::nGetIdAppelant() {
  CXPrintAutoSynchro verrou(this);
  return m_nIdAppelant;
}

void CPrint::SetObjetExterne(IVM* pclObjet) {
  // The new object is acquired before the old one is released, so setting the same object again
  // cannot drop its last reference. Null simply clears the slot.
  if (pclObjet != nullptr) pclObjet->nAcquiert();
  CXPrintAutoSynchro verrou(this);
  if (m_pclObjetExterne != nullptr) m_pclObjetExterne->nLibere();
  m_pclObjetExterne = pclObjet;
}

IVM* CPrint::pGetObjetExterne() {
  CXPrintAutoSynchro verrou(this);
  if (m_pclObjetExterne != nullptr) m_pclObjetExterne->nAcquiert();
  return m_pclObjetExterne;
}

IVMPrincipal* CPrint::pGetPrincipal() { return PRN_pGetVMPrincipal(); }

ICodeBarreHote* CPrint::pGetCodeBarre() { return static_cast<ICodeBarreHote*>(pProxyHote(1, 40, 8, u"CodeBarre")); }

// --- what the outputs read -----------------------------------------------------------------------

int CPrint::nGetTypeSortieCourante() {
  COutput* pclSortie = pGetSortieCourante();
  return pclSortie != nullptr ? pclSortie->nGetType() : 0;
}

void CPrint::SetModeImage(int nValeur) {
  CXPrintAutoSynchro verrou(this);
  // A cancelled job keeps the mode it had.
  if (!m_bAnnule.load()) m_nModeImage = nValeur;
}

// A protected PDF (option bit 0x40) takes its images the first way only.
int CPrint::nGetModeImage() {
  CXPrintAutoSynchro verrou(this);
  const BOOL bSansMode = m_bAnnule.load() || m_bEchec || m_bArreteApresException.load() || (m_dwOptionsPdf & 0x40);
  return bSansMode ? 0 : m_nModeImage;
}

// A report whose engine is still at pass 0 announces two passes; a later pass, or a job without a
// report, announces one.
int CPrint::nGetNbPasses() { return bModeEtat() && m_clMoteur.nGetPasse() == 0 ? 2 : 1; }

const WCHAR* CPrint::pszGetCheminCible() {
  CXPrintAutoSynchro verrou(this);
  return m_clNomFichier.pszGetTexte();
}

void CPrint::SetNomFichierSortie(const WCHAR* pszNom) {
  CXPrintAutoSynchro verrou(this);
  m_clFichierProduit = pszNom != nullptr ? pszNom : u"";
}

void CPrint::SetGarderFichier(BOOL bGarder, int nPage) {
  CXPrintAutoSynchro verrou(this);
  m_bGarderFichier = bGarder;
  // Keeping with page 3 stores 3; keeping with page 0, or not keeping, stores 1, so the kept page
  // is at least 1.
  m_nPageGardee = bGarder && nPage > 0 ? nPage : 1;
}

int CPrint::nGetPageGardee() {
  CXPrintAutoSynchro verrou(this);
  return m_nPageGardee;
}

BOOL CPrint::bGarderFichier() {
  CXPrintAutoSynchro verrou(this);
  return m_bGarderFichier;
}

// --- device descriptions per page --------------------------------------------------------------

void CPrint::SetInfoDC(int nPage, IInfoDC* pclSource) {
  if (pclSource == nullptr || nPage < 0) return;
  // The job stores a duplicate, so later changes to the caller's description do not reach it.
  IInfoDC* pclCopie = pclSource->pDuplique();
  if (pclCopie == nullptr) return;
  {
    CXPrintAutoSynchro verrou(this);
    const int n = m_tabInfoDC.nGetNombre();
    if (nPage < n) {
      m_tabInfoDC.vRemplace(pclCopie, nPage);
    } else {
      IInfoDC* pclDernier = m_tabInfoDC.pGetDernier();
      // Skipped pages repeat the last known description: with 2 entries and nPage 5, indexes 2, 3
      // and 4 are filled with it and the copy lands at 5. An empty list has nothing to repeat, so
      // the copy becomes its first entry.
      while (pclDernier != nullptr && m_tabInfoDC.nGetNombre() < nPage) {
        const int nAvant = m_tabInfoDC.nGetNombre();
        m_tabInfoDC.vAjoute(pclDernier);
        if (m_tabInfoDC.nGetNombre() == nAvant) break;  // the list cannot grow
      }
      m_tabInfoDC.vAjoute(pclCopie);
    }
  }
  pclCopie->vRelease();
}

IInfoDC* CPrint::pGetInfoDC(int nPage, BOOL bSortie) {
  {
    CXPrintAutoSynchro verrou(this);
    if (IInfoDC* pclInfo = m_tabInfoDC.pGetElement(nPage)) {
      // The reference is taken under the lock, since SetInfoDC may replace the entry as soon as it
      // is released.
      pclInfo->AddRef();
      return pclInfo;
    }
  }
  // The current output is asked only when bSortie allows it and no description is stored for the
  // page; otherwise the answer is null.
  COutput* pclSortie = bSortie ? pGetSortieCourante() : nullptr;
  return pclSortie != nullptr ? pclSortie->pGetInfoDC() : nullptr;
}
