// The context record handed to the frame objects' constructors: the record's size and the VM
// through which the frame makes its host sub-objects.
#pragma once
#include <cstdint>

class IVM;

struct CCtxInfo {
  explicit CCtxInfo(IVM* pclVM_ = nullptr) : pclVM(pclVM_) {}
  virtual ~CCtxInfo() = default;

  uint32_t nTaille = 32;
  IVM* pclVM = nullptr;
  uintptr_t anReserve[5] = {};
};
