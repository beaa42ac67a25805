/*
 * Gives language objects their reference count, their identity and their link to a host object.
 * The count starts at 1 for the creator, and the two interface getters defined here add a
 * reference that their caller must give back. The host object is attached by SetObjetHote or
 * created on the first call that needs it, and one reference to it is kept until it is replaced or
 * the object is destroyed. Once attached, it answers value reads in place of the local type
 * comparison.
 */
#include "foundation/objects/CObjetComposante.h"

#include "foundation/host/HostServices.h"
#include "platform/vm/api/IObjetHote.h"
#include "platform/vm/api/IVMTypes.h"

CObjetComposanteBase::~CObjetComposanteBase() {
  if (m_pclObjetHote != nullptr) m_pclObjetHote->Release();
}

uint32_t CObjetComposanteBase::AddRef() { return uint32_t(m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1); }

uint32_t CObjetComposanteBase::Release() {
  // Release ordering publishes this thread's writes, and acquire lets the thread that deletes see
  // those of the others. No member may be touched after the delete.
  const int32_t nReste = m_nCompte.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (nReste <= 0) {
    delete this;
    return 0;
  }
  return uint32_t(nReste);
}

IObjetBase* CObjetComposanteBase::pclGetObjetBase() {
  AddRef();
  return this;
}

IObjetComposante* CObjetComposante::pclGetIObjetComposante() {
  AddRef();
  return this;
}

BOOL CObjetComposante::bEstMemeComposante(IObjetComposante* pclComposante) {
  // Compares the underlying objects, because interface pointers to one object can differ in
  // address under multiple inheritance.
  return pclComposante != nullptr && pclComposante->pclGetObjet() == pclGetObjet();
}

void CObjetComposante::SetObjetHote(IObjetHote* pclObjetHote) {
  if (pclObjetHote == m_pclObjetHote) return;
  // The new reference is taken before the old one is dropped, in case releasing the old host
  // object would bring down the new one. Null simply detaches.
  if (pclObjetHote != nullptr) pclObjetHote->AddRef();
  if (m_pclObjetHote != nullptr) m_pclObjetHote->Release();
  m_pclObjetHote = pclObjetHote;
}

int CObjetComposante::nLitValeur(void** ppValeur, CTypeVM* pclType, uintptr_t nMot) {
  if (ppValeur == nullptr) return 0;
  // An attached host object decides the whole answer, and the local type test is skipped.
  if (m_pclObjetHote != nullptr) return m_pclObjetHote->nLitValeur(ppValeur, pclType, nMot);
  *ppValeur = nLitValeurValide(pclType);
  return *ppValeur != nullptr ? 1 : 0;
}

void* CObjetComposante::nLitValeurValide(CTypeVM* pclType) {
  // an unresolved type is nobody's: it names no object
  return pclType != nullptr && pclType == pclGetTypeHote() ? pclGetObjet() : nullptr;
}

BOOL CObjetComposante::bEstInterface(const void* pInterface) {
  // Only the address of the IObjetComposante part matches; a pointer to another base of the same
  // object may not.
  return pInterface == static_cast<const IObjetComposante*>(this);
}

int CObjetComposante::nTransmetHote(uintptr_t* pnSortie) {
  if (m_pclObjetHote != nullptr) m_pclObjetHote->RecoitObjet(pclGetObjetBase(), pclGetTypeHote(), pnSortie);
  return 0;
}

IObjetHote* CObjetComposante::__pclObjetHoteCree(uintptr_t nMot1, uintptr_t nMot2) {
  // A failed creation leaves the member null, so the next call tries again. The pointer returned
  // is borrowed from the member.
  if (m_pclObjetHote == nullptr && g_pclVMTypes != nullptr)
    m_pclObjetHote = g_pclVMTypes->pclCreeObjetHote(this, nMot1, nMot2);
  return m_pclObjetHote;
}

uintptr_t CObjetComposante::pclCreeObjetHote(uintptr_t nMot1, uintptr_t nMot2) {
  IObjetHote* pclHote = __pclObjetHoteCree(nMot1, nMot2);
  // The two words serve both to create the host object, if there is none yet, and as arguments of
  // the call; without a host object the result is 0.
  return pclHote != nullptr ? pclHote->nAppelle(nMot1, nMot2) : 0;
}

uintptr_t CObjetComposante::pclCreeObjetHote2(uintptr_t nMot1, uintptr_t nMot2, uintptr_t nMot3) {
  IObjetHote* pclHote = __pclObjetHoteCree(nMot1, nMot2);
  return pclHote != nullptr ? pclHote->nAppelle2(nMot1, nMot2, nMot3) : 0;
}
