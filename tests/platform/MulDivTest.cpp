/*
 * Checks MulDiv, which multiplies two ints, divides by a third and rounds, against a table of
 * worked results and against inputs for which it answers -1.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/win/WinMath.h"

TEST(MulDiv, RoundsHalfAwayFromZeroWithA64BitIntermediate) {
  struct Cas { int a, b, c, attendu; };
  const Cas aCas[] = {
      {10, 3, 4, 8},            // 7.5 -> 8
      {-10, 3, 4, -8},          // -7.5 -> -8
      {10, -3, 4, -8},
      {-10, -3, -4, -8},
      {5, 1, 3, 2},             // 1.67 -> 2
      {4, 1, 3, 1},             // 1.33 -> 1
      {12, 1440, 72, 240},
      {100000, 100000, 100000, 100000},  // the product overflows 32 bits
      {INT_MAX, 2, 2, INT_MAX},
      {INT_MIN, 1, 1, INT_MIN},
  };
  for (const auto& c : aCas) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.attendu) << c.a << "*" << c.b << "/" << c.c;
}

TEST(MulDiv, FailsWithMinusOneOnZeroDivisorOrOverflow) {
  EXPECT_EQ(MulDiv(5, 5, 0), -1);
  // The product fits in 64 bits; it is the quotient, 4294967294, that no longer fits an int.
  EXPECT_EQ(MulDiv(INT_MAX, 2, 1), -1);
  EXPECT_EQ(MulDiv(INT_MIN, 2, 1), -1);
}
