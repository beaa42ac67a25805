// Currency amounts: texts, arithmetic with overflow, rounding and sort keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/currency/CY.h"

namespace {

// A refused text is recorded as a failure without stopping the test, and the amount is returned
// whatever it then holds.
STMontantCY stDepuisTexte(const char16_t* psz) {
  STMontantCY st{};
  EXPECT_NE(CY_pDepuisTexte(st.aw, psz), nullptr) << std::string(psz, psz + std::char_traits<char16_t>::length(psz));
  return st;
}

std::u16string sTexte(const STMontantCY& st) {
  WCHAR sz[CY_TAILLE_TEXTE];
  CY_VersTexte(sz, st.aw);
  return sz;
}

STMontantCY stEntier(int n) {
  STMontantCY st{};
  CY_DepuisEntier(st.aw, n);
  return st;
}

// The count is spread over five 16-bit words, lowest first, with the fifth extending the sign: -1
// becomes five words of 0xFFFF. Shifting the unsigned copy keeps the result defined for negative
// counts.
STMontantCY stBrut(int64_t n) {  // a stored count of millionths
  STMontantCY st{};
  const uint64_t u = static_cast<uint64_t>(n);
  for (int i = 0; i < 4; ++i) st.aw[i] = static_cast<WORD>(u >> (16 * i));
  st.aw[4] = n < 0 ? 0xFFFF : 0;
  return st;
}

// Only the sign bit is clear, so this is 2^79 - 1 millionths, the largest amount.
const STMontantCY stMax = [] {
  STMontantCY st{};
  std::fill(std::begin(st.aw), std::end(st.aw), 0xFFFF);
  st.aw[4] = 0x7FFF;
  return st;
}();

TEST(CurrencyText, WritesAndReads) {
  struct {
    int64_t nBrut;
    const char16_t* pszTexte;
  } const cas[] = {
      {1500000, u"1.5"}, {0, u"0"}, {-1, u"-0.000001"}, {2000000, u"2"}, {-12345678, u"-12.345678"},
      {123456789012345678, u"123456789012.345678"},
  };
  // Each row is checked in both directions: the stored count gives the text, and the text gives
  // back the same bytes.
  for (const auto& c : cas) {
    EXPECT_EQ(sTexte(stBrut(c.nBrut)), c.pszTexte);
    const STMontantCY st = stDepuisTexte(c.pszTexte), stAttendu = stBrut(c.nBrut);
    EXPECT_EQ(std::memcmp(&st, &stAttendu, sizeof(st)), 0) << c.nBrut;
  }
  EXPECT_EQ(sTexte(stMax), u"604462909807314587.353087");
  EXPECT_EQ(sTexte(stDepuisTexte(u" -12.3456789")), u"-12.345678");  // the seventh decimal is dropped
  EXPECT_EQ(sTexte(stDepuisTexte(u"\xFF0D" u"7.25 EUR")), u"-7.25");
  EXPECT_EQ(sTexte(stDepuisTexte(u"")), u"0");
  EXPECT_EQ(sTexte(stDepuisTexte(u"+.5")), u"0.5");

  // The starting 9 shows that a refused text leaves the target as it was.
  STMontantCY st = stEntier(9);
  EXPECT_EQ(CY_pDepuisTexte(st.aw, u"604462909807314587.353088"), nullptr);  // one millionth past the largest
  EXPECT_EQ(sTexte(st), u"9");
}

TEST(CurrencyText, HexaAndDoubles) {
  STMontantCY st{};
  // The digits are the raw count of millionths: 0x7a120 is 500000, hence 0.5. Leading spaces are
  // skipped.
  CY_LitHexa(st.aw, u"  7a120");
  EXPECT_EQ(sTexte(st), u"0.5");
  CY_LitHexa(st.aw, u"FFFF0000000000000001");
  EXPECT_EQ(st.aw[4], 0xFFFF);
  EXPECT_EQ(st.aw[0], 1);
  // Without a hexadecimal digit the amount becomes zero instead of keeping its previous value.
  CY_LitHexa(st.aw, u"xyz");
  EXPECT_EQ(sTexte(st), u"0");

  EXPECT_EQ(CY_dVersReel(stDepuisTexte(u"-1234.5").aw), -1234.5);
  ASSERT_NE(CY_pDepuisReel(st.aw, 0.1), nullptr);
  EXPECT_EQ(sTexte(st), u"0.1");
  // Reading a double rounds the seventh decimal, whereas reading a text drops it.
  ASSERT_NE(CY_pDepuisReel(st.aw, -2.0000005), nullptr);  // rounded to six decimals
  EXPECT_EQ(sTexte(st), u"-2.000001");
  EXPECT_EQ(CY_pDepuisReel(st.aw, 1e300), nullptr);
  // 1e18 needs 10^24 millionths, and the largest amount holds about 6.04 * 10^23.
  EXPECT_EQ(CY_pDepuisReel(st.aw, 1e18), nullptr);  // too big for the amount
}

TEST(CurrencyArithmetic, AddMultiplyDivideWithOverflow) {
  STMontantCY a = stDepuisTexte(u"1.5");
  const STMontantCY b = stDepuisTexte(u"-2.25");
  ASSERT_NE(CY_pAjoute(a.aw, CY_NB_MOTS, b.aw), nullptr);
  EXPECT_EQ(sTexte(a), u"-0.75");

  STMontantCY m = stMax;
  const STMontantCY un = stBrut(1);
  EXPECT_EQ(CY_pAjoute(m.aw, CY_NB_MOTS, un.aw), nullptr);
  EXPECT_EQ(sTexte(m), sTexte(stMax));  // unchanged
  // two negatives meeting the invalid amount exactly
  STMontantCY n1 = stMax, n2 = un;
  // After both negations the sum is -2^79 millionths. It fits in 80 bits, but that pattern is
  // reserved for the invalid amount, so the addition must be refused.
  CY_Negation(n1.aw, CY_NB_MOTS);
  CY_Negation(n2.aw, CY_NB_MOTS);
  EXPECT_EQ(CY_pAjoute(n1.aw, CY_NB_MOTS, n2.aw), nullptr);

  STMontantCY p = stDepuisTexte(u"-1.5");
  ASSERT_NE(CY_pMultiplieMontant(p.aw, stDepuisTexte(u"2.000001").aw), nullptr);
  EXPECT_EQ(sTexte(p), u"-3.000001");  // 3.0000015 truncated
  // The product, 10^18, passes the largest amount of about 6.04 * 10^17.
  STMontantCY grand = stDepuisTexte(u"1000000000");
  EXPECT_EQ(CY_pMultiplieMontant(grand.aw, stDepuisTexte(u"1000000000").aw), nullptr);
  STMontantCY brut = stBrut(3);
  // This multiplication works on the raw counts without dividing by a million: 3 * -7 gives -21
  // millionths.
  ASSERT_NE(CY_pMultiplie(brut.aw, CY_NB_MOTS, stBrut(-7).aw, FALSE), nullptr);
  EXPECT_EQ(sTexte(brut), u"-0.000021");

  STMontantCY q = stEntier(10);
  ASSERT_NE(CY_pDiviseMontant(q.aw, stEntier(-3).aw), nullptr);
  EXPECT_EQ(sTexte(q), u"-3.333333");
  STMontantCY z = stEntier(10);
  EXPECT_EQ(CY_pDiviseMontant(z.aw, stEntier(0).aw), nullptr);
  EXPECT_EQ(sTexte(z), u"10");
  STMontantCY big = stMax;
  EXPECT_EQ(CY_pDiviseMontant(big.aw, stDepuisTexte(u"0.5").aw), nullptr);

  STMontantCY d = stEntier(0);
  // Each digit multiplies the raw count by ten and adds itself, so 4 then 42 millionths.
  for (WCHAR c : std::u16string(u"42")) ASSERT_TRUE(CY_bMulDixPlusChiffre(d.aw, c));
  EXPECT_EQ(sTexte(d), u"0.000042");
  STMontantCY dm = stMax;
  // Even a zero digit overflows here, because the multiplication by ten comes with it.
  EXPECT_FALSE(CY_bMulDixPlusChiffre(dm.aw, u'0'));

  int nOctets = 0, nBits = 0;
  // The lowest byte comes first: the value is 0x01FF, which takes nine bits in two bytes.
  const BYTE ab[4] = {0xFF, 0x01, 0x00, 0x00};
  CY_nLongueurBits(ab, 4, &nOctets, &nBits);
  EXPECT_EQ(nOctets, 2);
  EXPECT_EQ(nBits, 9);
}

TEST(CurrencyRounding, HalfAwayFromZero) {
  struct {
    const char16_t* pszDepart;
    int nDecimales;
    const char16_t* pszAttendu;
  } const cas[] = {
      {u"2.5", 0, u"3"},       {u"-2.5", 0, u"-3"},     {u"2.4999999", 0, u"2"},  {u"1.23456", 2, u"1.23"},
      {u"1.235", 2, u"1.24"},  {u"-1.235", 2, u"-1.24"}, {u"0.000005", 5, u"0.00001"},
      {u"1.234567", 6, u"1.234567"}, {u"1.234567", 9, u"1.234567"}, {u"-0.4", 0, u"0"},
  };
  // 2.4999999 is already cut to 2.499999 when read, so it rounds to 2. Asking for more than six
  // decimals changes nothing, and -0.4 becomes a plain 0 without a sign.
  for (const auto& c : cas) {
    STMontantCY st = stDepuisTexte(c.pszDepart);
    ASSERT_NE(CY_pArrondit(st.aw, c.nDecimales), nullptr);
    EXPECT_EQ(sTexte(st), c.pszAttendu) << c.nDecimales;
  }
  STMontantCY m = stMax;
  EXPECT_EQ(CY_pArrondit(m.aw, 0), nullptr);
  STMontantCY inv{};
  CY_SetInvalide(inv.aw);
  EXPECT_EQ(CY_pArrondit(inv.aw, 2), nullptr);
  EXPECT_TRUE(CY_bEstInvalide(inv.aw));
}

TEST(CurrencySortKey, UnsignedByteOrderIsValueOrder) {
  STMontantCY inv{};
  CY_SetInvalide(inv.aw);
  // The amounts are in strictly rising order with the invalid one first. The values around zero
  // and around 65536 cross the sign and a word boundary, where a wrong byte order would show.
  const std::vector<STMontantCY> montants = {inv, stDepuisTexte(u"-1000000"), stBrut(-65536), stBrut(-1),
                                             stBrut(0), stBrut(1), stBrut(65536), stDepuisTexte(u"1000000"), stMax};
  std::vector<std::vector<BYTE>> cles;
  for (const auto& st : montants) {
    std::vector<BYTE> cle(10);
    CY_VersCleTri(cle.data(), st.aw);
    cles.push_back(cle);
  }
  for (size_t i = 1; i < cles.size(); ++i) {
    EXPECT_LT(std::memcmp(cles[i - 1].data(), cles[i].data(), 10), 0) << i;
  }
  // Zero has only the top bit set, which places negative amounts, whose keys start below 0x80,
  // before it.
  EXPECT_EQ(cles[4], std::vector<BYTE>({0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
