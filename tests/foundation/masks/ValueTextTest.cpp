// Typed values through the masks: the canonical digit texts that numbers are shown from, and the
// year bounds of date masks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/currency/CY.h"
#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/masks/CMasqueNumerique.h"
#include "foundation/values/CAny.h"
#include "tests/foundation/masks/LangueEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ValeursEssai.h"

namespace {

// Turns typed values into digit texts with CMasqueNumerique::ValeurEnTexte and checks them before
// and after a mask lays them out. Small helpers build decimals, amounts and texts, and sCanonique
// reads a result back as a string. The fixture binds the host's value functions before each test,
// and a failure there stops the test before its body. A last test gives date masks bounds of
// several types and reads back the years.
class ValueText : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
  }
};

using kltest::clValeur;

// A value of another type starts as text and is converted in place; a failed conversion is
// reported, but the value is still returned.
CAny clTexte(const WCHAR* psz, int nType = TYPE_DSTRW) {
  CAny cl;
  cl.SetTexteWN(psz);
  if (nType != TYPE_DSTRW) {
    EXPECT_EQ(cl.nConvertit(nType, 0, 0), 0);
  }
  return cl;
}

CAny clMontant(const WCHAR* psz) {
  STMontantCY st{};
  EXPECT_NE(CY_pDepuisTexte(st.aw, psz), nullptr);
  return clValeur(TYPE_CY, st);
}

std::u16string sCanonique(const CAny& clValeur, int nDecimales, PFNTEXTEDEPASSEMENT pfn = nullptr) {
  CAny clResultat;
  CMasqueNumerique::ValeurEnTexte(clValeur, clResultat, nDecimales, pfn);
  const WCHAR* psz = nullptr;
  // Return codes below 100 count as success here, and "<null>" keeps a null pointer apart from an
  // empty text.
  EXPECT_LT(clResultat.pclValeur()->nGetPtrTexteW(&psz), 100);
  EXPECT_EQ(clResultat.wGetType() & TYPEVALEUR_FLAGS, 0);
  return psz ? std::u16string(psz) : std::u16string(u"<null>");
}

void Depassement(CTString& cl) { cl.Set(u"#DEP"); }

TEST_F(ValueText, CanonicalDigitTexts) {
  // The 7.25 under the null flag must not show through: the expected text is "0.".
  CAny clNull = clValeur<double>(TYPE_R8, 7.25);
  clNull.SetNull(true);
  // Halves round differently by type: -0.125 is exact in binary and gives -0.12, while the decimal
  // and the amount 12.345 give 12.35. A whole double keeps its point, as in "2.", but a whole
  // amount does not, as in "-3".
  struct {
    CAny clValeur;
    int nDecimales;
    const WCHAR* pszAttendu;
  } const cas[] = {
      {clValeur<double>(TYPE_R8, 1234.5), 2, u"1234.5"},
      {clValeur<double>(TYPE_R8, 2.0), 2, u"2."},
      {clValeur<double>(TYPE_R8, -0.125), 2, u"-0.12"},
      {clValeur<double>(TYPE_R8, 0.1), -1, u"0.1"},
      {clValeur<double>(TYPE_R8, 1e20), 0, u"100000000000000000000"},
      {clNull, 2, u"0."},
      {clValeur<double>(TYPE_R8, std::numeric_limits<double>::quiet_NaN()), 2, u"+++++"},
      {clValeur<float>(TYPE_R4, 1.5f), 2, u"1.5"},
      {clValeur<float>(TYPE_R4, 0.1f), 3, u"0.1"},
      {clTexte(u"12.345", TYPE_DECIMAL), 2, u"12.35"},
      {clTexte(u"12.345", TYPE_DECIMAL), 0, u"12"},
      {clTexte(u"-0.5", TYPE_DECIMAL), -1, u"-0.5"},
      {clMontant(u"12.345"), 2, u"12.35"},
      {clMontant(u"-3"), 2, u"-3"},
      {clMontant(u"0.1234"), -1, u"0.1234"},
      {clValeur<int32_t>(TYPE_I4, 42), 2, u""},  // not a type the masks read this way
  };
  for (const auto& c : cas) EXPECT_EQ(sCanonique(c.clValeur, c.nDecimales), c.pszAttendu) << c.nDecimales;
  // The callback supplies the text for a value that has no digits, where NaN without a callback
  // gave "+++++".
  EXPECT_EQ(sCanonique(clValeur<double>(TYPE_R8, INFINITY), 2, Depassement), u"#DEP");

  CAny clResultat;
  CMasqueNumerique::ValeurEnTexte(clValeur<double>(TYPE_R8, 1.0), clResultat, 2, nullptr);
  EXPECT_EQ(clResultat.nGetType(), TYPE_PSTRW);
}

