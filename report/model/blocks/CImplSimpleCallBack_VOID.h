// A reference-counted callback that runs a member operation of an object: what fields and the
// print driver register on the driver's and the blocks' lists. It is made with one reference,
// the creator's (which a list takes over when the callback is added to it). The object can be
// detached (it is going): the callback then does nothing while the lists still hold it.
#pragma once
#include <atomic>
#include <cstdint>

#include "report/model/blocks/ISimpleCallBackCompte.h"

template <typename T>
class CImplSimpleCallBack_VOID final : public ISimpleCallBackCompte {
 public:
  using PFN = void (T::*)();
  CImplSimpleCallBack_VOID(T* pclObjet, PFN pfn) : m_pclObjet(pclObjet), m_pfn(pfn) {}

  // Holds itself while it runs: the operation may remove it from every list that held it.
  void vAppelle() override {
    AddRef();
    if (m_pclObjet != nullptr && m_pfn != nullptr) (m_pclObjet->*m_pfn)();
    dwRelease();
  }
  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t dwRelease() override {
    const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
    if (nAvant <= 1) {
      delete this;
      return 0;
    }
    return nAvant - 1;
  }
  void Detache() { m_pclObjet = nullptr; }

 private:
  ~CImplSimpleCallBack_VOID() = default;
  std::atomic<uint32_t> m_nCompte{1};
  T* m_pclObjet;
  PFN m_pfn;
};
