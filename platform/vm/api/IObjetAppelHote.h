// A host object whose operations language code runs by number (the report function that calls a
// host object). A host of kind 0 reaches them through the object's counted interface, a host of
// kind 30 through the object that executes them.
#pragma once
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinTypes.h"

class IOperationsHote : public IAddRefRelease {
 public:
  // 282 (kind 0) and 261 (kind 30): runs operation nNumero. FALSE when it did not run, with the
  // host's error id and message (valid until the next call on the object).
  virtual BOOL bExecuteOperation(int nNumero, uint32_t* pnErreur, const WCHAR** ppszMessage, int nOption) = 0;

 protected:
  ~IOperationsHote() = default;
};

class IObjetAppelHote {
 public:
  // 12: the interface that runs the operations, one reference for the caller; null when none.
  virtual IOperationsHote* pclGetOperations() = 0;
  // 17: the object that runs the operations, not counted; null when none.
  virtual IOperationsHote* pclGetExecutant() = 0;

 protected:
  ~IObjetAppelHote() = default;
};
