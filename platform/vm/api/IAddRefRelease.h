// The counting part of a shared object: its first virtual operation adds a reference, its
// second releases one (the object deletes itself when the count falls to 0).
#pragma once
#include <cstdint>

class IAddRefRelease {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IAddRefRelease() = default;
};
