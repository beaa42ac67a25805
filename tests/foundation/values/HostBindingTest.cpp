// Values through the host's entry points, bound by name in the host module as the library binds
// them against the real host: sums, comparisons, conversions, NULL operands, decimals, and the
// currency conversion through the host's exchange rates.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "foundation/currency/CY.h"
#include "foundation/currency/DEVISE.h"
#include "foundation/values/CAny.h"
#include "foundation/values/CalculVM.h"
#include "platform/vm/lib/CBibliothequeKL.h"
#include "platform/vm/lib/CHoteVM.h"
#include "platform/vm/lib/values/CDecimalHote.h"
#include "platform/vm/lib/values/CTauxDeChangeHote.h"
#include "platform/vm/lib/values/ValeursHote.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ValeursEssai.h"

namespace {

// Runs each fixture test against the host module: SetUp loads it, installs the value services in
// it, then looks up the calculation and conversion entry points by name. The tests build operands
// as CAny values, call an operation and check the code returned, the result's type and its text.
// The binding lives in globals such as g_stCalculVM, so a test that rebinds changes what later
// code sees until SetUp binds again. The live decimals are counted before the test and again once
// its locals are gone, so a leaked decimal fails the test that caused it.
class HostBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test. RTLD_NODELETE
    // keeps the module mapped, so the addresses held in the global tables stay valid.
    m_hModule = dlopen(KLVM_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(m_hModule, nullptr) << dlerror();
    ASSERT_TRUE(klvm::VALEURS_bInstalle(m_hModule, &kltest::MemoireHote()));
    ASSERT_TRUE(bInitKLCalcFromVM(m_hModule, 2, 2));
    ASSERT_TRUE(bInitKLConvFromVM(m_hModule, 2, 0));
  }
  void TearDown() override { EXPECT_EQ(klvm::VALEURS_rDecimal().nGetObjetsVivants(), m_nDecimauxAvant); }

  void* m_hModule = nullptr;
  int64_t m_nDecimauxAvant = klvm::VALEURS_rDecimal().nGetObjetsVivants();
};

using kltest::clEntier;
using kltest::clTexte;
using kltest::clMontant;

// Takes the value by copy, so that reading it as text cannot change the type or content the caller
// goes on to check.
std::u16string sTexte(CAny cl) {
  CXYStringW s;
  EXPECT_LT(cl.nGetTexteW(&s, 0), 100);
  return s.bEstVide() ? u"" : std::u16string(s.pGetBuffer(), s.nLongueur());
}

TEST_F(HostBindingTest, BindingChecksVersionsAndNames) {
  // SetUp has already filled the table. It is emptied so that a null first entry proves the
  // refused version stopped before any lookup; the accepted 3.0 binding below fills it again.
  g_stCalculVM = STCalculVM{};
  EXPECT_FALSE(bInitKLCalcFromVM(m_hModule, 2, 3));
  EXPECT_EQ(g_stCalculVM.apfnEntrees[0], nullptr);  // nothing looked up
  EXPECT_FALSE(bInitKLCalcFromVM(m_hModule, 1, 0));
  EXPECT_TRUE(bInitKLCalcFromVM(m_hModule, 3, 0));
  EXPECT_EQ(g_stCalculVM.hModule, m_hModule);
  EXPECT_EQ(g_stCalculVM.nVersion, 3);
  for (const FARPROC pfn : g_stCalculVM.apfnEntrees) EXPECT_NE(pfn, nullptr);

  // a module that lacks the names: the binding fails at the first one
  void* hAutre = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(hAutre, nullptr);
  EXPECT_FALSE(bInitKLCalcFromVM(hAutre, 2, 0));
  EXPECT_FALSE(bInitKLConvFromVM(hAutre, 2, 0));
  dlclose(hAutre);
  // The decimal service must still be there after two failed bindings.
  EXPECT_NE(g_pclVMDecimal, nullptr);
}

TEST(HostBindingLibrary, TheSharedLibraryBindsInTheHostsModule) {
  klvm::CHoteVM clHote;
  ASSERT_TRUE(clHote.bEstPret()) << clHote.sGetErreur();
  klvm::CBibliothequeKL clBibliotheque;
  ASSERT_TRUE(clBibliotheque.bEstChargee()) << clBibliotheque.sGetErreur();
  ASSERT_NE(clBibliotheque.bInitKLCalcFromVM, nullptr);
  ASSERT_NE(clBibliotheque.bInitKLConvFromVM, nullptr);
  EXPECT_EQ(clBibliotheque.bInitKLCalcFromVM(clHote.hGetModule(), 2, 3), 0);
  EXPECT_EQ(clBibliotheque.bInitKLCalcFromVM(clHote.hGetModule(), 2, 0), 1);
  EXPECT_EQ(clBibliotheque.bInitKLConvFromVM(clHote.hGetModule(), 3, 2), 1);
  // The same version was accepted just above, so only the null module can explain this refusal.
  EXPECT_EQ(clBibliotheque.bInitKLConvFromVM(nullptr, 3, 2), 0);
}

