// A callback that can be held more than once: a list holds one reference, and a list that calls
// its callbacks holds one more on each while they run.
#pragma once
#include <cstdint>

#include "report/model/blocks/ISimpleCallBackVOID.h"

class ISimpleCallBackCompte : public ISimpleCallBackVOID {
 public:
  virtual uint32_t AddRef() = 0;

 protected:
  ~ISimpleCallBackCompte() = default;
};
