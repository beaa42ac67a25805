// One sort item of a report: the item's name, its resolved linked name, the direction and the
// item's compiled code.
#pragma once
#include <cstdint>

#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/strings/CXYString.h"

class CRubTri {
 public:
  CXYString<WCHAR> m_sNom;
  CXYString<WCHAR> m_sNomLie;
  uint32_t m_nCroissant = 1;
  CSimpleBuffer m_bufCode;
};
