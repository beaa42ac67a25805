// The report's code in a call: processes, names, expressions and procedures run in the host's
// language, for the object the library names, with the report reached through the report
// component's access.
#include <atomic>
#include <cstring>
#include <string>

#include "platform/vm/api/IKLLibrary.h"
#include "platform/vm/lib/call/CAppelVM.h"
#include "platform/vm/lib/code/CMoteurCode.h"

namespace klvm {

namespace {

// The language's word that opens a sort expression the library compiles ("RENVOYER " + the
// expression), and its own.
constexpr std::u16string_view kRenvoyer = u"RENVOYER ";

// What the host makes for a report's code to run queries in: its name and code identifier.
class CExecutionVM final : public IAddRefRelease {
 public:
  // The count starts at 1, so the creator owns the first hold and need not call AddRef.
  CExecutionVM(std::u16string sNom, uint64_t nIdCode) : m_sNom(std::move(sNom)), m_nIdCode(nIdCode) {}
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }

 private:
  ~CExecutionVM() = default;
  std::u16string m_sNom;
  uint64_t m_nIdCode;
  std::atomic<uint32_t> m_nCompte{1};
};

// A procedure the library holds is one of this interpreter's.
CProcedureCode* pclProcedureDe(IAddRefRelease* pcl) { return dynamic_cast<CProcedureCode*>(pcl); }

}  // namespace

// Asked of the component at each use. Null until a report component is set, so the callers test it
// or pass it on as it is.
IAccesCodeEtat* CAppelVM::__pclAcces() const {
  if (m_pclComposanteEtat == nullptr) return nullptr;
  return static_cast<IAccesCodeEtat*>(m_pclComposanteEtat->pclGetValeurIndice(IAccesCodeEtat::INDICE_ACCES_CODE));
}

// Records the failure for nGetErreurCode and answers 0, which reads as FALSE in the BOOL methods,
// so a caller can fail in one return statement.
int CAppelVM::__nEchec(const std::string& sMessage) {
  m_nErreurCode = CMoteurCode::ERREUR_CODE;
  m_sErreurCode = CODE_sUtf16(sMessage);
  return 0;
}

bool CAppelVM::__bRenvoie(void* pclRecepteur, const STValeurCode& stValeur) {
  IAccesCodeEtat* pclAcces = __pclAcces();
  if (pclRecepteur == nullptr || pclAcces == nullptr) return false;
  const STValeurHote st = stValeur.stHote();
  return pclAcces->bEcritValeur(pclRecepteur, &st) != FALSE;
}

// The cast gives null both for a null procedure and for one that is not this interpreter's, so
// both end as the same error. A result without a receiver is dropped and the run still answers 1.
int CAppelVM::__nExecute(IAddRefRelease* pclProcedure, void* pclRecepteur) {
  CProcedureCode* pcl = pclProcedureDe(pclProcedure);
  if (m_pclCode == nullptr || pcl == nullptr) return __nEchec("no code of the host's language to run");
  const STContexteCode stContexte{__pclAcces(), m_pclObjetTraitement};
  STValeurCode stResultat;
  std::string sErreur;
  if (!m_pclCode->bExecute(*pcl, stContexte, stResultat, sErreur)) return __nEchec(sErreur);
  __bRenvoie(pclRecepteur, stResultat);
  return 1;
}

BOOL CAppelVM::bExecuteCode(uint64_t nIdCode, uint32_t nTraitement, void*, void*, uintptr_t) {
  m_nErreurCode = 0;
  // Taken before any branch, so that a run that fails or finds no code cannot leave its receiver
  // to the next one.
  void* pRecepteur = m_pValeurRetour;
  m_pValeurRetour = nullptr;  // a receiver serves one run
  if (m_pTraitements != nullptr) {
    const auto it = m_pTraitements->find({nIdCode, nTraitement});
    if (it != m_pTraitements->end() && it->second) return it->second(*this);
  }
  // a process the host has no code for runs nothing
  if (m_pclCode == nullptr || !m_pclCode->bATraitement(nIdCode, nTraitement)) return TRUE;
  std::string sErreur;
  CProcedureCode* pcl = m_pclCode->pclTraitement(nIdCode, nTraitement, sErreur);
  if (pcl == nullptr) return __nEchec(sErreur);
  const int n = __nExecute(pcl, pRecepteur);
  pcl->Release();
  return n != 0 ? TRUE : FALSE;
}

BOOL CAppelVM::bAjouteCode(const void* pclValeur, void*) {
  IAccesCodeEtat* pclAcces = __pclAcces();
  STValeurHote st;
  // Only the low byte of wType is compared; the higher bits are masked off and do not cause a
  // refusal.
  if (pclAcces == nullptr || !pclAcces->bLitValeur(pclValeur, &st) || (st.wType & 0xFF) != TYPE_PSTRW) return FALSE;
  const WCHAR* psz = nullptr;
  std::memcpy(&psz, st.abZone, sizeof psz);
  m_tabEntreesCode.emplace_back(psz != nullptr ? psz : u"");
  return TRUE;
}

