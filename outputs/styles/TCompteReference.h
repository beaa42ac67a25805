// The reference count of the library's small shared style objects: an interface I that opens
// with AddRef and vRelease, a count of 1 at creation (the creator's reference), changed with
// full barriers, and deletion through the virtual destructor when the last reference goes.
#pragma once
#include <atomic>

#include "platform/win/WinTypes.h"

template <class I>
class TCompteReference : public I {
 public:
  TCompteReference() = default;
  TCompteReference(const TCompteReference&) = delete;
  TCompteReference& operator=(const TCompteReference&) = delete;
  virtual ~TCompteReference() = default;

  ULONG AddRef() override { return m_nReference.fetch_add(1, std::memory_order_seq_cst) + 1; }
  void vRelease() override {
    if (m_nReference.fetch_sub(1, std::memory_order_seq_cst) == 1) delete this;
  }
  ULONG nGetReference() const { return m_nReference.load(std::memory_order_seq_cst); }

 private:
  std::atomic<ULONG> m_nReference{1};
};
