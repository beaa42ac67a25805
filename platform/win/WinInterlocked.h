// Interlocked operations on plain 32-bit words and pointers (sequentially consistent).
#pragma once
#include <atomic>

#include "platform/win/WinTypes.h"

namespace klwin {
template <class T>
std::atomic_ref<T> Atomique(T volatile* p) {
  // The words are ordinary objects that Windows code marks volatile; every access to them
  // goes through these operations.
  return std::atomic_ref<T>(*const_cast<T*>(p));
}
}  // namespace klwin

// The new value is worked out as the atomic did it: wrapping, never signed overflow.
inline LONG InterlockedIncrement(LONG volatile* p) {
  return static_cast<LONG>(static_cast<ULONG>(klwin::Atomique(p).fetch_add(1)) + 1u);
}
inline LONG InterlockedDecrement(LONG volatile* p) {
  return static_cast<LONG>(static_cast<ULONG>(klwin::Atomique(p).fetch_sub(1)) - 1u);
}
inline LONG InterlockedExchange(LONG volatile* p, LONG n) { return klwin::Atomique(p).exchange(n); }
inline LONG InterlockedExchangeAdd(LONG volatile* p, LONG n) { return klwin::Atomique(p).fetch_add(n); }
// Stores nEchange when the word holds nComparant; returns what the word held.
inline LONG InterlockedCompareExchange(LONG volatile* p, LONG nEchange, LONG nComparant) {
  klwin::Atomique(p).compare_exchange_strong(nComparant, nEchange);
  return nComparant;
}
inline void* InterlockedExchangePointer(void* volatile* p, void* pValeur) {
  return klwin::Atomique(p).exchange(pValeur);
}
inline void* InterlockedCompareExchangePointer(void* volatile* p, void* pEchange, void* pComparant) {
  klwin::Atomique(p).compare_exchange_strong(pComparant, pEchange);
  return pComparant;
}
