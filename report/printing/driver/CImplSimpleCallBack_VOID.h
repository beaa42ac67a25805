// A counted callback on a member function without arguments; lists of them are called with
// TAB_AppelleCallbacks.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "report/model/blocks/ISimpleCallBackVOID.h"

// A callback that can be held more than once (the lists are called on a counted copy).
class ISimpleCallBackCompte : public ISimpleCallBackVOID {
 public:
  virtual void AddRef() = 0;

 protected:
  ~ISimpleCallBackCompte() = default;
};

template <typename T>
class CImplSimpleCallBack_VOID final : public ISimpleCallBackCompte {
 public:
  using PFN = void (T::*)();
  CImplSimpleCallBack_VOID(T* pclObjet, PFN pfn) : m_pclObjet(pclObjet), m_pfn(pfn) {}

  void vAppelle() override {
    if (m_pclObjet != nullptr && m_pfn != nullptr) (m_pclObjet->*m_pfn)();
  }
  uint32_t dwRelease() override {
    const uint32_t n = m_nReferences.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (n == 0) delete this;
    return n;
  }
  void AddRef() override { m_nReferences.fetch_add(1, std::memory_order_relaxed); }

 private:
  std::atomic<uint32_t> m_nReferences{0};
  T* m_pclObjet;
  PFN m_pfn;
};

using CTabCallbacks = CTTableauPtr_dwRelease<ISimpleCallBackCompte>;

// Calls every callback of the list on a copy of it: a callback may add callbacks (not called
// this time) or remove some (still called this time, freed once the call is over).
inline void TAB_AppelleCallbacks(CTabCallbacks& tabListe) {
  CTTableauPtr<ISimpleCallBackCompte> tabCopie;
  for (int i = 0; i < tabListe.nGetNombre(); ++i) {
    tabListe[i]->AddRef();
    tabCopie.Ajoute(tabListe[i]);
  }
  for (int i = 0; i < tabCopie.nGetNombre(); ++i) tabCopie[i]->vAppelle();
  for (int i = 0; i < tabCopie.nGetNombre(); ++i) tabCopie[i]->dwRelease();
}

// Finds the callback by pointer in the list (the driver's or a block's), releases and removes
// it; FALSE when absent.
template <typename TListe, typename T>
inline BOOL TAB_bSupprimeCallback(TListe& tabListe, T* pclCallback) {
  for (int i = 0; i < tabListe.nGetNombre(); ++i) {
    if (tabListe[i] != pclCallback) continue;
    tabListe.Supprime(i);
    pclCallback->dwRelease();
    return TRUE;
  }
  return FALSE;
}