TEST_F(HostBindingTest, SumsWithTheHostsTypes) {
  CAny clResultat;
  ASSERT_EQ(clEntier(2).nAddition(clEntier(3), &clResultat, 0), 0);
  EXPECT_EQ(clResultat.wGetType(), TYPE_I4);
  int n = 0;
  EXPECT_EQ(clResultat.nGetEntier(&n), 0);
  EXPECT_EQ(n, 5);

  // The sum, 4000000000, exceeds the 32-bit maximum of 2147483647, so the result widens to TYPE_I8
  // instead of wrapping.
  ASSERT_EQ(clEntier(2000000000).nAddition(clEntier(2000000000), &clResultat, 0), 0);
  EXPECT_EQ(clResultat.wGetType(), TYPE_I8);
  EXPECT_EQ(sTexte(clResultat), u"4000000000");

  ASSERT_EQ(clMontant(u"1.5").nAddition(clEntier(2), &clResultat, 0), 0);
  EXPECT_EQ(clResultat.wGetType(), TYPE_CY);
  EXPECT_EQ(sTexte(clResultat), u"3.5");

  ASSERT_EQ(clTexte(u"ab").nAddition(clTexte(u"cd"), &clResultat, 0), 0);
  EXPECT_EQ(sTexte(clResultat), u"abcd");

  ASSERT_EQ(clEntier(7).nDivision(clEntier(2), &clResultat, 0), 0);
  double d = 0;
  EXPECT_EQ(clResultat.nGetReel(&d), 0);
  EXPECT_EQ(d, 3.5);
  // Division by zero comes back as a code, not as an infinity in the result.
  EXPECT_EQ(clEntier(7).nDivision(clEntier(0), &clResultat, 0), VALEUR_TROP_GRAND);
  EXPECT_EQ(clResultat.nGetReel(&d), 0);  // a failure leaves the result as it was
  EXPECT_EQ(d, 3.5);
  EXPECT_EQ(clEntier(1).nAddition(CAny(), &clResultat, 0), VALEUR_NON_CONVERTIBLE);

  // exact decimals: 0.1 + 0.2 is 0.3
  CAny clDixieme = clTexte(u"0.1"), clDeuxDixiemes = clTexte(u"0.2");
  // Both texts become decimals first, because adding two texts joins them, as "ab" and "cd"
  // showed.
  ASSERT_EQ(clDixieme.nConvertit(TYPE_DECIMAL, 0, 0), 0);
  ASSERT_EQ(clDeuxDixiemes.nConvertit(TYPE_DECIMAL, 0, 0), 0);
  ASSERT_EQ(clDixieme.nAddition(clDeuxDixiemes, &clResultat, 0), 0);
  EXPECT_EQ(clResultat.wGetType(), TYPE_DECIMAL);
  EXPECT_EQ(sTexte(clResultat), u"0.3");
  uint8_t abDonnees[18];
  ASSERT_EQ(clResultat.pclValeur()->nGetDonnees(abDonnees), 0);
  EXPECT_EQ(abDonnees[0], 1);  // one decimal
  // The digits are stored without their point: 3 with one decimal is 0.3.
  EXPECT_EQ(abDonnees[2], 3);
  // The copy must survive its source: clResultat becomes 0.3 + 0.1 = 0.4 below, in a call where it
  // is both left operand and result, and the copy is still asked for its sign afterwards.
  const CAny clCopie(clResultat);
  EXPECT_EQ(sTexte(clCopie), u"0.3");
  // a result that already holds a decimal takes the new one without losing a decimal on the way
  // (the fixture counts the live decimals)
  ASSERT_EQ(clResultat.nAddition(clDixieme, &clResultat, 0), 0);
  EXPECT_EQ(sTexte(clResultat), u"0.4");
  EXPECT_TRUE(clCopie.pclValeur()->bEstPositif());
}

