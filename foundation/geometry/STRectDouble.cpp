/*
 * Reads, writes and compares rectangles of four doubles and points of two. Lit and Ecrit go
 * through the buffer in the same order, so what one writes the other reads back.
 */
#include "foundation/geometry/STRectDouble.h"

#include <cmath>

#include "foundation/buffers/CZVBuffer.h"

BOOL PT_bEgalTolerance(const STPointDouble& a, const STPointDouble& b) {
  return b.x - TOLERANCE_RECT <= a.x && a.x <= b.x + TOLERANCE_RECT && b.y - TOLERANCE_RECT <= a.y &&
         a.y <= b.y + TOLERANCE_RECT;
}

STRectDouble& STRectDouble::Copie(const STRectDouble& clAutre) {
  *this = clAutre;
  return *this;
}

// All four values or none: a short buffer leaves the rectangle as it was.
BOOL STRectDouble::Lit(CZVBuffer& clBuffer) {
  double d0, d2, d1, d3;
  const uint32_t nCurseur = clBuffer.nGetCurseur();
  // The locals hold the values until all four reads succeed; the chain stops at the first failure.
  if (!clBuffer.LitDouble(&d0) || !clBuffer.LitDouble(&d2) || !clBuffer.LitDouble(&d1) || !clBuffer.LitDouble(&d3)) {
    clBuffer.SeekLecture(static_cast<int>(nCurseur), 0);
    return FALSE;
  }
  a0 = d0, a1 = d1, a2 = d2, a3 = d3;
  return TRUE;
}

BOOL STRectDouble::Ecrit(CZVBuffer& clBuffer) const {
  return clBuffer.EcritDouble(a0) && clBuffer.EcritDouble(a2) && clBuffer.EcritDouble(a1) && clBuffer.EcritDouble(a3);
}

BOOL STRectDouble::bEgalTolerance(const STRectDouble& clAutre) const {
  // The bound is inclusive on each value: 10.0 matches 10.2 but not 10.4. A NaN matches nothing,
  // itself included.
  return std::fabs(a0 - clAutre.a0) <= TOLERANCE_RECT && std::fabs(a1 - clAutre.a1) <= TOLERANCE_RECT &&
         std::fabs(a2 - clAutre.a2) <= TOLERANCE_RECT && std::fabs(a3 - clAutre.a3) <= TOLERANCE_RECT;
}

// Near zero is enough: {0.2, -0.1, 0, 0} counts as null.
BOOL STRectDouble::bEstNul() const { return bEgalTolerance(STRectDouble{0, 0, 0, 0}); }
