// A saved place in a data source's records, with the values of the report's tracked fields when
// the record was printed.
#pragma once
#include <cstdint>

class CHashTableBounce;

class ISourcePosition {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Entries keyed by field name, each an STValeurPosition (CSourcePosition.h).
  virtual CHashTableBounce* pclGetTableValeurs() = 0;

 protected:
  ~ISourcePosition() = default;
};
