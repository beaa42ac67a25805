/*
 * Keeps a component's call context and its errors. Each host call enters through
 * pSetContexteAppel, which records the calling thread and brings up an error left by another
 * thread. CopieErreur writes directly to the error object on the call's thread and otherwise parks
 * the error under the mutex until RemonteErreurEnAttente collects it.
 */
#include "foundation/components/CKLLibrary.h"

#include "foundation/text/TXT.h"
#include "platform/vm/api/Exports.h"
#include "platform/vm/api/STContexteAppel.h"
#include "platform/win/WinThread.h"

CKLLibrary::CKLLibrary()
    : m_pclErreur(new _CXErrorModule9), m_nThreadCreation(GetCurrentThreadId()), m_pclEnAttente(new _CXErrorModule9) {
  // The component holds one reference on each error object and gives it back in the destructor.
  m_pclErreur->AddRef();
  m_pclEnAttente->AddRef();
}

CKLLibrary::~CKLLibrary() {
  m_pclEnAttente->Release();
  m_pclErreur->Release();
}

int CKLLibrary::nDetruit() {
  // The component must have been created with new, and nothing may touch it after this call.
  delete this;
  return 0;
}

const WCHAR* CKLLibrary::pszGetNom() { return TXT_pszTexteVide; }

BOOL CKLLibrary::bSetParametre(uint32_t nCle, uintptr_t nValeur) {
  if (nCle != 1) return FALSE;
  m_nThreadCreation = static_cast<DWORD>(nValeur);
  return TRUE;
}

uintptr_t CKLLibrary::nInfoComposante(uint32_t nRequete, uint32_t nIndice) { return InfoComposante(nRequete, nIndice); }

STContexteAppel* CKLLibrary::pSetContexteAppel(STContexteAppel* pstContexte) {
  STContexteAppel* pstPrecedent = m_pstContexte;
  m_pstContexte = pstContexte;
  // Must precede RemonteErreurEnAttente, which does nothing unless the current thread is the
  // recorded one.
  m_nThreadAppel.store(GetCurrentThreadId());
  // what the worker raised since the last call is this call's to see
  if (pstContexte != nullptr) RemonteErreurEnAttente();
  return pstPrecedent;
}

void* CKLLibrary::pclGetValeurIndiceContexte(STContexteAppel* pstContexte) {
  STContexteAppel* pstPrecedent = pSetContexteAppel(pstContexte);
  void* pclValeur = pclGetValeurIndice(pstContexte != nullptr ? pstContexte->nMot2 : 0);
  // Restored directly, not through pSetContexteAppel, so the recorded thread stays that of this
  // call.
  m_pstContexte = pstPrecedent;
  return pclValeur;
}

BOOL CKLLibrary::bExecuteContexte(STContexteAppel* pstContexte) {
  STContexteAppel* pstPrecedent = pSetContexteAppel(pstContexte);
  if (pstContexte != nullptr) Reserve31(pstContexte->nMot2, pstContexte->nMot3);
  m_pstContexte = pstPrecedent;
  // a warning, or the information level, is not a success either
  return m_pclErreur->nGetNiveau() == ERR_NIVEAU_AUCUNE;
}

void CKLLibrary::ReinitialiseErreur() { m_pclErreur->Reinitialise(); }

namespace {

// The thread the host calls on: the last call's, or the creating thread's before any call.
bool bThreadDesAppels(DWORD nThreadAppel, DWORD nThreadCreation) {
  return GetCurrentThreadId() == (nThreadAppel != 0 ? nThreadAppel : nThreadCreation);
}

}  // namespace

void CKLLibrary::CopieErreur(const CXError& clErreur) {
  if (bThreadDesAppels(m_nThreadAppel.load(), m_nThreadCreation)) {
    *m_pclErreur = clErreur;
    return;
  }
  // There is one waiting place: a second error raised before the next collection replaces the
  // first.
  std::lock_guard<std::mutex> garde(m_csEnAttente);
  *m_pclEnAttente = clErreur;
  m_bEnAttente = true;
}

void CKLLibrary::RemonteErreurEnAttente() {
  // On another thread the error stays parked, since the error object itself has no lock.
  if (!bThreadDesAppels(m_nThreadAppel.load(), m_nThreadCreation)) return;
  std::lock_guard<std::mutex> garde(m_csEnAttente);
  if (!m_bEnAttente) return;
  *m_pclErreur = *m_pclEnAttente;
  m_pclEnAttente->Reinitialise();
  m_bEnAttente = false;
}