// Turns the entries queued by bAjouteCode into one compiled procedure: the first is its name, the
// second its line. A line that does not compile still answers 1 and tells why through the
// complaint; 0 means there was no interpreter or not exactly two entries.
int CAppelVM::__nCompileEntrees() {
  std::vector<std::u16string> tabEntrees;
  // The swap empties the queue even when the count is then refused, so three entries do not spill
  // into the next compilation.
  tabEntrees.swap(m_tabEntreesCode);
  m_nErreurCode = 0;
  if (m_pclCode == nullptr || tabEntrees.size() != 2) return __nEchec("the compiler takes a name and one line");
  const std::u16string& sNom = tabEntrees[0];
  std::u16string sLigne = tabEntrees[1];
  // "RENVOYER a+b" becomes "return a+b". A line that does not begin with the word, or is shorter
  // than it, is compiled as it stands.
  if (sLigne.compare(0, kRenvoyer.size(), kRenvoyer) == 0) sLigne = u"return " + sLigne.substr(kRenvoyer.size());
  std::string sErreur;
  CProcedureCode* pcl = m_pclCode->pclCompile(CODE_sUtf8(sNom), CODE_sUtf8(sLigne), sErreur);
  // An empty complaint means success, so a failure that brings no message gets "ERR" to stay
  // distinct from it.
  m_sComplainte = pcl != nullptr ? std::u16string() : CODE_sUtf16(sErreur.empty() ? "ERR" : sErreur);
  if (pcl != nullptr) m_pclCode->GardeProcedure(CODE_sUtf8(sNom), pcl);
  if (m_pstRecepteur != nullptr) {
    // the complaint stays here until the next compilation
    STValeurHote& st = *m_pstRecepteur;
    st = STValeurHote{};
    st.wType = TYPE_PSTRW;
    const WCHAR* psz = m_sComplainte.c_str();
    std::memcpy(st.abZone, &psz, sizeof psz);
  }
  return 1;
}

IAddRefRelease* CAppelVM::pclGetProcedure(const STDemandeProcedure* pstDemande, void*, int) {
  if (m_pclCode == nullptr || pstDemande == nullptr || pstDemande->pszNom == nullptr) return nullptr;
  return m_pclCode->pclGetProcedure(CODE_sUtf8(pstDemande->pszNom));
}

BOOL CAppelVM::bChargeProcedure(const WCHAR* pszNom, const void* pCode, uint32_t nOctets,
                                IAddRefRelease** ppclProcedure, void*) {
  m_nErreurCode = 0;
  if (ppclProcedure == nullptr) return FALSE;
  if (m_pclCode == nullptr) return __nEchec("no interpreter for the report's code");
  if (pCode == nullptr || nOctets == 0) return __nEchec("the definition carries no code for the procedure");
  std::string sErreur;
  CProcedureCode* pcl = m_pclCode->pclCompile(CODE_sUtf8(pszNom != nullptr ? pszNom : u""),
                                               std::string_view(static_cast<const char*>(pCode), nOctets), sErreur);
  if (pcl == nullptr) return __nEchec(sErreur);
  // The former procedure is let go only after the new one has compiled, so a failure leaves the
  // caller's slot as it was.
  if (*ppclProcedure != nullptr) (*ppclProcedure)->Release();
  *ppclProcedure = pcl;
  return TRUE;
}

int CAppelVM::nEvalueExpression(const WCHAR* pszExpression, int, void*, int) {
  m_nErreurCode = 0;
  void* pRecepteur = m_pValeurRetour;
  m_pValeurRetour = nullptr;
  if (m_pclCode == nullptr) return __nEchec("no interpreter for the report's code");
  std::string sErreur;
  // "a+b" is compiled as "return a+b", so the expression's value comes back as a procedure's
  // result. The procedure is let go after this one run.
  const std::u16string sTexte = u"return " + std::u16string(pszExpression != nullptr ? pszExpression : u"");
  CProcedureCode* pcl = m_pclCode->pclCompile("expression", CODE_sUtf8(sTexte), sErreur);
  if (pcl == nullptr) return __nEchec(sErreur);
  const int n = __nExecute(pcl, pRecepteur);
  pcl->Release();
  return n;
}

// Unlike in nEvalueExpression, the procedure belongs to the caller: no hold is released here, so
// it can be run again.
int CAppelVM::nEvalueProcedure(IAddRefRelease* pclProcedure, int, void*, int) {
  m_nErreurCode = 0;
  void* pRecepteur = m_pValeurRetour;
  m_pValeurRetour = nullptr;
  return __nExecute(pclProcedure, pRecepteur);
}

// Answers 1 only when a value was found and written to pclSortie; a 0 leaves the error code
// untouched.
int CAppelVM::nEvalueNom(const WCHAR* pszNom, int, void* pclSortie, void*) {
  if (pszNom == nullptr || pszNom[0] == 0) return 0;
  // the host's variables first
  STValeurCode stValeur;
  if (m_pclCode != nullptr && m_pclCode->bLitVariable(CODE_sUtf8(pszNom), stValeur))
    return __bRenvoie(pclSortie, stValeur) ? 1 : 0;
  IAccesCodeEtat* pclAcces = __pclAcces();
  STValeurHote st;
  if (pclAcces == nullptr || pclAcces->nLitNom(m_pclObjetTraitement, pszNom, &st) != IAccesCodeEtat::NOM_VALEUR)
    return 0;
  return pclAcces->bEcritValeur(pclSortie, &st) != FALSE ? 1 : 0;
}

IAddRefRelease* CAppelVM::pclCreeExecution(const WCHAR* pszNomComplet, uint64_t nIdCode) {
  return new CExecutionVM(pszNomComplet != nullptr ? pszNomComplet : u"", nIdCode);
}

uint32_t CAppelVM::nGetErreurCode(const WCHAR** ppszMessage) {
  // The message points into this object's own string, so it holds until the next failure rewrites
  // it. Without an error the pointer is set to null, not to an older text.
  if (ppszMessage != nullptr) *ppszMessage = m_nErreurCode != 0 ? m_sErreurCode.c_str() : nullptr;
  return m_nErreurCode;
}

}  // namespace klvm
