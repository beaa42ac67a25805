// Base of the library's reference-counted objects: an atomic count that starts at 0 (the creator
// adds the first reference); the object deletes itself when a release brings it to 0.
#pragma once
#include <atomic>
#include <cstdint>

class CZVUnknown {
 public:
  CZVUnknown() = default;
  // a copy is a new object: it starts without references
  CZVUnknown(const CZVUnknown&) : m_nCompte(0) {}
  CZVUnknown& operator=(const CZVUnknown&) { return *this; }

  // Virtual slots 0 and 1: the deleting destructor, then the release.
  virtual ~CZVUnknown() = default;
  virtual uint32_t Release() {
    uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
    if (nAvant <= 1) {
      // a release of an object nobody referenced frees it too, rather than wrapping the count
      delete this;
      return 0;
    }
    return nAvant - 1;
  }

  uint32_t AddRef() { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t nGetCompte() const { return m_nCompte.load(std::memory_order_acquire); }

 protected:
  std::atomic<uint32_t> m_nCompte{0};
};
