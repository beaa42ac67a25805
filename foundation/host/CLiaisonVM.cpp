/*
 * Makes the host's binding object on the first bind and forwards reads and calls to it. Only nLie
 * and nLieEx create the object; the other operations work with the one already held. Values read
 * come back in a host record, which nPrend turns into a CAny.
 */
#include "foundation/host/CLiaisonVM.h"

#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/ILiaisonHote.h"
#include "platform/vm/api/IVMTypes.h"

namespace {

// What the host read becomes the value on success; otherwise what it may have left is freed.
int nPrend(int nResultat, STValeurHote& stLue, CAny* pclValeur) {
  // Takes over the raw value before the result is tested, so that a failed read is cleaned up by
  // this local's destructor.
  CAny clLue;
  clLue.SetValeurBrute(stLue.wType & 0xFF, stLue.abZone);
  clLue.SetNull((stLue.wType & TYPEVALEUR_NULL) != 0);
  // A null pclValeur is allowed: the value read is then dropped and the result still returned.
  if (nResultat != 0 && pclValeur != nullptr) *pclValeur = clLue;
  return nResultat;
}

}  // namespace

CLiaisonVM::~CLiaisonVM() {
  if (m_pclObjet != nullptr) m_pclObjet->Release();
}

ILiaisonHote* CLiaisonVM::__pclObjet(CXError* pclErreur) {
  // A creation that fails leaves the pointer null, so the next bind tries again.
  if (m_pclObjet == nullptr && g_pclVMTypes != nullptr)
    m_pclObjet = static_cast<ILiaisonHote*>(g_pclVMTypes->pclCreeObjet(this, pclErreur));
  return m_pclObjet;
}

int CLiaisonVM::nLie(const WCHAR* pszNom, CXError* pclErreur) {
  ILiaisonHote* pclObjet = __pclObjet(pclErreur);
  return pclObjet != nullptr ? pclObjet->nLie(pszNom, &m_nContexte, pclErreur) : 0;
}

int CLiaisonVM::nLieEx(void* pValeur, const WCHAR* pszNom, const WCHAR* pszChemin, CXError* pclErreur) {
  ILiaisonHote* pclObjet = __pclObjet(pclErreur);
  return pclObjet != nullptr ? pclObjet->nLieEx(pValeur, pszNom, pszChemin, &m_nContexte, pclErreur) : 0;
}

int CLiaisonVM::nLitValeur(CAny* pclValeur, uintptr_t nArgument) {
  if (m_pclObjet == nullptr) return 1;
  STValeurHote st;
  // st is passed by reference, so nPrend sees what the host call wrote into it.
  return nPrend(m_pclObjet->nLitValeur(&st, nArgument), st, pclValeur);
}

int CLiaisonVM::nAppelle14(void* pElement, IRecepteurValeurHote* pclObjet, CXError* pclErreur, uintptr_t nArgument) {
  return m_pclObjet != nullptr ? m_pclObjet->nAppelle14(pElement, pclObjet, pclErreur, nArgument) : 1;
}

int CLiaisonVM::nAppelle15(CAny* pclValeur, CXError* pclErreur, uintptr_t nArgument) {
  if (m_pclObjet == nullptr) return 1;
  STValeurHote st;
  return nPrend(m_pclObjet->nAppelle15(&st, pclErreur, nArgument), st, pclValeur);
}

int CLiaisonVM::nAppelle16(void* pElement, CAny* pclValeur, CXError* pclErreur, uintptr_t nArgument) {
  if (m_pclObjet == nullptr) return 1;
  STValeurHote st;
  return nPrend(m_pclObjet->nAppelle16(pElement, &st, pclErreur, nArgument), st, pclValeur);
}

void CLiaisonVM::Detache(uintptr_t nArgument) {
  if (m_pclObjet == nullptr) return;
  m_pclObjet->Detache(nArgument);
  m_pclObjet->Release();
  // Cleared so that the destructor does not release it a second time and a later bind makes a new
  // object.
  m_pclObjet = nullptr;
}
