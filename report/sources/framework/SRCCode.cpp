// The report's code as the data sources reach it: names, expressions and sort expressions that
// the host's VM evaluates or compiles for the report.
#include <cstring>
#include <string_view>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"
#include "foundation/values/ValeurCodeHote.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IVM.h"
#include "report/model/objects/CObjetAPCodeETA.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/sources/framework/IEtatSource.h"
#include "report/sources/framework/SRC.h"

namespace {

inline constexpr uint32_t ERR_COMPILATION_TRI = 210047;
inline constexpr uint32_t ERR_COMPILATION_TRI_ERR = 210048;

// The report's facade is the object of the coming evaluation while this lives.
class CObjetEvaluation {
 public:
  // The facade comes with a reference that this object owns. Build it before the VM is asked to
  // evaluate, and keep it in scope until the call returns.
  CObjetEvaluation(IEtatSource* pclEtat, IVM* pclVM) : m_pclFacade(pclEtat->pclGetInterfaceEtat()) {
    pclVM->SetObjetTraitement(m_pclFacade);
  }
  ~CObjetEvaluation() {
    if (m_pclFacade != nullptr) m_pclFacade->Release();
  }
  // A copy would release the same reference twice.
  CObjetEvaluation(const CObjetEvaluation&) = delete;
  CObjetEvaluation& operator=(const CObjetEvaluation&) = delete;

 private:
  IObjetAPCodeETA* m_pclFacade;
};

// The text of a value the host laid out, or false when it is no text.
bool bTexteHote(const STValeurHote& st, CXYStringW& clSortie) {
  const int nType = st.wType & 0xFF;
  if (nType != TYPE_PSTRW && nType != TYPE_CARW && nType != TYPE_DSTRW && nType != 20) return false;
  CAny clValeur;
  // When the host value is not converted, its raw area is taken under the same type code.
  if (!VAL_bDepuisHote(st, clValeur)) clValeur.SetValeurBrute(nType, st.abZone);
  return clValeur.nGetTexteW(&clSortie, 0) < 100;
}

// Hands a UTF-16 text to the VM as the next input of a compilation.
bool bAjouteTexte(IVM* pclVM, const WCHAR* pszTexte, CXError* pclErreur) {
  // Each call adds one input, so the order of the calls is the order in which the VM receives the
  // texts.
  CAny clTexte;
  clTexte.SetPtrTexteW(pszTexte);
  return pclVM->bAjouteCode(&clTexte, pclErreur) != FALSE;
}

}  // namespace

BOOL SRC_bEvalueNomVM(IEtatSource* pclEtat, const WCHAR* pszNom, CAny* pclValeur) {
  IVM* pclVM = pclEtat != nullptr ? pclEtat->pclGetVM() : nullptr;
  if (pclVM == nullptr || pclValeur == nullptr) return FALSE;
  CObjetEvaluation clObjet(pclEtat, pclVM);
  // the evaluation's own errors are dropped: a name nobody knows is simply not found
  CXError clErreur(&gstModuleDef);
  // A null name is evaluated as an empty one, and any non-zero answer counts as found.
  return pclVM->nEvalueNom(pszNom != nullptr ? pszNom : u"", 0, pclValeur, &clErreur) != 0 ? TRUE : FALSE;
}

BOOL SRC_bEvalueExpression(IEtatSource* pclEtat, const WCHAR* pszExpression, CAny* pclValeur) {
  IVM* pclVM = pclEtat != nullptr ? pclEtat->pclGetVM() : nullptr;
  if (pclVM == nullptr || pclValeur == nullptr) return FALSE;
  // The evaluation call is not given pclValeur, so it has to be set as the return value
  // beforehand.
  pclVM->SetValeurRetour(pclValeur);
  CObjetEvaluation clObjet(pclEtat, pclVM);
  if (pclVM->nEvalueExpression(pszExpression != nullptr ? pszExpression : u"", 0, pclEtat->pclGetErreur(), 0) != 0)
    return TRUE;
  // A zero answer means failure; the VM's error is then collected into the component's error
  // object before returning.
  CObjetAPCodeETA::RecupereErreurCode(pclVM, pclEtat->pclGetErreur());
  return FALSE;
}

