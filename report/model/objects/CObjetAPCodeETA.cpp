/*
 * Gives report objects their common behaviour towards the host: facade, properties, code
 * identifier and processes. A property call goes from its number to an entry of the shared table,
 * then through a plain function to the object's virtual accessor, where a class may override the
 * base refusal. The table is filled during static initialisation. A process run sets up the VM and
 * the report component, executes the object's code, then puts the earlier state back. Objects
 * without a VM or without code are accepted, and each operation settles what that means for it.
 */
#include "report/model/objects/CObjetAPCodeETA.h"

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "foundation/strings/CXYString.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IVM.h"
#include "report/model/objects/CIObjetAPCodeETA.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/objects/PROPValeur.h"

CObjetAPCodeETA::CObjetAPCodeETA() = default;

// The facade is not released here: the base destructor destroys it after this body.
CObjetAPCodeETA::~CObjetAPCodeETA() {
  // the compiled code the VM handed is a counted object of the host's
  if (m_pCode != nullptr) static_cast<IAddRefRelease*>(m_pCode)->Release();
  if (m_pclContexteCode != nullptr) m_pclContexteCode->Release();
}

CIObjetAPCodeETA* CObjetAPCodeETA::CreeIObjet() {
  // Stored in the object because pclGetFacade tests this member; otherwise each request would make
  // another facade and the destructor would free none of them.
  m_pclIObjet = new CIObjetAPCodeETA(this);
  return m_pclIObjet;
}

IObjetBase* CObjetAPCodeETA::pclGetObjetBase() {
  // The reference is for the caller, who must release it.
  AddRef();
  return this;
}

// Fixes the pointer type before it becomes void*: the receiver must cast back to IObjetAPCodeETA*
// and no other type. The result carries a reference.
void* CObjetAPCodeETA::pclGetIObjet() { return static_cast<IObjetAPCodeETA*>(pclGetInterface()); }

const WCHAR* CObjetAPCodeETA::pszGetNom(const CObjetAPCodeETA* pclObjet) {
  return pclObjet == nullptr ? u"(NULL)" : pclObjet->pszGetNom();
}

BOOL CObjetAPCodeETA::bOperationHote9(CAny*, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_OPERATION_HOTE, pszGetNom());
  return FALSE;
}
// Goes through the virtual bOperationHote9, so a class that overrides that one changes this
// operation and bGetElementIndice too.
BOOL CObjetAPCodeETA::bOperationHote30(CAny* pclValeur, CXError* pclErreur) { return bOperationHote9(pclValeur, pclErreur); }
BOOL CObjetAPCodeETA::bGetElementIndice(CAny* pclValeur, CXError* pclErreur) { return bOperationHote9(pclValeur, pclErreur); }

void CObjetAPCodeETA::SetIdCode(uint32_t, uint32_t nBas, uint32_t nHaut) {
  // The high word is widened before the shift, since shifting 32 bits by 32 is undefined. High 1
  // and low 2 give 0x100000002.
  m_nIdCode = uint64_t{nHaut} << 32 | nBas;
}

void CObjetAPCodeETA::CopieNom(CXYString<WCHAR>& clSortie) { clSortie = pszGetNom(); }

CObjetAPCodeETA* CObjetAPCodeETA::pclSiNomEgal(const WCHAR* pszNom, int nMode) {
  if (nMode == 0 || nMode == 4 || pszNom == nullptr) return nullptr;
  return m_sNom.bEgalSansCasse(pszNom) ? this : nullptr;
}

IObjetAPCodeETA* CObjetAPCodeETA::pclGetInterface() { return pclGetFacade(); }

IObjetAPCodeETA* CObjetAPCodeETA::pclGetInterfaceElement(const WCHAR* pszNom) {
  CObjetAPCodeETA* pcl = pclChercheElement(pszNom, 1);
  // The search result is tested first because pclGetInterface is a virtual call on it; that call
  // adds the caller's reference.
  return pcl != nullptr ? pcl->pclGetInterface() : nullptr;
}

BOOL CObjetAPCodeETA::bRefuse(CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_PROPRIETE_INTERDITE);
  return FALSE;
}

// Numbers outside the table are refused like a property the object does not have, never read
// past the table.
BOOL CObjetAPCodeETA::bGetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) {
  const STPropriete* pst = PROP_pGetPropriete(nPropriete);
  // An entry may exist with only one side filled, so the getter is tested apart from the entry;
  // bSetPropriete does the same with the setter.
  if (pst == nullptr || pst->pfnGet == nullptr) return bRefuse(pclErreur);
  return pst->pfnGet(this, pclValeur, pclErreur);
}

BOOL CObjetAPCodeETA::bSetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) {
  const STPropriete* pst = PROP_pGetPropriete(nPropriete);
  if (pst == nullptr || pst->pfnSet == nullptr) return bRefuse(pclErreur);
  return pst->pfnSet(this, pclValeur, pclErreur);
}

