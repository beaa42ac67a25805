// The host's allocator of shared strings: a four-word header before the characters (flags,
// atomic count 1, capacity, length) and two spare zero bytes after the capacity.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/vm/api/IVMMemoire.h"

namespace klvm {

class CVMMemoire final : public IVMMemoire {
 public:
  static constexpr int nERREUR_MEMOIRE = 109;  // the heap refused the request

  int nAlloue(void** ppCaracteres, uint32_t nOctets, uint32_t nFlags) override;
  int nRealloue(void** ppCaracteres, uint32_t nOctets, uint32_t nFlags) override;
  void Libere(void* pCaracteres) override;

  // Buffers handed out and not yet freed.
  int64_t nGetBuffersVivants() const { return m_nVivants.load(); }
  // Makes the request after nReussites successful ones fail, and the following ones too;
  // a negative value stops failing. For tests of the callers' failure paths.
  void EchoueApres(int nReussites) { m_nAvantEchec.store(nReussites); }

 private:
  bool __bEchoue();

  std::atomic<int64_t> m_nVivants{0};
  std::atomic<int> m_nAvantEchec{-1};
};

}  // namespace klvm
