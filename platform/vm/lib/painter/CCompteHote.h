// The reference count of the painter's objects: one reference for the creator, deleted at the
// last release.
#pragma once
#include <atomic>
#include <cstdint>

namespace klvm {

template <class I>
class CCompteHote : public I {
 public:
  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t vLibere() override {
    const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
    if (nAvant <= 1) {
      delete this;
      return 0;
    }
    return nAvant - 1;
  }

 protected:
  CCompteHote() = default;
  virtual ~CCompteHote() = default;
  // The references held now; read with the releases before it seen, so that a holder finding its
  // own the only one may take the object's contents.
  uint32_t nReferences() const { return m_nCompte.load(std::memory_order_acquire); }

 private:
  std::atomic<uint32_t> m_nCompte{1};
};

}  // namespace klvm
