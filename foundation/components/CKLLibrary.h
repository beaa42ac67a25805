// The base of the component objects (the print component and the report component): the answers
// of IKLLibrary that every component shares, its error object and the context of the host call
// in progress. A component overrides destruction, initialisation, termination and its value by
// index. The component does not lock: it records the thread of the latest call.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/vm/api/IKLLibrary.h"
#include "foundation/errors/CXError.h"

class CKLLibrary : public IKLLibrary {
 public:
  CKLLibrary();
  ~CKLLibrary() override;
  CKLLibrary(const CKLLibrary&) = delete;
  CKLLibrary& operator=(const CKLLibrary&) = delete;

  uint32_t nGetVersionInterface() override { return 7; }
  uint32_t nGetVersion() override { return 2; }
  uint32_t nGetNumeroModule() override { return ERR_MODULE_IMPRESSION; }
  void Reserve3() override {}
  void Reserve4() override {}
  void Reserve5() override {}
  int nDetruit() override;
  void* pReserve7() override { return nullptr; }
  void Reserve8() override {}
  int nReserve9() override { return -1; }
  int nReserve10() override { return -1; }
  int nReserve11() override { return -1; }
  void Reserve12() override {}
  void Reserve13() override {}
  const WCHAR* pszGetNom() override;
  CXError* pclGetErreur() override { return m_pclErreur; }
  void SetValeurHote(uintptr_t nValeur) override { m_nValeurHote = nValeur; }
  BOOL bInit(uintptr_t a, uintptr_t b) override { return bInitComposante(a, b); }
  void Termine(uintptr_t a, uintptr_t b) override { TermineComposante(a, b); }
  BOOL bSetParametre(uint32_t nCle, uintptr_t nValeur) override;
  uintptr_t nInfoComposante(uint32_t nRequete, uint32_t nIndice) override;
  STContexteAppel* pSetContexteAppel(STContexteAppel* pstContexte) override;
  void* pclGetValeurIndiceContexte(STContexteAppel* pstContexte) override;
  BOOL bExecuteContexte(STContexteAppel* pstContexte) override;
  void Appelle32(uintptr_t a, uintptr_t b) override { Reserve32(a, b); }
  void Reserve25() override {}
  void Reserve26() override {}
  BOOL bInitComposante(uintptr_t, uintptr_t) override { return TRUE; }
  void TermineComposante(uintptr_t, uintptr_t) override {}
  void* pclGetValeurIndice(uint32_t) override { return nullptr; }
  void Reserve31(uint32_t, uint32_t) override {}
  void Reserve32(uintptr_t, uintptr_t) override {}

  // The own error object: reset, raise into it, copy another into it.
  void ReinitialiseErreur();
  template <typename... A>
  void SetErreur(const STModuleDef* pModule, uint32_t nIdErreur, const A&... args) {
    m_pclErreur->SetErreur(pModule, nIdErreur, args...);
  }
  // Raised on another thread than the call's (the print worker), the error waits until the
  // call's thread gives it to the error object, which the host reads without any lock.
  void CopieErreur(const CXError& clErreur);
  // On the call's thread: the error raised elsewhere, if any, goes to the error object.
  void RemonteErreurEnAttente();

  STContexteAppel* pstGetContexte() const { return m_pstContexte; }
  uintptr_t nGetValeurHote() const { return m_nValeurHote; }
  DWORD nGetThreadCreation() const { return m_nThreadCreation; }
  DWORD nGetThreadAppel() const { return m_nThreadAppel.load(); }

 private:
  STContexteAppel* m_pstContexte = nullptr;
  _CXErrorModule9* m_pclErreur;
  uintptr_t m_nValeurHote = 0;
  DWORD m_nThreadCreation;
  std::atomic<DWORD> m_nThreadAppel{0};
  std::mutex m_csEnAttente;
  _CXErrorModule9* m_pclEnAttente;  // guarded by m_csEnAttente
  bool m_bEnAttente = false;
};
