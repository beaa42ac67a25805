// The first six operations of every language object interface the host holds: the reference
// count, the object's generic part, and three reserved slots that keep their places.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class IObjetBase;

class IInterfaceObjetBase {
 public:
  virtual uint32_t AddRef() = 0;   // 0
  virtual uint32_t Release() = 0;  // 1: the object deletes itself at the last reference
  // 2: the object's generic part with one reference for the caller (null for objects that have none)
  virtual IObjetBase* pclGetObjetBase() = 0;
  virtual BOOL bReserve3() { return TRUE; }  // 3
  virtual void vReserve4() {}                // 4
  virtual void vReserve5() {}                // 5

 protected:
  ~IInterfaceObjetBase() = default;
};
