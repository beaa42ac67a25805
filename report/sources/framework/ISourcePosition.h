// A saved place in a data source's records, with the values of the report's tracked fields when
// the record was printed. A printed element keeps the position of its record as its counted
// action interface, from which the position is had back.
#pragma once
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"

class CHashTableBounce;

class ISourcePosition : public IAddRefRelease {
 public:
  uint32_t AddRef() override = 0;
  uint32_t Release() override = 0;
  // Entries keyed by field name, each an STValeurPosition (CSourcePosition.h).
  virtual CHashTableBounce* pclGetTableValeurs() = 0;

 protected:
  ~ISourcePosition() = default;
};
