// A rectangle of four doubles whose meaning is its user's (report elements hold top, bottom,
// left, right in millimetres), compared with a tolerance of 0.3; and points of two doubles.
#pragma once
#include "platform/win/WinTypes.h"

class CZVBuffer;

inline constexpr double TOLERANCE_RECT = 0.3;

struct STPointDouble {
  double x;
  double y;
};

// 1 when each coordinate of a lies within 0.3 of b's.
BOOL PT_bEgalTolerance(const STPointDouble& a, const STPointDouble& b);

struct STRectDouble {
  double a0;
  double a1;
  double a2;
  double a3;

  STRectDouble& Copie(const STRectDouble& clAutre);
  // Stored as a0, a2, a1, a3: the two middle values change places.
  BOOL Lit(CZVBuffer& clBuffer);
  BOOL Ecrit(CZVBuffer& clBuffer) const;
  BOOL bEgalTolerance(const STRectDouble& clAutre) const;
  BOOL bEstNul() const;
};
