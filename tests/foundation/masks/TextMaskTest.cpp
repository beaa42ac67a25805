// Predefined text masks (case rules, dotted pairs, telephone layouts) and the digit texts of
// the masks (number normalisation, carry, digits taken from a text).
#include <gtest/gtest.h>

#include <string>

#include "foundation/masks/CMasqueTextePredefini.h"
#include "foundation/masks/TXTChiffres.h"
#include "tests/foundation/masks/LangueEssai.h"
#include "tests/support/TexteUtf16.h"

namespace {

// Runs text through predefined masks and digit helpers and compares the whole results, mostly from
// tables of cases. The mask tests build a mask from a type number, then format with it or query
// it. SetMasque hands the mask a counted language object, and the reference tests follow that
// count through replacement, clearing and destruction. The number tests call the TXT_ functions
// directly, first for complete normalisation, then for the carry and the digit extraction alone.
TEST(PredefinedTextMask, Kinds) {
  struct {
    int nType;
    const WCHAR* pszTexte;
    const WCHAR* pszAttendu;
  } const cas[] = {
      {21, u"1234567890", u"12.34.56.78.90"},
      {21, u"12345", u"1.23.45"},
      {21, u"1", u"1"},
      {21, u"12.34", u"12.34"},                    // already dotted
      {21, u"12.34.56.78.90", u"12.34.56.78.90"},  // longer than 10: rebuilt, to the same
      {21, u"12 34-56", u"12.34.56"},
      {21, u"", u""},
      {21, u"abc", u""},
      {77, u"5551234567", u"555 123-4567"},
      {77, u"555123456", u"555123456"},          // one digit short: as typed
      {75, u"123456789", u"012 345 67 89"},      // one digit short: a leading 0
      {75, u"01 23 45 67 89", u"012 345 67 89"},
      {75, u"1234567890", u"1234567890"},        // the first place must be 0
      {75, u"12345", u"12345"},
      {76, u"041234567", u"04 123 45 67"},       // "04" but not "047" to "049"
      {76, u"0481234567", u"0481 23 45 67"},
      {76, u"021234567", u"02 123 45 67"},
      {76, u"051234567", u"051 23 45 67"},
      {76, u"", u""},
      {1, u"bonjour tout", u"Bonjour tout"},
      {1, u"élan", u"Élan"},
      {1, u"", u""},
      {2, u"abc é", u"ABC É"},
      {18, u"abc", u"ABC"},
      {3, u"ABC É", u"abc é"},
      {99, u"Tel Quel", u"Tel Quel"},
  };
  for (const auto& c : cas) {
    CMasqueTextePredefini clMasque(c.nType);
    // The output starts with old text, so a mask that left it untouched for "" or "abc" would fail
    // here.
    CTString cl(u"previous");
    EXPECT_TRUE(clMasque.Formate(c.pszTexte, cl));
    EXPECT_EQ(kltest::sTexte(cl), c.pszAttendu) << c.nType << " " << kltest::sUtf8(c.pszTexte);
  }
}

TEST(PredefinedTextMask, Questions) {
  EXPECT_TRUE(CMasqueTextePredefini(0).bEstVide());
  EXPECT_FALSE(CMasqueTextePredefini(1).bEstVide());
  for (int n : {21, 75, 76, 77}) EXPECT_TRUE(CMasqueTextePredefini(n).bFormatSpecifique()) << n;
  for (int n : {0, 1, 2, 18}) EXPECT_FALSE(CMasqueTextePredefini(n).bFormatSpecifique()) << n;
  EXPECT_EQ(CMasqueTextePredefini(76).nGetTypePredefini(), 76);

  kltest::CLangueEssai clLangue;
  // Each mask is given page code 1252 below; types 10, 16 and 65 answer 65001 regardless, while
  // type 1 passes the given code on.
  for (auto [nType, nPageCode] : {std::pair{10, 65001}, {16, 65001}, {65, 65001}, {1, 1252}}) {
    CMasqueTextePredefini clMasque(nType);
    // SetMasque takes over one reference without adding its own, so the caller adds it first.
    clLangue.AddRef();
    clMasque.SetMasque(&clLangue, 0, 1252);
    EXPECT_EQ(clMasque.nGetPageCode(), nPageCode) << nType;
    EXPECT_EQ(clMasque.pclGetLangue(), &clLangue);
  }
  // Each mask gave its reference back at the end of its pass, leaving the one the object started
  // with.
  EXPECT_EQ(clLangue.m_nReferences, 1);
}

TEST(MaskLanguageObject, ReplacingKeepsTheHeldObjectAlive) {
  kltest::CLangueEssai clA, clB;
  {
    CMasqueTextePredefini clMasque(1);
    clA.AddRef();
    clMasque.SetMasque(&clA, 0, 1252);
    // The count goes from 1 to 2 for the first hand-over and to 3 here, then back to 2 when
    // SetMasque drops the reference it already held.
    clA.AddRef();
    clMasque.SetMasque(&clA, 0, 1252);  // the same object again: the caller's reference is taken over
    EXPECT_EQ(clA.m_nReferences, 2);
    clB.AddRef();
    clMasque.SetMasque(&clB, 0, 936);
    EXPECT_EQ(clA.m_nReferences, 1);
    EXPECT_EQ(clB.m_nReferences, 2);
    EXPECT_EQ(clMasque.nGetPageCode(), 936);
    clMasque.SetMasque(nullptr, 0, 0);
    EXPECT_EQ(clB.m_nReferences, 1);
    clB.AddRef();
    clMasque.SetMasque(&clB, 0, 0);
  }
  EXPECT_EQ(clB.m_nReferences, 1) << "the mask releases its object when destroyed";
}

TEST(NumberText, Normalise) {
  struct {
    const WCHAR* pszTexte;
    // A width of 0 sets no width, -1 decimals drops trailing zeros and 0 significant digits sets
    // no limit. Alignment 0 pads on the left and 1 on the right; a text too long for its width
    // becomes "*E*".
    int nLargeur, nDecimales, nSignificatifs, nAlignement;
    // With bExposant "1.5E3" is worked out to 1500; without it only the part before the E is laid
    // out. bSupprime acts after the padding: "12.000" in a width of 8 gets two spaces, and just
    // these two remain behind "12".
    BOOL bExposant, bSupprime;
    const WCHAR* pszAttendu;
  } const cas[] = {
      {u"9.995", 0, 2, 0, 0, FALSE, FALSE, u"10.00"},
      {u"1.500", 0, -1, 0, 0, FALSE, FALSE, u"1.5"},
      {u"2.000", 0, -1, 0, 0, FALSE, FALSE, u"2"},
      {u" +12.5 ", 0, 0, 0, 0, FALSE, FALSE, u"13"},
      {u"-9.96", 0, 1, 0, 0, FALSE, FALSE, u"-10.0"},
      {u"99.5", 0, 0, 0, 0, FALSE, FALSE, u"100"},
      {u"-0.004", 0, 2, 0, 0, FALSE, FALSE, u"0.00"},  // a zero drops its sign
      {u"12", 0, 3, 0, 0, FALSE, FALSE, u"12.000"},
      {u"1.5E3", 0, -1, 0, 0, TRUE, FALSE, u"1500"},
      {u"1.5e-3", 0, -1, 0, 0, TRUE, FALSE, u"0.0015"},
      {u"-25E-1", 0, 2, 0, 0, TRUE, FALSE, u"-2.50"},
      {u"1.5E3", 0, 2, 0, 0, FALSE, FALSE, u"1.50E3"},  // the exponent is put back
      {u"1E99", 0, -1, 0, 0, TRUE, FALSE, u"1E99"},     // too long to apply: left as written
      {u"123.456", 0, -1, 2, 0, FALSE, FALSE, u"120"},
      {u"0.0456", 0, -1, 2, 0, FALSE, FALSE, u"0.046"},
      {u"12.5", 6, -1, 0, 0, FALSE, FALSE, u"  12.5"},
      {u"12.5", 6, -1, 0, 1, FALSE, FALSE, u"12.5  "},
      {u"12.5", 3, -1, 0, 0, FALSE, FALSE, u"*E*"},
      {u"12.500", 0, 3, 0, 0, FALSE, TRUE, u"12.5"},
      {u"12.000", 8, 3, 0, 1, FALSE, TRUE, u"12  "},  // the padding stays
      {u"1.50E30", 0, 2, 0, 0, FALSE, TRUE, u"1.5E30"},  // the exponent keeps its zeros
  };
  for (const auto& c : cas) {
    CTString cl;
    TXT_NormaliseNombre(c.pszTexte, cl, c.nLargeur, c.nDecimales, c.nSignificatifs, c.nAlignement, c.bExposant,
                        c.bSupprime);
    EXPECT_EQ(kltest::sTexte(cl), c.pszAttendu) << kltest::sUtf8(c.pszTexte);
  }
  CTString cl;
  const std::u16string sLong(100, u'9');
  // Two decimals are asked for, yet not even a point is added.
  TXT_NormaliseNombre(sLong.c_str(), cl, 0, 2, 0, 0, FALSE, FALSE);
  EXPECT_EQ(kltest::sTexte(cl), sLong) << "beyond the limit a text is left as it is";
}

TEST(NumberText, CarryAndDigits) {
  struct {
    const WCHAR* pszTexte;
    const WCHAR* pszAttendu;
  } const cas[] = {{u"199", u"200"}, {u"99", u"100"}, {u"-9.9", u"-10.0"}, {u"1.29", u"1.30"}, {u"-", u"-"}};
  for (const auto& c : cas) {
    std::u16string s = c.pszTexte;
    // The carry runs from the last index down to the first. When it leaves the top digit a 1 is
    // inserted after the sign, so "-9.9" becomes "-10.0"; a lone "-" has nothing to raise.
    TXT_IncrementeChiffres(s, static_cast<int>(s.size()) - 1, 0);
    EXPECT_EQ(s, c.pszAttendu);
  }
  std::u16string s = u"99.5";
  TXT_IncrementeChiffres(s, 1, 0);  // only up to the point
  EXPECT_EQ(s, u"100.5");

  CTString cl(u"n:");
  // Digits are appended to the text already there, and the Arabic-Indic digit is skipped.
  TXT_ExtraitChiffres(u"a1-2 b3٤", cl);
  EXPECT_EQ(kltest::sTexte(cl), u"n:123");
}

}  // namespace