// Every object answers its name (16), read-only; the other accessors refuse.
#define KL_DEFINIT_ACCESSEUR(n, Nom)                                              \
  BOOL CObjetAPCodeETA::bGetProp##Nom(CAny* pclValeur, CXError* pclErreur) {     \
    if constexpr (n == 16) {                                                      \
      PROPVAL_SetTexte(pclValeur, pszGetNom());                                   \
      return TRUE;                                                                \
    } else {                                                                      \
      (void)pclValeur;                                                            \
      return bRefuse(pclErreur);                                                  \
    }                                                                             \
  }                                                                               \
  BOOL CObjetAPCodeETA::bSetProp##Nom(CAny*, CXError* pclErreur) { return bRefuse(pclErreur); }
// Defines a getter and a setter for each entry of the list. The number is tested at compile time,
// so only the getter of 16 has the name branch.
PROP_LISTE_ACCESSEURS(KL_DEFINIT_ACCESSEUR)
#undef KL_DEFINIT_ACCESSEUR

namespace {

// Each pair calls the object's accessor through its table, so that overrides are reached.
#define KL_PAIRE(n, Nom)                                                                                    \
  BOOL bGet_##n(CObjetAPCodeETA* pcl, CAny* pclValeur, CXError* pclErreur) { return pcl->bGetProp##Nom(pclValeur, pclErreur); } \
  BOOL bSet_##n(CObjetAPCodeETA* pcl, CAny* pclValeur, CXError* pclErreur) { return pcl->bSetProp##Nom(pclValeur, pclErreur); }
PROP_LISTE_ACCESSEURS(KL_PAIRE)
#undef KL_PAIRE

const bool g_bAccesseursInstalles = [] {
  bool bTous = true;
// The install call stands before && bTous so that a failed pair does not stop the following ones
// from being installed.
#define KL_INSTALLE(n, Nom) bTous = PROP_bInstalleAccesseur(g_tabProprietes, n, &bGet_##n, &bSet_##n) && bTous;
  PROP_LISTE_ACCESSEURS(KL_INSTALLE)
#undef KL_INSTALLE
  return bTous;
}();

}  // namespace

int CObjetAPCodeETA::nDeclareCode(IVM* pclVM, const WCHAR* pszNomComplet) {
  // The full name is declared together with the current identifier, the same one
  // bExecuteTraitement later passes to the VM. Without a VM the answer is 0.
  return pclVM != nullptr ? pclVM->nDeclareCode(pszNomComplet, m_nIdCode) : 0;
}

int CObjetAPCodeETA::nDeclareCodeDansVM() {
  (void)g_bAccesseursInstalles;
  IVM* pclVM = pclGetVM();
  if (pclVM == nullptr) return 0;
  CTString sNom;
  GetNomComplet(sNom);
  return nDeclareCode(pclVM, sNom.pszGetTexte());
}

// -1 marks that no page was stored, so the host is asked at each call and a later change there is
// followed.
int CObjetAPCodeETA::nGetPageDeCode() { return m_nPageDeCode != -1 ? m_nPageDeCode : TXT_nPageCodeHote(0, 0); }

void CObjetAPCodeETA::SetContexteCode(IAddRefRelease* pclContexte) {
  // The new context is referenced before the old one is released; setting the same context again
  // could otherwise free it in between.
  if (pclContexte != nullptr) pclContexte->AddRef();
  if (m_pclContexteCode != nullptr) m_pclContexteCode->Release();
  m_pclContexteCode = pclContexte;
}

bool CObjetAPCodeETA::bVMUnicode() {
  IVM* pclVM = pclGetVM();
  if (pclVM == nullptr) return false;
  const int n = pclVM->nGetModeTexte();
  return n == 1 || n == 2;
}

void CObjetAPCodeETA::TexteVersVM(CAny* pclValeur) {
  if (pclValeur == nullptr) return;
  const int nType = pclValeur->nGetType();
  const bool bTexte = nType == TYPE_CARW || nType == TYPE_DSTRW || nType == 20 || nType == TYPE_PSTRW ||
                      nType == TYPE_DATEW || nType == TYPE_TIMEW;
  // Values of other types, numbers for instance, are left alone. The type is tested first, so the
  // VM is queried only for texts.
  if (bTexte && bVMUnicode()) pclValeur->nConvertit(TYPE_DSTRA, 0, 1);
}

IContexteExecutionEtat* CObjetAPCodeETA::pclGetContexteExecution(CObjetAPCodeETA* pclObjet) {
  IVM* pclVM = pclObjet != nullptr ? pclObjet->pclGetVM() : nullptr;
  if (pclVM == nullptr) return nullptr;
  // A null object or an object without a VM has already given null, so callers test only the
  // result.
  return IContexteExecutionEtat::pclDeObjetHote(pclVM->pclGetObjet(IContexteExecutionEtat::GENRE_COMPOSANTE_ETAT));
}

