// The records the host hands with a call of a language function and with a property access.
#pragma once
#include <cstdint>

class IVM;

// The context of one host call. The host owns it; a stub reads the VM and the result handle,
// and writes words 1 and 2 only when it reports a function as unavailable.
struct STContexteAppel {
  IVM* pclVM;          // results go back through it
  uint32_t nMot1;      // 61 from a function that reports itself unavailable
  uint32_t nMot2;      // the value-by-index and execute entry points read it; 7 when unavailable
  uint32_t nMot3;      // the execute entry point reads it
  uintptr_t hResultat;  // passed back with the result
};

// What a stub writes into words 1 and 2 when it reports itself unavailable.
inline constexpr uint32_t APPEL_NON_DISPONIBLE_MOT1 = 61;
inline constexpr uint32_t APPEL_NON_DISPONIBLE_MOT2 = 7;

// The context of one property access: word 2 is the VM through which the value goes back.
struct STContextePropriete {
  uintptr_t nMot0;
  uintptr_t nMot1;
  IVM* pclVM;
};
