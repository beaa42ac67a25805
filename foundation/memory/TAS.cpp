/*
 * Passes heap requests to malloc and realloc once bEchoue has let them through, which lets a
 * countdown make them fail on purpose.
 */
#include "foundation/memory/TAS.h"

#include <atomic>
#include <cstdlib>

#include <malloc.h>

namespace {
std::atomic<int> s_nAvantEchec{-1};

// true when this request is to fail
bool bEchoue(size_t nOctets) {
  if (nOctets > 0xFFFFFFFFu) return true;  // past what a 32-bit size can ask
  int n = s_nAvantEchec.load(std::memory_order_relaxed);
  // -1 and 0 skip the loop. A failed exchange reloads n, so concurrent requests each take their
  // own count.
  while (n > 0 && !s_nAvantEchec.compare_exchange_weak(n, n - 1)) {
  }
  return n == 0;
}
}  // namespace

void* TAS_pAlloue(size_t nOctets) { return bEchoue(nOctets) ? nullptr : std::malloc(nOctets ? nOctets : 1); }

void* TAS_pRealloue(void* p, size_t nOctets) {
  if (bEchoue(nOctets)) return nullptr;
  // Asks for at least 1 byte, since a zero size could free p or return null.
  return std::realloc(p, nOctets ? nOctets : 1);
}

void TAS_Libere(void* p) { std::free(p); }

void TAS_EchoueApres(int nReussites) { s_nAvantEchec.store(nReussites < 0 ? -1 : nReussites); }
void TAS_ArreteEchecs() { s_nAvantEchec.store(-1); }

size_t TAS_nTailleUtilisable(const void* p) { return p != nullptr ? malloc_usable_size(const_cast<void*>(p)) : 0; }
