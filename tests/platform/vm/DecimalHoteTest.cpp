// The host's exact decimals: quotients, remainders and rescaling, on values small enough for one
// machine division and on dividends that need the wide one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/vm/lib/values/CDecimalHote.h"

namespace {

using klvm::CNombreDecimal;

// A text that cannot be read marks the test as failed but does not stop it. The message gives only
// the text's length.
CNombreDecimal Nombre(const char16_t* psz) {
  CNombreDecimal cl;
  EXPECT_TRUE(cl.bDepuisTexte(psz)) << std::u16string(psz).size();
  return cl;
}

std::string Texte(const CNombreDecimal& cl) {
  const std::u16string s = cl.sVersTexte();
  return std::string(s.begin(), s.end());
}

// Divisions that do not end are rounded at the last digit kept, hence the final 7 of 2 / 3. A
// remainder takes the dividend's sign: -7 = -2 x 3 - 1 gives -1. It also works on fractions: 10 -
// 33 x 0.3 = 0.1.
TEST(DecimalHote, QuotientsAndRemaindersAreExact) {
  struct Cas {
    const char16_t* pszA;
    const char16_t* pszB;
    bool bModulo;
    const char* pszAttendu;
  } const tab[] = {
      {u"1", u"8", false, "0.125"},
      {u"-7.5", u"2", false, "-3.75"},
      {u"100", u"0.25", false, "400"},
      {u"2", u"3", false, "0.66666666666666666666666666666666666667"},
      // a 38-digit dividend scaled past 128 bits
      {u"12345678901234567890123456789012345678", u"2", false, "6172839450617283945061728394506172839"},
      {u"7.5", u"2", true, "1.5"},
      {u"-7", u"3", true, "-1"},
      {u"10", u"0.3", true, "0.1"},
  };
  for (const Cas& c : tab) {
    CNombreDecimal cl = Nombre(c.pszA);
    // Both operations replace the number they are called on, and the returned flag only tells
    // whether they succeeded.
    ASSERT_TRUE(c.bModulo ? cl.bModulo(Nombre(c.pszB)) : cl.bDivise(Nombre(c.pszB))) << c.pszAttendu;
    EXPECT_EQ(Texte(cl), c.pszAttendu);
  }
  CNombreDecimal cl = Nombre(u"5");
  // Dividing by zero returns false and must leave the dividend as it was, which the next line
  // checks.
  EXPECT_FALSE(cl.bDivise(Nombre(u"0")));
  EXPECT_EQ(Texte(cl), "5");
}

// bVersEchelle gives the value times ten to the power nEchelle, as an integer: 12 at scale 2 is
// 1200, and -0.005 at scale 2 is -0.5, rounded to -1. The long case is written as a product and a
// sum because C++ has no 128-bit literal. The last two rows reach 2^126 - 1, the largest result
// accepted.
TEST(DecimalHote, RescalingRoundsHalfAwayFromZero) {
  struct Cas {
    const char16_t* psz;
    int nEchelle;
    __int128 nAttendu;
  } const tab[] = {
      {u"1.2345", 3, 1235},
      {u"1.2344", 3, 1234},
      {u"-1.2345", 3, -1235},
      {u"2.5", 0, 3},
      {u"-2.4", 0, -2},
      {u"12", 2, 1200},
      {u"123456789012345678901234567.891", 1, static_cast<__int128>(1234567890123456789ULL) * 1000000000 + 12345679},
      {u"-0.005", 2, -1},
      {u"-0.004", 2, 0},
      {u"0.00000000000000000000000000000000000005", 38, 5},
      {u"0.00000000000000000000000000000000000005", 37, 1},
      {u"0.00000000000000000000000000000000000005", 0, 0},
      {u"0", 40, 0},
      {u"85070591730234615865843651857942052863", 0, (static_cast<__int128>(1) << 126) - 1},
      {u"8507059173023461586584365185794205286.3", 1, (static_cast<__int128>(1) << 126) - 1},
  };
  for (const Cas& c : tab) {
    __int128 n = 0;
    ASSERT_TRUE(Nombre(c.psz).bVersEchelle(c.nEchelle, &n)) << std::string(c.psz, c.psz + std::u16string(c.psz).size());
    EXPECT_TRUE(n == c.nAttendu) << std::string(c.psz, c.psz + std::u16string(c.psz).size());
  }
  // from 2^126 on, a value is too large, however it is reached
  for (const auto& [psz, nEchelle] : {std::pair{u"85070591730234615865843651857942052864", 0},
                                      std::pair{u"8507059173023461586584365185794205286.4", 1},
                                      std::pair{u"8507059173023461586584365185794205287", 1},
                                      std::pair{u"1", 39}}) {
    __int128 n = 0;
    // The limit applies to the scaled result, not the number read. The value ending in 286.4
    // becomes exactly 2^126 at scale 1, one above the last accepted, and a mere 1 at scale 39
    // would be 10^39.
    EXPECT_FALSE(Nombre(psz).bVersEchelle(nEchelle, &n)) << std::string(psz, psz + std::u16string(psz).size());
  }
}

// Long texts keep every digit, whatever the digits' count against a machine word's 18 or 19.
TEST(DecimalHote, TextsKeepEveryDigitAcrossWordLengths) {
  // Reading also normalises: leading zeros, outer blanks and the trailing zero of 12.50 disappear,
  // and an exponent of either case is applied, so 2.5E-2 comes back as 0.025.
  struct Cas {
    const char16_t* psz;
    const char* pszAttendu;
  } const tab[] = {
      {u"999999999999999999", "999999999999999999"},
      {u"1234567890123456789", "1234567890123456789"},
      {u"-12345678901234567.89", "-12345678901234567.89"},
      {u"123456789012345678901234567890123456", "123456789012345678901234567890123456"},
      {u"0.0000000000000000000000000000000000001", "0.0000000000000000000000000000000000001"},
      {u"000000000000000000000012.50", "12.5"},
      {u" 1.5e3 ", "1500"},
      {u"2.5E-2", "0.025"},
  };
  for (const Cas& c : tab) EXPECT_EQ(Texte(Nombre(c.psz)), c.pszAttendu);
}

// A double becomes the decimal of its 17 significant digits, as a database's real column reads.
TEST(DecimalHote, RealsKeepSeventeenSignificantDigits) {
  // The double nearest to 0.1 is slightly above it, and its seventeenth significant digit shows
  // this as a final 1. Zeros ahead of the first significant digit do not count towards the
  // seventeen, as the 1e-5 row shows.
  struct Cas {
    double d;
    const char* pszAttendu;
  } const tab[] = {
      {0.1, "0.10000000000000001"},
      {0.3, "0.29999999999999999"},
      {-2.5, "-2.5"},
      {1e20, "100000000000000000000"},
      {1e-5, "0.000010000000000000001"},
      {0.0, "0"},
  };
  for (const Cas& c : tab) {
    CNombreDecimal cl;
    ASSERT_TRUE(cl.bDepuisReel(c.d)) << c.pszAttendu;
    EXPECT_EQ(Texte(cl), c.pszAttendu);
  }
  CNombreDecimal cl;
  // Infinity has no decimal, so the conversion must report failure.
  EXPECT_FALSE(cl.bDepuisReel(std::numeric_limits<double>::infinity()));
}


// A real's decimal is reckoned from its binary form for most values: it must be the very number
// the text of "%.17g" reads as, whatever the magnitude, the rounding or a tie.
TEST(DecimalHote, RealsReckonedAsTheirSeventeenDigitText) {
  // Hand-picked edges: powers of ten with the double just below them, halves, both zeros, and the
  // smallest and largest positive doubles. 9007199254740993 is 2^53 + 1, which a double cannot
  // hold, so it is stored as the even neighbour ending in 992.
  std::vector<double> tab = {1e-4, std::nextafter(1e-4, 0.0), 1e16, std::nextafter(1e16, 0.0), 9999999999999999.0,
                             0.1, 0.5, 1.0, 12.34, 99.995, 123456789012345.625, 2.5e-3, 4503599627370497.0,
                             9007199254740993.0, 0.99999999999999989, 1e15 + 0.5, 0.0, -0.0, 1e-300, 5e-324,
                             std::numeric_limits<double>::max()};
  // The fixed seed repeats the same values on each run, so a mismatch can be reproduced.
  std::mt19937_64 clHasard(46);
  for (int i = 0; i < 20000; ++i) {
    tab.push_back(double(clHasard() % 100000000) / 100.0);  // prices in cents
    const double dMantisse = std::uniform_real_distribution<double>(1.0, 10.0)(clHasard);
    // The binary exponent runs from -20 to 59, and odd turns give negative values.
    tab.push_back(std::ldexp(dMantisse, int(clHasard() % 80) - 20) * ((i & 1) != 0 ? -1.0 : 1.0));
    // Random bits taken as a double reach magnitudes the two draws above do not. Infinities and
    // NaN are dropped.
    uint64_t nBits = clHasard();
    double d = 0.0;
    std::memcpy(&d, &nBits, sizeof d);
    if (std::isfinite(d)) tab.push_back(d);
  }
  int nEcarts = 0;
  for (double d : tab) {
    CNombreDecimal clCalcule, clTexte;
    const bool bCalcule = clCalcule.bDepuisReel(d), bTexte = clTexte.bDepuisReelParTexte(d);
    // The buffers start at zero, so when both conversions refuse a value they compare equal. When
    // only one refuses, the flags differ and that alone counts as a mismatch.
    uint8_t abCalcule[18] = {}, abTexte[18] = {};
    if (bCalcule) clCalcule.VersDonnees(abCalcule);
    if (bTexte) clTexte.VersDonnees(abTexte);
    if (bCalcule != bTexte || std::memcmp(abCalcule, abTexte, sizeof abCalcule) != 0) {
      // Each mismatch is counted but only the first five are printed, so a broad fault does not
      // flood the output with tens of thousands of lines. The final check on the count gives the
      // total.
      if (++nEcarts <= 5) ADD_FAILURE() << "%.17g of " << d << ": " << Texte(clCalcule) << " instead of " << Texte(clTexte);
    }
  }
  EXPECT_EQ(nEcarts, 0);
}

}  // namespace
