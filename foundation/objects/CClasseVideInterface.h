// The library's first base of the language objects it hands to the host: destruction, the
// object's size and a release that goes through the object's count.
#pragma once
#include <cstdint>

class CClasseVideInterface {
 public:
  virtual ~CClasseVideInterface() = default;
  virtual uint32_t nGetTaille() = 0;
  // Gives back one reference.
  virtual void Libere() = 0;
};