TEST_F(HostBindingTest, NullOperands) {
  CAny clNull = clEntier(4);
  // Marking the value NULL keeps its 4 in place, which is why the sum below still holds 4 + 3 = 7
  // under the NULL mark.
  clNull.SetNull(true);
  CAny clResultat;
  ASSERT_EQ(clNull.nAddition(clEntier(3), &clResultat, 0), 0);
  EXPECT_EQ(clResultat.wGetType(), TYPE_I4 | TYPEVALEUR_NULL);  // the host's sum, marked NULL
  EXPECT_EQ(*static_cast<const int32_t*>(clResultat.pGetZone()), 7);
  ASSERT_EQ(clEntier(3).nMultiplication(clNull, &clResultat, 0), 0);
  EXPECT_TRUE(clResultat.bEstNull());

  // 42 is neither 0 nor 1, so any write by a comparison would show. With a NULL on either side the
  // answer is the code VALEUR_NULL, even for nDifferent.
  int nRelation = 42;
  EXPECT_EQ(clNull.nEgalite(clEntier(4), &nRelation, 0), VALEUR_NULL);
  EXPECT_EQ(clEntier(4).nInferieur(clNull, &nRelation, 0), VALEUR_NULL);
  EXPECT_EQ(clEntier(4).nDifferent(clNull, &nRelation, 0), VALEUR_NULL);
  EXPECT_EQ(nRelation, 42);  // never written
}

TEST_F(HostBindingTest, Comparisons) {
  struct {
    CAny a, b;
    int nEgal, nSuperieur, nInferieur;
  } const cas[] = {
      {clEntier(3), clEntier(3), 1, 0, 0},
      {clEntier(3), clMontant(u"2.999999"), 0, 1, 0},
      {clTexte(u"abc"), clTexte(u"abd"), 0, 0, 1},
      {clTexte(u"10"), clEntier(9), 0, 1, 0},  // a text that reads as a number
  };
  // Only three relations are listed per case; "different" and "greater or equal" must be the
  // complements of "equal" and "less". The pair "10" and 9 shows that the comparison is numeric,
  // since as text "10" would sort before "9".
  for (const auto& c : cas) {
    int nEgal = -1, nSup = -1, nInf = -1, nDiff = -1, nSupEgal = -1;
    ASSERT_EQ(c.a.nEgalite(c.b, &nEgal, 0), 0);
    ASSERT_EQ(c.a.nSuperieur(c.b, &nSup, 0), 0);
    ASSERT_EQ(c.a.nInferieur(c.b, &nInf, 0), 0);
    ASSERT_EQ(c.a.nDifferent(c.b, &nDiff, 0), 0);
    ASSERT_EQ(c.a.nSuperieurOuEgal(c.b, &nSupEgal, 0), 0);
    EXPECT_EQ(nEgal, c.nEgal);
    EXPECT_EQ(nSup, c.nSuperieur);
    EXPECT_EQ(nInf, c.nInferieur);
    EXPECT_EQ(nDiff, 1 - c.nEgal);
    EXPECT_EQ(nSupEgal, 1 - c.nInferieur);
  }
  int n = -1;
  // A text that is no number gives an error against an integer, not "unequal".
  EXPECT_EQ(clTexte(u"abc").nEgalite(clEntier(1), &n, 0), VALEUR_NON_CONVERTIBLE);
}

TEST_F(HostBindingTest, ConversionsInPlace) {
  CAny cl = clEntier(42);
  const WCHAR* psz = nullptr;
  // Asking for the text pointer converts the value itself: the integer 42 is a text afterwards.
  ASSERT_EQ(cl.nGetPtrTexteW(&psz, 0), 0);
  EXPECT_EQ(std::u16string(psz), u"42");
  EXPECT_EQ(cl.wGetType(), TYPE_DSTRW);

  CAny clReel = clTexte(u"12.5");
  ASSERT_EQ(clReel.nConvertit(TYPE_R8, 0, 0), 0);
  double d = 0;
  ASSERT_EQ(clReel.nGetReel(&d), 0);
  EXPECT_EQ(d, 12.5);

  CAny clRefus = clTexte(u"abc");
  EXPECT_EQ(clRefus.nConvertit(TYPE_I4, 0, 0), VALEUR_NON_CONVERTIBLE);
  EXPECT_EQ(clRefus.wGetType(), TYPE_DSTRW);  // unchanged
  EXPECT_EQ(sTexte(clRefus), u"abc");

  // The text reads as year, month, day, so this one has month 13.
  CAny clDate = clTexte(u"20231301");
  EXPECT_EQ(clDate.nConvertit(TYPE_DATEW, 0, 0), VALEUR_DATE_INVALIDE);
  // 1500 divides by 4 but not by 400, so the Gregorian rule would refuse 29 February.
  CAny clBonneDate = clTexte(u"15000229");  // a Julian leap day
  ASSERT_EQ(clBonneDate.nConvertit(TYPE_DATEW, 0, 0), 0);
  EXPECT_EQ(sTexte(clBonneDate), u"15000229");

  // 300 is above 255, the largest value one unsigned byte holds.
  CAny clGrand = clEntier(300);
  EXPECT_EQ(clGrand.nConvertit(TYPE_UI1, 0, 0), VALEUR_TROP_GRAND);

  CAny clNull = clEntier(5);
  clNull.SetFlags(TYPEVALEUR_NULL | TYPEVALEUR_FLAG400);
  // Unlike a comparison, a conversion accepts a NULL value and returns 0.
  ASSERT_EQ(clNull.nConvertit(TYPE_R8, 0, 0), 0);
  EXPECT_EQ(clNull.wGetType(), TYPE_R8 | TYPEVALEUR_NULL | TYPEVALEUR_FLAG400);  // the flags stay

  // Seventeen digits: 2024-07-09, then 12:34:56 and 789 milliseconds, all kept by the round trip.
  CAny clTemps = clTexte(u"20240709123456789");
  ASSERT_EQ(clTemps.nConvertit(TYPE_DATETIME, 0, 0), 0);
  EXPECT_EQ(sTexte(clTemps), u"20240709123456789");

  CAny clA = clEntier(-7);
  const char* pszA = nullptr;
  ASSERT_EQ(clA.nGetPtrTexteA(&pszA, 0), 0);
  EXPECT_STREQ(pszA, "-7");
}