BOOL SRC_bEvalueProcedure(IEtatSource* pclEtat, IAddRefRelease* pclProcedure, CAny* pclValeur) {
  IVM* pclVM = pclEtat != nullptr ? pclEtat->pclGetVM() : nullptr;
  if (pclVM == nullptr || pclValeur == nullptr || pclProcedure == nullptr) return FALSE;
  // Same order as for an expression: return value, then facade, then evaluation.
  pclVM->SetValeurRetour(pclValeur);
  CObjetEvaluation clObjet(pclEtat, pclVM);
  if (pclVM->nEvalueProcedure(pclProcedure, 0, pclEtat->pclGetErreur(), 0) != 0) return TRUE;
  CObjetAPCodeETA::RecupereErreurCode(pclVM, pclEtat->pclGetErreur());
  return FALSE;
}

// Works in three steps: the name and the code line are handed to the VM, the compilation is run
// and its answer read as text, then the procedure is fetched by its name. An empty answer means
// success and any other text is a complaint. An expression "A+B" is compiled as "RENVOYER A+B".
BOOL SRC_bCompileExpressionTri(IEtatSource* pclEtat, const WCHAR* pszNomProcedure, const WCHAR* pszExpression,
                               BOOL bSignaleErreurs, int nArgumentErreur, IAddRefRelease** ppclProcedure) {
  IVM* pclVM = pclEtat != nullptr ? pclEtat->pclGetVM() : nullptr;
  if (pclVM == nullptr || ppclProcedure == nullptr) return FALSE;
  CXError* pclErreur = pclEtat->pclGetErreur();
  CXYStringW clLigne;
  clLigne.nSetSz(u"RENVOYER ");
  clLigne.nAjouteSz(pszExpression != nullptr ? pszExpression : u"");
  // The name must go in before the code line. If the first is refused, the second is not sent.
  if (!bAjouteTexte(pclVM, pszNomProcedure, pclErreur) || !bAjouteTexte(pclVM, clLigne.pGetBuffer(), pclErreur)) {
    CObjetAPCodeETA::RecupereErreurCode(pclVM, pclErreur);
    return FALSE;
  }
  STValeurHote stResultat;
  pclVM->SetRecepteurEvaluation(&stResultat);
  const int nCompile = pclVM->nEvalue(0, 9, 0, 2, pclErreur);
  // The receiver is a local of this function, so it is detached right after the call and before
  // any return; otherwise the VM would keep a pointer to a dead variable.
  pclVM->SetRecepteurEvaluation(nullptr);
  // Zero means the compilation itself could not run, which is reported even when bSignaleErreurs
  // is off. A complaint about the expression comes back as text further down.
  if (nCompile == 0) {
    CObjetAPCodeETA::RecupereErreurCode(pclVM, pclErreur);
    return FALSE;
  }
  CXYStringW clPlainte;
  // An answer that is no text is a failure too, and no message is added for it here.
  if (!bTexteHote(stResultat, clPlainte)) return FALSE;
  if (!clPlainte.bEstVide()) {
    if (bSignaleErreurs && pclErreur != nullptr) {
      // Only the exact text "ERR" selects this case; it has no details to pass on, so no line is
      // added to the message.
      const bool bErr = std::u16string_view(clPlainte.pGetBuffer()) == u"ERR";
      if (bErr) {
        pclErreur->SetErreur(&gstModuleDef, ERR_COMPILATION_TRI_ERR);
      } else {
        pclErreur->SetErreur(&gstModuleDef, ERR_COMPILATION_TRI, nArgumentErreur);
        // the compiler's own words, with the place in the expression
        pclErreur->AjouteLigneMessage(clPlainte.pGetBuffer());
      }
    }
    // Up to this point each failure leaves the caller's earlier procedure in place.
    return FALSE;
  }
  STDemandeProcedure stDemande;
  stDemande.pszNom = pszNomProcedure;
  IAddRefRelease* pclProcedure = pclVM->pclGetProcedure(&stDemande, pclErreur, 0);
  // *ppclProcedure must hold null or a counted procedure on entry. The old one is released even
  // when the VM gave no new one; the caller then holds null and gets FALSE.
  if (*ppclProcedure != nullptr) (*ppclProcedure)->Release();
  *ppclProcedure = pclProcedure;
  return pclProcedure != nullptr ? TRUE : FALSE;
}