TEST_F(ValueText, CurrencyThatCannotBeShown) {
  CAny clNull = clMontant(u"5");
  clNull.SetNull(true);
  STMontantCY stInvalide;
  CY_SetInvalide(stInvalide.aw);
  for (const CAny& cl : {clNull, clValeur(TYPE_CY, stInvalide)}) {
    CAny clResultat;
    CMasqueNumerique::ValeurEnTexte(cl, clResultat, 2, nullptr);
    EXPECT_EQ(clResultat.nGetType(), TYPE_DSTRW);
    CXYStringW s;
    ASSERT_EQ(clResultat.nGetTexteW(&s, 0), 0);
    // No buffer and an empty buffer both count as empty text.
    EXPECT_TRUE(s.pGetBuffer() == nullptr || *s.pGetBuffer() == 0);
  }
}

TEST_F(ValueText, ValuesShownThroughAMask) {
  CAny clTexteCanonique;
  CMasqueNumerique::ValeurEnTexte(clValeur<double>(TYPE_R8, -1234.5), clTexteCanonique, 2, nullptr);
  const WCHAR* psz = nullptr;
  ASSERT_LT(clTexteCanonique.pclValeur()->nGetPtrTexteW(&psz), 100);
  // Declared before the mask so that it is destroyed after it: the mask still releases its
  // reference in its destructor.
  kltest::CLangueEssai clLangue;  // "," and " "
  CMasqueNumerique clMasque(u"9 999,99", nullptr);
  clLangue.AddRef();
  clMasque.SetMasque(&clLangue, 0, 1252);
  CTString cl;
  // The canonical "-1234.5" has a point and no grouping; the mask adds the space, the comma and
  // the second decimal.
  clMasque.Formate(psz, cl, &clTexteCanonique);
  EXPECT_EQ(kltest::sTexte(cl), u"-1 234,50");
}

TEST_F(ValueText, YearBoundsOfDateMasks) {
  CMasqueDateHeure clMasque(u"JJ/MM/AAAA", TRUE, nullptr);
  EXPECT_EQ(clMasque.nGetAnneeMin(), 1900);
  EXPECT_EQ(clMasque.nGetAnneeMax(), 2999);
  clMasque.SetBornes(clTexte(u"19500101", TYPE_DATEW), clTexte(u"20991231"));
  EXPECT_EQ(clMasque.nGetAnneeMin(), 1950);
  EXPECT_EQ(clMasque.nGetAnneeMax(), 2099);
  // Neither argument yields a year, so the earlier bounds stay in force instead of going back to
  // 1900 and 2999.
  clMasque.SetBornes(CAny(), clTexte(u""));  // an empty value and a text without a year
  EXPECT_EQ(clMasque.nGetAnneeMin(), 1950);
  EXPECT_EQ(clMasque.nGetAnneeMax(), 2099);
  CMasqueDateHeure clHeure(u"HH:MM", FALSE, nullptr);  // the bounds are dates for time masks too
  clHeure.SetBornes(clTexte(u"18000101"), CAny());
  EXPECT_EQ(clHeure.nGetAnneeMin(), 1800);
}

}  // namespace