TEST_F(HostBindingTest, CurrencyConversionThroughTheHostsRates) {
  // The factors are in millionths: 1, 2 and 0. The last two arguments are the indexes that
  // DEVISE_INDEX_COURANT resolves to, 1 when asked with TRUE and 0 with FALSE.
  klvm::VALEURS_rTauxDeChange().SetTaux({1000000, 2000000, 0}, 1, 0);
  STTableDevises* pstTable = DEVISE_pclGetTauxDeChange(m_hModule);
  ASSERT_EQ(pstTable, klvm::VALEURS_rTauxDeChange().pGetTable());
  EXPECT_EQ(DEVISE_nGetValeur(pstTable, DEVISE_INDEX_COURANT, TRUE), 2000000);
  EXPECT_EQ(DEVISE_nGetValeur(pstTable, DEVISE_INDEX_COURANT, FALSE), 1000000);
  // Only indexes 0 to 2 have a factor, so 7 gives the same -2 as the absent index.
  EXPECT_EQ(DEVISE_nGetValeur(pstTable, 7, FALSE), -2);
  EXPECT_EQ(DEVISE_nGetValeur(pstTable, DEVISE_INDEX_ABSENT, FALSE), -2);

  struct {
    CAny clSource;
    uint16_t nSource, nCible;
    uint32_t nDecimales;
    const char16_t* pszAttendu;  // null for the invalid amount
  } const cas[] = {
      {clMontant(u"100"), 0, 1, 2, u"50"},               // 100 * 1 / 2
      {clMontant(u"0.015"), 0, 1, 2, u"0.01"},           // 0.0075 rounded half away from zero
      {clTexte(u"3.333"), 1, 0, 1, u"6.7"},              // a text the host reads as currency
      {clMontant(u"5"), 0, 0, 2, u"5"},                  // equal factors copy the amount
      {clMontant(u"5"), 0, 2, 2, nullptr},               // a factor of 0
      {clMontant(u"5"), 0, 9, 2, nullptr},               // an absent currency
      {clTexte(u"pas un montant"), 0, 1, 2, nullptr},    // the source does not convert
  };
  for (const auto& c : cas) {
    STConversionDevise stConversion;
    stConversion.Init(c.nSource, c.nCible, c.nDecimales, pstTable);
    // The target starts as a NULL integer, so the exact type check below proves that both its type
    // and its NULL mark are replaced.
    CAny clCible = clEntier(1);
    clCible.SetNull(true);
    // The amount is multiplied by the source's factor, divided by the target's, then rounded:
    // 3.333 * 2 / 1 = 6.666, which is 6.7 to one decimal.
    stConversion.Convertit(c.clSource, &clCible);
    EXPECT_EQ(clCible.wGetType(), TYPE_CY);
    if (c.pszAttendu != nullptr) {
      EXPECT_EQ(sTexte(clCible), c.pszAttendu);
    } else {
      // A failed conversion shows only in the target, as an invalid amount that still has the
      // currency type.
      EXPECT_TRUE(CY_bEstInvalide(static_cast<const WORD*>(clCible.pGetZone())));
    }
  }
  CAny clNull = clMontant(u"5");
  clNull.SetNull(true);
  STConversionDevise stConversion;
  stConversion.Init(0, 1, 2, pstTable);
  CAny clCible;
  // A NULL source does not pass its NULL on: the target holds an invalid amount, not the 2.5 that
  // its stored 5 would give.
  stConversion.Convertit(clNull, &clCible);
  EXPECT_TRUE(CY_bEstInvalide(static_cast<const WORD*>(clCible.pGetZone())));
  EXPECT_FALSE(clCible.bEstNull());
}

}  // namespace