namespace {

// Puts the host's current object and the report component's current process back on every way
// out of a process run.
class CRestaureTraitement {
 public:
  // Reads the state to be restored, so it must be built before the run changes anything. pclVM
  // must not be null; the component may be.
  CRestaureTraitement(IVM* pclVM, IContexteExecutionEtat* pclComposante)
      : m_pclVM(pclVM), m_pclComposante(pclComposante), m_pObjetCourant(pclVM->pclGetObjetCourant()) {
    if (m_pclComposante != nullptr) {
      m_nTraitement = m_pclComposante->nGetTraitementCourant();
      m_nValeur = m_pclComposante->nGetValeurTraitement();
    }
  }
  CRestaureTraitement(const CRestaureTraitement&) = delete;
  CRestaureTraitement& operator=(const CRestaureTraitement&) = delete;
  // Makes nested runs work: if code running for 0x5000f starts 0x50010 on the same component,
  // 0x5000f is current again once the inner run ends.
  ~CRestaureTraitement() {
    m_pclVM->SetObjetCourant(m_pObjetCourant);
    if (m_pclComposante != nullptr) {
      m_pclComposante->SetTraitementCourant(m_nTraitement);
      m_pclComposante->SetValeurTraitement(m_nValeur);
    }
  }

 private:
  IVM* m_pclVM;
  IContexteExecutionEtat* m_pclComposante;
  void* m_pObjetCourant;
  uint32_t m_nTraitement = 0;
  uintptr_t m_nValeur = 0;
};

// Accepts null, so an object without a context needs no separate test.
struct CLibere {
  void operator()(IAddRefRelease* p) const {
    if (p != nullptr) p->Release();
  }
};

}  // namespace

BOOL CObjetAPCodeETA::bExecuteTraitement(CObjetAPCodeETA* pclObjet, IVM* pclVM, uint32_t nTraitement, CXError* pclErreur,
                                         uintptr_t nArgumentHote, void* pclResultat, uintptr_t nValeur) {
  // Tested before the VM: an object whose identifier is 0 succeeds even with no VM, while one with
  // code fails there.
  if (pclObjet == nullptr || pclObjet->nGetIdCode() == 0) return TRUE;
  if (pclVM == nullptr) return FALSE;
  // This reference keeps the object alive during the run, even if the executed code releases it
  // elsewhere.
  IObjetAPCodeETA* pclFacade = pclObjet->pclGetInterface();
  pclVM->SetObjetTraitement(pclFacade);
  BOOL bResultat = FALSE;
  {
    // The inner block makes clRestaure put the state back before the facade is released below,
    // while the object still exists.
    IContexteExecutionEtat* pclComposante = pclGetContexteExecution(pclObjet);
    CRestaureTraitement clRestaure(pclVM, pclComposante);
    IAddRefRelease* pclContexte = pclObjet->pclGetObjetContexte();
    // Done after clRestaure has saved the previous current object. Without a context, the current
    // object stays as it was.
    if (pclContexte != nullptr) pclVM->SetObjetCourant(pclContexte);
    if (pclResultat != nullptr) pclVM->SetValeurRetour(pclResultat);
    if (pclComposante != nullptr) {
      pclComposante->SetTraitementCourant(nTraitement);
      pclComposante->SetValeurTraitement(nValeur);
    }
    bResultat = pclVM->bExecuteCode(pclObjet->nGetIdCode(), nTraitement, pclObjet->pclGetCode(), pclErreur, nArgumentHote);
    // The error is fetched while the failed call is still the VM's last one, before the earlier
    // state is put back.
    if (!bResultat) RecupereErreurCode(pclVM, pclErreur);
    CLibere()(pclContexte);
  }
  // May delete the object, so pclObjet is not used after it; the result is already in a local.
  pclFacade->Release();
  return bResultat;
}

void CObjetAPCodeETA::RecupereErreurCode(IVM* pclVM, CXError* pclErreur) {
  if (pclVM == nullptr || pclErreur == nullptr) return;
  const WCHAR* pszMessage = nullptr;
  const uint32_t nId = pclVM->nGetErreurCode(&pszMessage);
  // Identifier 0 means the host gives no error, and what pclErreur already holds is then kept.
  if (nId != 0) pclErreur->SetErreurHote(nId, pszMessage);
}

BOOL CObjetAPCodeETA::LitChaineCodePage(CObjetAPCodeETA* pclObjet, CZVBuffer& clBuffer, CTString& clSortie) {
  // pclObjet is needed only when the format is not 1. Its page comes from the virtual
  // nGetPageDeCode, so an override or the host's page applies.
  const UINT nCodePage = clBuffer.nGetFormatTexte() == 1 ? 1252 : static_cast<UINT>(pclObjet->nGetPageDeCode());
  return clBuffer.LitChaineCp(clSortie, 0, nCodePage);
}
