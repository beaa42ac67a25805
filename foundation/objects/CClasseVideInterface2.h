// The primary base of the frame objects: destruction, the hook called after a line setter changed
// the frame, and a reserved operation.
#pragma once
#include <cstdint>

class CClasseVideInterface2 {
 public:
  virtual ~CClasseVideInterface2() = default;
  // After a change of the frame's lines (colour, thickness, line style); nothing here.
  virtual void vNotifieModification() {}
  virtual uintptr_t nReserve2() { return 0; }
};
