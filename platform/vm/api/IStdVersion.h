// The version questions every object handed to the host answers.
#pragma once
#include <cstdint>

class IStdVersion {
 public:
  virtual uint32_t nGetVersionInterface() = 0;
  virtual uint32_t nGetVersion() = 0;
  virtual uint32_t nGetNumeroModule() = 0;

 protected:
  ~IStdVersion() = default;
};
