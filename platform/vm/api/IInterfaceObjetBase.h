// The first six operations of every language object interface the host holds: the reference
// count, the object's generic part, and three reserved slots that keep their places.
#pragma once
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinTypes.h"

class IObjetBase;

// Its counting part is the common one (0 adds, 1 releases: the object deletes itself at the last
// reference), so that a typed value can hold a language object.
class IInterfaceObjetBase : public IAddRefRelease {
 public:
  // 2: the object's generic part with one reference for the caller (null for objects that have none)
  virtual IObjetBase* pclGetObjetBase() = 0;
  virtual BOOL bReserve3() { return TRUE; }  // 3
  virtual void vReserve4() {}                // 4
  virtual void vReserve5() {}                // 5

 protected:
  ~IInterfaceObjetBase() = default;
};
