// A callback registered on a block, called when the block is printed; released with dwRelease.
#pragma once
#include <cstdint>

class ISimpleCallBackVOID {
 public:
  virtual void vAppelle() = 0;
  virtual uint32_t dwRelease() = 0;

 protected:
  ~ISimpleCallBackVOID() = default;
};
