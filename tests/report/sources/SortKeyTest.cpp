// Sort keys: for each value type, the memcmp order of the keys is the value order, descending keys
// reverse it, and texts map through the locale when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/currency/CY.h"
#include "foundation/dates/STDateHeureVM.h"
#include "foundation/values/CAny.h"
#include "report/sources/sorting/CLE.h"
#include "report/sources/sorting/CTableTriee.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ValeursEssai.h"

namespace {

class SortKey : public ::testing::Test {
 protected:
  void SetUp() override { kltest::InstalleServicesHote(); }
};

using kltest::clValeur;
using kltest::clTexte;
using kltest::clMontant;

std::vector<uint8_t> aCle(CAny cl, uint16_t wOptions = 0) {
  uint8_t* p = nullptr;
  const int n = CLE_nCleDepuisValeur(&cl, 0, wOptions, &p);
  std::vector<uint8_t> a(p, p + (n > 0 ? n : 0));
  std::free(p);
  return a;
}

// The key in a zero-filled buffer of a fixed size, as a sorted table holds it: a descending key's
// fill inverts too, so a shorter text still sorts after its extensions.
std::vector<uint8_t> aCleFixe(CAny cl, uint16_t wOptions) {
  std::vector<uint8_t> a(32);
  uint8_t* p = a.data();
  CLE_nEncodeValeur(&cl, 0, wOptions, &p, uint32_t(a.size()));
  return a;
}

int nCompare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const size_t nCommun = std::min(a.size(), b.size());
  const int n = nCommun == 0 ? 0 : std::memcmp(a.data(), b.data(), nCommun);
  if (n != 0) return n < 0 ? -1 : 1;
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Each list is in strictly ascending value order: the keys must be too, and reversed descending.
void VerifieOrdre(const std::vector<CAny>& aValeurs, uint16_t wOptions = 0) {
  for (size_t i = 0; i + 1 < aValeurs.size(); ++i) {
    EXPECT_LT(nCompare(aCle(aValeurs[i], wOptions), aCle(aValeurs[i + 1], wOptions)), 0) << "ascending at " << i;
    EXPECT_LT(nCompare(aCleFixe(aValeurs[i], wOptions), aCleFixe(aValeurs[i + 1], wOptions)), 0) << "ascending at " << i;
    EXPECT_GT(nCompare(aCleFixe(aValeurs[i], wOptions | CLE_DECROISSANT),
                       aCleFixe(aValeurs[i + 1], wOptions | CLE_DECROISSANT)),
              0)
        << "descending at " << i;
  }
}

TEST_F(SortKey, IntegersKeepTheirOrderAcrossTheSign) {
  EXPECT_EQ(aCle(clValeur<int32_t>(TYPE_I4, -1)), (std::vector<uint8_t>{0x7F, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(aCle(clValeur<int32_t>(TYPE_I4, 0)), (std::vector<uint8_t>{0x80, 0, 0, 0}));
  EXPECT_EQ(aCle(clValeur<int32_t>(TYPE_I4, 1)), (std::vector<uint8_t>{0x80, 0, 0, 1}));
  EXPECT_EQ(aCle(clValeur<int16_t>(TYPE_I2, -32768)), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(aCle(clValeur<int16_t>(TYPE_I2, 32767)), (std::vector<uint8_t>{0xFF, 0xFF}));
  VerifieOrdre({clValeur<int32_t>(TYPE_I4, INT32_MIN), clValeur<int32_t>(TYPE_I4, -256), clValeur<int32_t>(TYPE_I4, -1),
                clValeur<int32_t>(TYPE_I4, 0), clValeur<int32_t>(TYPE_I4, 255), clValeur<int32_t>(TYPE_I4, 256),
                clValeur<int32_t>(TYPE_I4, INT32_MAX)});
  VerifieOrdre({clValeur<int64_t>(TYPE_I8, INT64_MIN), clValeur<int64_t>(TYPE_I8, -1), clValeur<int64_t>(TYPE_I8, 0),
                clValeur<int64_t>(TYPE_I8, int64_t(1) << 40)});
  VerifieOrdre({clValeur<uint32_t>(TYPE_UI4, 0), clValeur<uint32_t>(TYPE_UI4, 255), clValeur<uint32_t>(TYPE_UI4, 256),
                clValeur<uint32_t>(TYPE_UI4, 0x80000000u)});
  VerifieOrdre({clValeur<int8_t>(TYPE_I1, -128), clValeur<int8_t>(TYPE_I1, -1), clValeur<int8_t>(TYPE_I1, 127)});
  VerifieOrdre({clValeur<int64_t>(TYPE_DUREE, -5), clValeur<int64_t>(TYPE_DUREE, 0), clValeur<int64_t>(TYPE_DUREE, 7)});
}

TEST_F(SortKey, RealsOrderWithNegativeZeroJustBelowZero) {
  EXPECT_EQ(aCle(clValeur<double>(TYPE_R8, 1.0)), (std::vector<uint8_t>{0xBF, 0xF0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(aCle(clValeur<double>(TYPE_R8, -1.0)), (std::vector<uint8_t>{0x40, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  VerifieOrdre({clValeur<double>(TYPE_R8, -INFINITY), clValeur<double>(TYPE_R8, -1e300), clValeur<double>(TYPE_R8, -1.5),
                clValeur<double>(TYPE_R8, -1e-300), clValeur<double>(TYPE_R8, -0.0), clValeur<double>(TYPE_R8, 0.0),
                clValeur<double>(TYPE_R8, 1e-300), clValeur<double>(TYPE_R8, 2.0), clValeur<double>(TYPE_R8, INFINITY)});
  VerifieOrdre({clValeur<float>(TYPE_R4, -2.5f), clValeur<float>(TYPE_R4, -0.0f), clValeur<float>(TYPE_R4, 0.0f),
                clValeur<float>(TYPE_R4, 3.0f)});
}

TEST_F(SortKey, CurrencyAmountsOrderAcrossTheSign) {
  EXPECT_EQ(aCle(clMontant(u"0")).size(), 10u);
  VerifieOrdre({clMontant(u"-1000000"), clMontant(u"-1.5"), clMontant(u"-0.000001"), clMontant(u"0"),
                clMontant(u"0.000001"), clMontant(u"2"), clMontant(u"99999999")});
}

TEST_F(SortKey, DateTimesOrderByDateThenTime) {
  const auto clDate = [](int a, int m, int j, uint32_t ms) {
    return clValeur(TYPE_DATETIME, STDateHeureVM{uint8_t(j), uint8_t(m), uint16_t(a), ms});
  };
  // noon on the 15th comes before midnight on the 16th, whatever the time of day
  VerifieOrdre({clDate(1999, 12, 31, 86399999), clDate(2024, 1, 15, 0), clDate(2024, 1, 15, 12 * 3600000),
                clDate(2024, 1, 16, 0), clDate(2024, 2, 1, 1), clDate(2025, 1, 1, 0)});
}

TEST_F(SortKey, TextsOrderByCodeUnitWithoutAndWithTheLocaleMapping) {
  // code units high byte first: U+00FF sorts before U+0100, and a prefix before its extensions
  VerifieOrdre({clTexte(u""), clTexte(u"A"), clTexte(u"AB"), clTexte(u"B"), clTexte(u"a"), clTexte(u"\u00FF"),
                clTexte(u"\u0100"), clTexte(u"\u4E00")});
  EXPECT_EQ(aCle(clTexte(u"ab")), (std::vector<uint8_t>{0, 'a', 0, 'b'}));
  // the mapping makes case-blind keys: "abc" and "ABC" agree, "abd" follows both
  EXPECT_EQ(aCle(clTexte(u"abc"), CLE_SANS_CASSE), aCle(clTexte(u"ABC"), CLE_SANS_CASSE));
  EXPECT_NE(aCle(clTexte(u"abc")), aCle(clTexte(u"ABC")));
  VerifieOrdre({clTexte(u"ABC"), clTexte(u"abd"), clTexte(u"ABE")}, CLE_SANS_CASSE);
  EXPECT_EQ(aCle(clTexte(u"\u00E9t\u00E9"), CLE_SANS_CASSE | CLE_SANS_ACCENTS),
            aCle(clTexte(u"ETE"), CLE_SANS_CASSE | CLE_SANS_ACCENTS));
}

TEST_F(SortKey, TrailingZeroCharactersAreNotPartOfTheText) {
  uint8_t ab[16];
  const char16_t aTexte[] = {u'a', u'b', 0, 0};
  EXPECT_EQ(CLE_nFinaliseCleTexte(ab, sizeof ab, aTexte, sizeof aTexte, 0), 4);
  EXPECT_EQ(std::vector<uint8_t>(ab, ab + 4), aCle(clTexte(u"ab")));
  EXPECT_EQ(ab[4], 0);
  // a key never runs past its buffer, and an unmapped text still answers its whole length
  std::fill(std::begin(ab), std::end(ab), 0xEE);
  EXPECT_EQ(CLE_nFinaliseCleTexte(ab, 3, u"abcdef", 12, 0), 12);
  EXPECT_EQ(std::vector<uint8_t>(ab, ab + 4), (std::vector<uint8_t>{0, 'a', 0, 0xEE}));
}

TEST_F(SortKey, EightBitTextsKeepTheirBytesAndTerminator) {
  CAny cl;
  cl.SetType(TYPE_DSTRA);
  cl.pclValeur()->nSetDonnees("Zoe", 3);
  EXPECT_EQ(aCle(cl), (std::vector<uint8_t>{'Z', 'o', 'e', 0}));
  CAny clA, clB;
  clA.SetType(TYPE_DSTRA);
  clA.pclValeur()->nSetDonnees("abc", 3);
  clB.SetType(TYPE_DSTRA);
  clB.pclValeur()->nSetDonnees("ABC", 3);
  EXPECT_EQ(aCle(clA, CLE_SANS_CASSE), aCle(clB, CLE_SANS_CASSE));
  // a buffer too small for the text holds its first bytes and the terminator, nothing beyond
  uint8_t ab[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(CLE_nEncodeParType(ab, 3, "abcdef", 7, TYPE_DSTRA, 0), 3);
  EXPECT_EQ(std::vector<uint8_t>(ab, ab + 4), (std::vector<uint8_t>{'a', 'b', 0, 0xEE}));
}

TEST_F(SortKey, NullBecomesTheEmptyTextAndSortsFirst) {
  CAny clNull = clValeur<int32_t>(TYPE_I4, 5);
  clNull.SetNull(true);
  uint8_t* p = nullptr;
  EXPECT_EQ(CLE_nCleDepuisValeur(&clNull, 0, 0, &p), 0);
  std::free(p);
  EXPECT_EQ(clNull.nGetType(), TYPE_PSTRW);
  EXPECT_FALSE(clNull.bEstNull());
  CAny clVide;
  EXPECT_TRUE(aCle(clVide).empty());
  EXPECT_LT(nCompare(aCle(clVide), aCle(clTexte(u"\u0001"))), 0);
}

TEST_F(SortKey, BinariesAreLowercaseHexadecimal) {
  CAny cl;
  cl.SetType(TYPE_BIN);
  const uint8_t ab[] = {0x0A, 0xFF};
  cl.pclValeur()->nSetDonnees(ab, 2);
  EXPECT_EQ(aCle(cl), (std::vector<uint8_t>{'0', 'a', 'f', 'f'}));
}

TEST_F(SortKey, DescendingInvertsTheWholeBufferWithItsFill) {
  CAny cl = clTexte(u"a");
  uint8_t ab[6];
  uint8_t* p = ab;
  EXPECT_EQ(CLE_nEncodeValeur(&cl, 0, CLE_DECROISSANT, &p, sizeof ab), 2);
  EXPECT_EQ(std::vector<uint8_t>(ab, ab + 6), (std::vector<uint8_t>{0xFF, 0x9E, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// A value of a type whose bytes are set as they are stored.
CAny clDonnees(int nType, const void* p, uint32_t nOctets) {
  CAny cl;
  cl.SetType(nType);
  cl.pclValeur()->nSetDonnees(p, nOctets);
  return cl;
}

CAny clTexteFixe(int nType, const void* pTexte) {
  CAny cl;
  cl.SetType(nType);
  cl.pclValeur()->SetValeur(pTexte);
  return cl;
}

using Octets = std::vector<uint8_t>;

// For each type: the key's bytes, the length the encoder answers and the size of the buffer it
// makes. Texts are keyed over their stored size, embedded zero characters included.
TEST_F(SortKey, KeysLengthsAndBufferSizesFollowTheStoredSize) {
  static const char16_t s_aLarge[] = {u'a', u'b', 0, u'c'};
  static const uint8_t s_aOctets[] = {0x0A, 0xFF};
  static const uint8_t s_aPoint[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Cas {
    const char* nom;
    CAny valeur;
    Octets cle;
    int nLongueur;
    uint32_t nTaille;
  };
  const Cas aCas[] = {
      {"UTF-16 text with a zero inside", clDonnees(TYPE_DSTRW, s_aLarge, sizeof s_aLarge), {0, 'a', 0, 'b', 0, 0, 0, 'c'}, 8, 10},
      {"UTF-16 heap text", clTexte(u"ab"), {0, 'a', 0, 'b'}, 4, 6},
      {"UTF-16 character", clValeur<uint16_t>(TYPE_CARW, u'A'), {0, 'A'}, 2, 4},
      {"8-bit character", clValeur<uint8_t>(TYPE_CARA, 'Z'), {'Z'}, 1, 2},
      {"8-bit text", clDonnees(TYPE_DSTRA, "ab", 2), {'a', 'b', 0}, 3, 6},
      {"UTF-16 date text", clTexteFixe(TYPE_DATEW, u"20240115"),
       {0, '2', 0, '0', 0, '2', 0, '4', 0, '0', 0, '1', 0, '1', 0, '5'}, 16, 16},
      {"UTF-16 time text", clTexteFixe(TYPE_TIMEW, u"1230"), {0, '1', 0, '2', 0, '3', 0, '0'}, 8, 8},
      {"8-bit date text", clTexteFixe(TYPE_DATEA, "20240115"), {'2', '0', '2', '4', '0', '1', '1', '5'}, 8, 8},
      {"8-bit time text", clTexteFixe(TYPE_TIMEA, "1230"), {'1', '2', '3', '0'}, 4, 4},
      {"binary", clDonnees(TYPE_BIN, s_aOctets, 2), {'0', 'a', 'f', 'f'}, 4, 4},
      {"buffer", clDonnees(TYPE_BUFFER, s_aOctets, 2), {'0', 'a', 'f', 'f'}, 4, 4},
      {"empty binary", clDonnees(TYPE_BIN, nullptr, 0), {}, 0, 0},
      {"32-bit integer", clValeur<int32_t>(TYPE_I4, 1), {0x80, 0, 0, 1}, 4, 4},
      {"pointer-sized integer (no key)", clValeur<int32_t>(TYPE_UIX, 5), {}, 0, 4},
      {"point (no key)", clTexteFixe(TYPE_POINT, s_aPoint), {}, 0, 8},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(CLE_nTailleCle(c.valeur, 0), c.nTaille);
    CAny cl = c.valeur;
    uint8_t* p = nullptr;
    const int n = CLE_nCleDepuisValeur(&cl, 0, 0, &p);
    EXPECT_EQ(n, c.nLongueur);
    EXPECT_EQ(p == nullptr, c.nTaille == 0) << "a buffer only for a size above 0";
    if (p != nullptr) { EXPECT_EQ(Octets(p, p + c.cle.size()), c.cle); }
    std::free(p);
  }
}

// An 8-bit date or time key is as long as the stored text: a larger caller buffer holds the
// final zero (its fill), which the length does not count.
TEST_F(SortKey, An8BitDateKeyIsItsStoredSizeEvenInALargerBuffer) {
  CAny cl = clTexteFixe(TYPE_DATEA, "20240115");
  uint8_t ab[10];
  std::memset(ab, 0xEE, sizeof ab);
  uint8_t* p = ab;
  EXPECT_EQ(CLE_nEncodeValeur(&cl, 0, 0, &p, sizeof ab), 8);
  EXPECT_EQ(Octets(ab, ab + 10), (Octets{'2', '0', '2', '4', '0', '1', '1', '5', 0, 0}));
  CAny clHeure = clTexteFixe(TYPE_TIMEA, "1230");
  EXPECT_EQ(CLE_nEncodeValeur(&clHeure, 0, 0, &p, 4), 4);
  EXPECT_EQ(Octets(ab, ab + 4), (Octets{'1', '2', '3', '0'}));
}

TEST_F(SortKey, AUtf16KeyAnswersItsWholeLengthInASmallCallerBuffer) {
  CAny cl = clTexte(u"abc");
  uint8_t ab[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  uint8_t* p = ab;
  EXPECT_EQ(CLE_nEncodeValeur(&cl, 0, 0, &p, 3), 6);
  EXPECT_EQ(Octets(ab, ab + 5), (Octets{0, 'a', 0, 0xEE, 0xEE}));
}

// A data source sorting on a buffer item: each record's sub-key is the item's key, and the table
// orders the records by the bytes of their buffers.
TEST_F(SortKey, ASortOverBufferValuesOrdersThemByTheirBytes) {
  const Octets aBuffers[] = {{0xFF}, {0x0F, 0xFF}, {}, {0x10}, {0x0F}, {0x0F, 0x00, 0x01}};
  const int aOrdre[] = {2, 4, 5, 1, 3, 0};
  CTableTriee clTable;
  std::vector<uint8_t*> aCles;
  for (size_t i = 0; i < std::size(aBuffers); ++i) {
    CAny cl = clDonnees(TYPE_BUFFER, aBuffers[i].data(), uint32_t(aBuffers[i].size()));
    uint8_t* p = nullptr;
    const int n = CLE_nCleDepuisValeur(&cl, TYPE_BUFFER, 0, &p);
    ASSERT_EQ(n, int(2 * aBuffers[i].size()));
    aCles.push_back(p);
    ASSERT_TRUE(clTable.bAjouteSousCles(int64_t(i), {{p, uint32_t(n)}}));
  }
  clTable.Trie();
  ASSERT_EQ(clTable.nGetNombre(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(clTable[i].nPosition, aOrdre[i]) << i;
  for (uint8_t* p : aCles) std::free(p);
}

}  // namespace
