/*
 * These tests check conversions between value forms: colours to hue, lightness and saturation and
 * back, bytes to Base64, decimal rounding, and text copies, UTF-8 checks and number parsing. Most
 * go through tables of inputs with expected results, so a new case is usually one more row.
 * Expectations are exact where the result is, and allow a small tolerance where colour channels
 * are truncated. Texts returned in new memory are given back with TXT_Libere.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/conversions/BASE64.h"
#include "foundation/conversions/COULEUR.h"
#include "foundation/conversions/MATH.h"
#include "foundation/conversions/TXTConversion.h"
#include "foundation/strings/CXYString.h"
#include "foundation/text/TXT.h"
#include "tests/support/HostFixture.h"

namespace {
// A null result becomes "<null>", so a failure shows up as a mismatch instead of a crash. The
// returned length must equal the text's length, line breaks included and terminator excluded.
std::u16string Base64(const std::string& s, int nGroupes = 8) {
  WCHAR* psz = nullptr;
  const int n = BASE64_pszEncode(s.data(), static_cast<uint32_t>(s.size()), nGroupes, &psz);
  std::u16string r = psz ? std::u16string(psz) : u"<null>";
  EXPECT_EQ(n, static_cast<int>(r.size()));
  TXT_Libere(psz);
  return r;
}
}  // namespace

TEST(COULEUR, RedGreenBlueAndGreysConvertBothWays) {
  double hls[3];
  // A COLORREF keeps red in its low byte, so 0x0000FF is red and 0xFF0000 is blue.
  COULEUR_RGBVersHLS(hls, 0x0000FF);
  EXPECT_DOUBLE_EQ(hls[0], 360);  // exactly 360 is not brought down to 0
  EXPECT_DOUBLE_EQ(hls[1], 50);
  EXPECT_DOUBLE_EQ(hls[2], 100);
  COLORREF n = 0;
  EXPECT_EQ(COULEUR_HLSVersRGB(&n, 360, 50, 100), 0x0000FFu);
  EXPECT_EQ(n, 0x0000FFu);
  // With no saturation each channel is half of 255, 127.5, cut to 127 or 0x7F.
  EXPECT_EQ(COULEUR_HLSVersRGB(nullptr, 0, 50, 0), 0x7F7F7Fu);
  struct Cas { COLORREF c; double h, l, s; };
  // For the last row the largest channel is 192 and the smallest 64: lightness is 256 / 510,
  // saturation 128 / 254, and hue 60 * (128 - 64) / 128 = 30.
  const Cas aCas[] = {
      {0x00FF00, 120, 50, 100},   // green
      {0xFF0000, 240, 50, 100},   // blue
      {0xFFFFFF, 0, 100, 0},
      {0x000000, 0, 0, 0},
      {0x808080, 0, 50.196, 0},
      {0x4080C0, 30, 50.196, 50.394},  // RR=C0 GG=80 BB=40: an orange brown
  };
  for (const auto& c : aCas) {
    COULEUR_RGBVersHLS(hls, c.c);
    EXPECT_NEAR(hls[0], c.h, 0.01) << std::hex << c.c;
    EXPECT_NEAR(hls[1], c.l, 0.01) << std::hex << c.c;
    EXPECT_NEAR(hls[2], c.s, 0.01) << std::hex << c.c;
  }
  // saturated colours come back exactly; others within the truncation of each channel
  for (COLORREF c : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0x00FFFFu, 0xFFFFFFu, 0u}) {
    COULEUR_RGBVersHLS(hls, c);
    EXPECT_EQ(COULEUR_HLSVersRGB(nullptr, hls[0], hls[1], hls[2]), c) << std::hex << c;
  }
  COULEUR_RGBVersHLS(hls, 0x4080C0);
  const COLORREF retour = COULEUR_HLSVersRGB(nullptr, hls[0], hls[1], hls[2]);
  // The channels are cast to int before subtracting; COLORREF is unsigned and a negative
  // difference would wrap.
  for (int k = 0; k < 24; k += 8) EXPECT_LE(std::abs(int(retour >> k & 0xFF) - int(0x4080C0u >> k & 0xFF)), 1);
}

TEST(COULEUR, ComponentByHueSegment) {
  // The first two arguments are the lowest and highest level. At 30 degrees the rise is half done:
  // 127.5 is cut to 127.
  EXPECT_EQ(COULEUR_nComposante(0, 1, 30), 127);    // rising edge
  EXPECT_EQ(COULEUR_nComposante(0, 1, 100), 255);   // plateau
  EXPECT_EQ(COULEUR_nComposante(0, 1, 210), 127);   // falling edge
  EXPECT_EQ(COULEUR_nComposante(0, 1, 300), 0);
  EXPECT_EQ(COULEUR_nComposante(0, 1, -300), 255);  // -300 + 360 = 60
  EXPECT_EQ(COULEUR_nComposante(0, 1, 420), 255);   // 420 - 360 = 60
}

TEST(BASE64, NoPaddingAndLineBreaks) {
  EXPECT_EQ(Base64("abc"), u"YWJj");
  EXPECT_EQ(Base64("ab"), u"YWI");
  EXPECT_EQ(Base64("a"), u"YQ");
  EXPECT_EQ(Base64(""), u"");
  const std::string s24(24, 'x');
  const std::u16string t = Base64(s24);
  // 24 bytes make 8 groups of 4 characters, a full line of 32, and the break follows even though
  // nothing comes after it.
  ASSERT_EQ(t.size(), 34u);
  EXPECT_EQ(t.substr(32), u"\r\n");
  EXPECT_EQ(t.find(u'\r'), 32u);
  const std::u16string t25 = Base64(s24 + "y", 8);
  // The 25th byte adds 2 characters after the break, 34 + 2, and the unfinished line gets no break
  // of its own.
  EXPECT_EQ(t25.size(), 36u);
  EXPECT_EQ(t25.substr(32, 2), u"\r\n");
  EXPECT_EQ(Base64("abcdefghi", 1), u"YWJj\r\nZGVm\r\nZ2hp\r\n");
  EXPECT_EQ(Base64("abcdefghi", 0), u"YWJj\r\nZGVm\r\nZ2hp\r\n");  // at least one group a line
  // The explicit length keeps the zero byte, which would otherwise end the string.
  const std::string binaire("\xFF\xFE\x00\x01\x7F", 5);
  EXPECT_EQ(Base64(binaire), u"//4AAX8");
  // A null output only measures: 4 characters for "abc" and 2 for "d".
  EXPECT_EQ(BASE64_nEncode("abcd", 4, 8, nullptr), 6);
}

TEST(MATH, RoundsHalfAwayFromZero) {
  struct Cas { int n; double v, attendu; };
  // The first number is the count of decimals; a negative one acts as 0, so 7.6 gives 8. 1.005 is
  // stored slightly below its decimal value and goes down. The scaled value is held to 32 bits:
  // 1e12 with 3 decimals ends at 2147483647 / 1000.
  const Cas aCas[] = {
      {1, 2.25, 2.3}, {0, -2.5, -3}, {0, 2.5, 3}, {2, 1.005, 1.0}, {2, -1.235, -1.24},
      {-1, 7.6, 8}, {4, 3.14159, 3.1416}, {3, 1e12, 2147483.647},  // the 32-bit limit
  };
  for (const auto& c : aCas) EXPECT_DOUBLE_EQ(MATH_dArrondi(c.n, c.v), c.attendu) << c.n << " " << c.v;
  EXPECT_DOUBLE_EQ(MATH_dArrondi(0, -1e300), -2147483648.0);
}

TEST(TXTConversion, CopiesAtAnyAddress) {
  WCHAR ab[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  // A length of -1 takes the text up to its terminator and counts it, giving 4; a null destination
  // returns the size needed.
  EXPECT_EQ(TXT_nCopieVers(u"abc", -1, nullptr, 0), 4);
  EXPECT_EQ(TXT_nCopieVers(u"abc", -1, ab, 8), 4);
  EXPECT_EQ(std::u16string(ab), u"abc");
  EXPECT_EQ(TXT_nCopieVers(u"abcdef", 6, ab, 2), 2);  // no terminator is added
  EXPECT_EQ(ab[0], u'a');
  // Still the 'c' of the earlier copy, which shows that nothing was written past the 2 units
  // allowed.
  EXPECT_EQ(ab[2], u'c');

  alignas(4) uint8_t octets[32] = {};
  const std::u16string s = u"Été";
  // Offset 1 from a 4-byte boundary is an odd address, where reading WCHAR directly would be
  // misaligned; the result is therefore fetched with memcpy.
  TXT_CopieNonAlignee(octets + 1, s.c_str());
  EXPECT_EQ(TXT_nLongueurNonAlignee(octets + 1), 3);
  WCHAR retour[4];
  std::memcpy(retour, octets + 1, 8);
  EXPECT_EQ(std::u16string(retour), s);
  std::memset(octets, 0x55, sizeof octets);
  // Five units fill 10 bytes: three of text, then two zero units. The 0x55 pattern shows where the
  // writing stops.
  TXT_CopieNNonAlignee(octets + 3, s.c_str(), 5);
  EXPECT_EQ(TXT_nLongueurNonAlignee(octets + 3), 3);
  EXPECT_EQ(octets[3 + 8], 0);
  EXPECT_EQ(octets[3 + 9], 0);   // filled with zero units up to n
  EXPECT_EQ(octets[3 + 10], 0x55);
  TXT_CopieNNonAlignee(octets + 3, u"abcdef", 2);
  EXPECT_EQ(octets[3], 'a');
  EXPECT_EQ(octets[5], 'b');
}

TEST(TXTConversion, Utf8Validation) {
  struct Cas { const char* p; int n; BOOL attendu; };
  const Cas aCas[] = {
      {"plain", -1, TRUE},
      {"\xC3\xA9t\xC3\xA9", -1, TRUE},
      {"\xE2\x82\xAC", 3, TRUE},
      {"\xF0\x9F\x98\x80", -1, TRUE},
      {"\xC3", -1, FALSE},
      {"\xE2\x82\xAC", 2, FALSE},    // the third byte lies outside the count
      {"\x80", -1, FALSE},
      {"\xF8\x80\x80\x80\x80", -1, FALSE},
      {"ok\0\xFF", 4, TRUE},         // the walk stops at the NUL
      {"\xC3(", -1, FALSE},
      {nullptr, 0, TRUE},
      {nullptr, -1, FALSE},
  };
  for (const auto& c : aCas) EXPECT_EQ(TXT_bEstUTF8Valide(c.p, c.n), c.attendu) << (c.p ? c.p : "null") << " " << c.n;
}

TEST(TXTConversion, NumberTexts) {
  kltest::InstalleServicesHote();
  struct Cas { const char16_t* psz; double attendu; size_t nFin; };
  // nFin is the offset where parsing stopped. 0 means no number was read, and leading spaces count
  // when there is one: "  -2.5e2" ends at 8. D works as an exponent letter like E, while a 0x
  // prefix is refused outright.
  const Cas aCas[] = {
      {u"1.5D3", 1500, 5},
      {u"1.5d-1", 0.15, 6},
      {u"  -2.5e2xyz", -250, 8},
      {u"+.5", 0.5, 3},
      {u"42 ans", 42, 2},
      {u"0x10", 0, 0},
      {u"-0X1", 0, 0},
      {u"abc", 0, 0},
      {u"  ", 0, 0},
      {u"", 0, 0},
      {u"-", 0, 0},
      {u"12,5", 12, 2},  // the decimal separator is always "."
  };
  for (const auto& c : aCas) {
    const WCHAR* pFin = nullptr;
    EXPECT_DOUBLE_EQ(TXT_dVersReel(c.psz, &pFin), c.attendu) << c.nFin;
    EXPECT_EQ(static_cast<size_t>(pFin - c.psz), c.nFin) << c.attendu;
  }
  EXPECT_EQ(TXT_dVersReel(nullptr, nullptr), 0.0);
  // a text with D longer than the 29-unit buffer goes through the spare host string
  const std::u16string sLong = u"                              7.25D2";
  const WCHAR* pFin = nullptr;
  EXPECT_DOUBLE_EQ(TXT_dVersReel(sLong.c_str(), &pFin), 725);
  // The end pointer refers to the caller's text, not to the copy in which D was replaced.
  EXPECT_EQ(pFin, sLong.c_str() + sLong.size());

  WCHAR ab[8];
  const WCHAR* pszSansD = u"3.5";
  EXPECT_EQ(TXT_nLitNombre(pszSansD, ab, 8, nullptr), pszSansD);  // nothing to change: the text itself
  EXPECT_EQ(std::u16string(TXT_nLitNombre(u"3D1", ab, 8, nullptr)), u"3E1");
  // "3E1" needs 4 units with its terminator, so 3 are not enough.
  EXPECT_EQ(TXT_nLitNombre(u"3D1", ab, 3, nullptr), nullptr);  // no room and no spare
  CXYStringW clReserve;
  EXPECT_EQ(std::u16string(TXT_nLitNombre(u"3D1", ab, 3, &clReserve)), u"3E1");
  EXPECT_EQ(TXT_nLitNombre(u"x1", ab, 8, nullptr), nullptr);
}

TEST(TXTConversion, EightBitTextsToNewUtf16Copies) {
  struct Cas { const char* p; int n; UINT cp; std::u16string attendu; };
  // A count of -1 reads up to the terminator. A null source still gives an empty string in new
  // memory, so the result has to be freed there too.
  const Cas aCas[] = {
      {"Caf\xE9", -1, 1252, u"Café"},
      {"Caf\xC3\xA9", -1, 65001, u"Café"},
      {"abcdef", 3, 1252, u"abc"},
      {"\x80", 1, 1252, u"€"},
      {"", -1, 1252, u""},
      {nullptr, -1, 1252, u""},
  };
  for (const auto& c : aCas) {
    WCHAR* psz = TXT_pDupliqueVersW(c.p, c.n, c.cp);
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(std::u16string(psz), c.attendu);
    TXT_Libere(psz);
  }
}
