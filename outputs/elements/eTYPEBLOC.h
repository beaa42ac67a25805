// Block type codes: the element type code of a report block. The layout engine reads them from
// printed blocks and the report model gives them to its blocks, so they live here, below both.
#pragma once
#include <cstdint>

enum eTYPEBLOC : uint16_t {
  eBLOC_DEBUTDOCUMENT = 1,
  eBLOC_HAUTDEPAGE = 2,
  eBLOC_CORPS = 4,
  eBLOC_5 = 5,
  eBLOC_HAUTRUPTURE = 6,
  eBLOC_BASRUPTURE = 7,
  eBLOC_COMPLEMENTCORPS = 8,
  eBLOC_10 = 10,
  eBLOC_BASDEPAGE = 11,
  eBLOC_FINDOCUMENT = 12,
  eBLOC_32 = 32,
  eBLOC_FINDOCUMENT_268 = 268,  // 12 with bit 0x100: found wherever 12 is searched
};
