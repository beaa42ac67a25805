// The print-time information of a field as the print engine sees it: a counted object of the
// report side. Only its counting slots are used at this level; the report side derives the
// full interface from this one.
#pragma once
#include <cstdint>

class IInfoChampImpression {
 public:
  virtual int nGetVersion() = 0;     // slot 0
  virtual uint32_t AddRef() = 0;     // slot 1
  virtual uint32_t Release() = 0;    // slot 2

 protected:
  ~IInfoChampImpression() = default;
};
