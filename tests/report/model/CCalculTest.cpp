// Running calculations over the host's typed arithmetic: every kind over integers, decimals,
// currency, texts and NULL values, break resets at two levels, the pre-pass of percentages, the
// saved value around a page change, and page numbers with a restart.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/currency/CY.h"
#include "foundation/dates/CDateHeure.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "foundation/values/CAny.h"
#include "report/model/blocks/CRupture.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/calculations/ETATCalcul.h"
#include "report/model/calculations/IChampCalcul.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ValeursEssai.h"

namespace {

// The field that shows a calculation: keeps what it was handed.
class CChampEssai final : public IChampCalcul {
 public:
  // Takes its own CAny from the pointer, so a test can still look at what was shown after the
  // calculation has moved on. The counter rises by one per call, which is how the tests tell a
  // value that was added from one that was ignored.
  BOOL SetValeur(CAny* pclValeur, int nOptions) override {
    m_clValeur = *pclValeur;
    m_nOptions = nOptions;
    ++m_nNotifications;
    return TRUE;
  }
  // Asked of the field when a value is forced: SavedValueAroundAPageChange sets the flag to make
  // the saved value move along, and clears it to see it stay.
  bool bEtatChangePage() override { return m_bChangePage; }

  CAny m_clValeur;
  // Starts at -1 so that an expected 0 proves SetValeur was called with options 0, and is not a
  // leftover of the initial state.
  int m_nOptions = -1;
  int m_nNotifications = 0;
  bool m_bChangePage = false;
};

// Reference counter that stays alive at zero: Release counts down without deleting, so the object
// can live on the stack and be read after its last reference is gone. It starts at 1, the
// reference handed to the calculation.
class CDescriptionEssai final : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_nReferences); }
  uint32_t Release() override { return static_cast<uint32_t>(--m_nReferences); }
  std::atomic<int> m_nReferences{1};
};

using kltest::clEntier;
using kltest::clTexte;
using kltest::clMontant;

// Converts from text instead of from a double, since 0.1 has no exact binary form and the sums
// below are compared exactly. The check is an EXPECT because a fatal ASSERT needs a function
// returning void.
CAny clDecimal(const char16_t* psz) {
  CAny cl = clTexte(psz);
  EXPECT_EQ(cl.nConvertit(TYPE_DECIMAL, 0, 0), 0);
  return cl;
}
// A typed value with the NULL flag on top, as opposed to clVide, which has no type. Sums and
// averages skip both and counts take both, but a value has to be tested in two ways to recognise
// them.
CAny clNull() {
  CAny cl = clEntier(1);
  cl.SetNull(true);
  return cl;
}
CAny clVide() { return CAny(); }

// The value as the host writes it as text ("" for the empty value).
std::u16string sTexte(const CAny& clValeur) {
  if (clValeur.nGetType() == TYPE_VIDE) return u"";
  // The argument is const and the tests compare the same value before and after a call, so the
  // conversion works on a copy.
  CAny cl(clValeur);
  CXYStringW s;
  // A failed conversion gives a text that no test expects, so it shows up as a mismatch and cannot
  // pass for an empty value.
  if (VALEUR_bEchec(cl.nGetTexteW(&s, 0))) return u"<no text>";
  return s.bEstVide() ? u"" : std::u16string(s.pGetBuffer(), s.nLongueur());
}

class CCalculTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no calculation is made when the
  // host's value functions could not be bound.
  void SetUp() override {
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
  }

  // The caller owns the result. Calculations made in one test all report to the same m_clChamp, so
  // its notification count adds up over them. The field belongs to the fixture and outlives the
  // calculations, which the tests hold in local pointers.
  CCalcul* pclCree(int32_t nType, CRupture* pclRupture = nullptr) {
    return new CCalcul(&m_clChamp, CXYStringW(u"MONTANT"), nType, 0, 0, u"999", pclRupture, 0, 0, 0, 0, nullptr);
  }

  CChampEssai m_clChamp;
};

using FValeurs = std::function<std::vector<CAny>()>;

// Functions and not constants, so that the values are built inside a running test, once SetUp has
// bound the host. Three of these five carry a number: 3 + 4 + 8 = 15, and 15 / 3 = 5.
std::vector<CAny> Entiers() { return {clEntier(3), clNull(), clEntier(4), clVide(), clEntier(8)}; }
std::vector<CAny> Montants() { return {clMontant(u"0.1"), clNull(), clMontant(u"0.2"), clMontant(u"0.3")}; }
std::vector<CAny> Decimaux() { return {clDecimal(u"0.1"), clDecimal(u"0.2"), clVide(), clDecimal(u"0.3")}; }
std::vector<CAny> Textes() { return {clTexte(u"1,5"), clTexte(u"2"), clNull()}; }
std::vector<CAny> Negatifs() { return {clEntier(-5), clEntier(-2), clEntier(-9)}; }

// One row of the table: a kind, the values it is fed and its state after the last of them. nCompte
// is the number of values taken, so the same list gives 3 for a sum and 5 for a count.
struct STCas {
  int32_t nType;
  const char* pszValeurs;
  FValeurs fValeurs;
  std::u16string sAttendu;
  int nTypeAttendu;
  int nCompte;
};

TEST_F(CCalculTest, EveryKindOverEveryKindOfValue) {
  // The expected text is the state after the last value. The kinds that show the current value
  // therefore end on 8, and those that compute nothing keep their starting double 0 although they
  // counted 3 values. The average of integers is a double even when it is whole, while currency
  // and decimal averages keep their type.
  const STCas cas[] = {
      // integers 3, NULL, 4, empty, 8
      {CALCUL_SOMME, "integers", Entiers, u"15", TYPE_I4, 3},
      {CALCUL_MOYENNE, "integers", Entiers, u"5", TYPE_R8, 3},
      {CALCUL_POURCENTAGE, "integers", Entiers, u"0", TYPE_I4, 3},  // no pre-pass: total 0
      {CALCUL_SOMME_RUPTURE, "integers", Entiers, u"15", TYPE_I4, 3},
      {CALCUL_MOYENNE_RUPTURE, "integers", Entiers, u"5", TYPE_R8, 3},
      {CALCUL_COMPTE, "integers", Entiers, u"5", TYPE_I4, 5},  // NULL and empty count
      {CALCUL_MINIMUM, "integers", Entiers, u"3", TYPE_I4, 3},
      {CALCUL_MAXIMUM, "integers", Entiers, u"8", TYPE_I4, 3},
      {CALCUL_COMPTE_RUPTURE, "integers", Entiers, u"5", TYPE_I4, 5},
      {CALCUL_MINIMUM_RUPTURE, "integers", Entiers, u"3", TYPE_I4, 3},
      {CALCUL_MAXIMUM_RUPTURE, "integers", Entiers, u"8", TYPE_I4, 3},
      {CALCUL_VALEUR, "integers", Entiers, u"8", TYPE_I4, 3},
      {CALCUL_FIXE13, "integers", Entiers, u"0", TYPE_R8, 3},
      {CALCUL_FIXE14, "integers", Entiers, u"0", TYPE_R8, 3},
      {CALCUL_DATE, "integers", Entiers, u"0", TYPE_R8, 3},
      {CALCUL_HEURE, "integers", Entiers, u"0", TYPE_R8, 3},
      {CALCUL_NUMERO_PAGE, "integers", Entiers, u"8", TYPE_I4, 3},
      {CALCUL_NOMBRE_PAGES, "integers", Entiers, u"...", TYPE_PSTRW, 3},
      {CALCUL_PAGE_SUR_NOMBRE, "integers", Entiers, u"8", TYPE_I4, 3},
      {CALCUL_FIXE20, "integers", Entiers, u"0", TYPE_R8, 3},
      {CALCUL_VALEUR21, "integers", Entiers, u"8", TYPE_I4, 3},
      {CALCUL_VALEUR22, "integers", Entiers, u"8", TYPE_I4, 3},
      {CALCUL_PROPORTION, "integers", Entiers, u"0.08", TYPE_R8, 3},  // 8 within 0..100
      {99, "integers", Entiers, u"0", TYPE_R8, 3},  // an unknown kind counts and takes nothing
      // currency 0.1, NULL, 0.2, 0.3: sums and averages stay currency, exactly
      {CALCUL_SOMME, "currency", Montants, u"0.6", TYPE_CY, 3},
      {CALCUL_MOYENNE, "currency", Montants, u"0.2", TYPE_CY, 3},
      {CALCUL_MINIMUM, "currency", Montants, u"0.1", TYPE_CY, 3},
      {CALCUL_MAXIMUM, "currency", Montants, u"0.3", TYPE_CY, 3},
      {CALCUL_COMPTE, "currency", Montants, u"4", TYPE_I4, 4},
      {CALCUL_VALEUR, "currency", Montants, u"0.3", TYPE_CY, 3},
      // decimals 0.1, 0.2, empty, 0.3
      {CALCUL_SOMME, "decimals", Decimaux, u"0.6", TYPE_DECIMAL, 3},
      {CALCUL_MOYENNE_RUPTURE, "decimals", Decimaux, u"0.2", TYPE_DECIMAL, 3},
      {CALCUL_MINIMUM_RUPTURE, "decimals", Decimaux, u"0.1", TYPE_DECIMAL, 3},
      {CALCUL_MAXIMUM_RUPTURE, "decimals", Decimaux, u"0.3", TYPE_DECIMAL, 3},
      // texts "1,5", "2", NULL: the comma reads as a point, the values become doubles
      {CALCUL_SOMME, "texts", Textes, u"3.5", TYPE_R8, 2},
      {CALCUL_MOYENNE, "texts", Textes, u"1.75", TYPE_R8, 2},
      {CALCUL_MINIMUM, "texts", Textes, u"1.5", TYPE_R8, 2},
      {CALCUL_MAXIMUM, "texts", Textes, u"2", TYPE_R8, 2},
      {CALCUL_COMPTE, "texts", Textes, u"3", TYPE_I4, 3},
      {CALCUL_VALEUR, "texts", Textes, u"2", TYPE_R8, 2},
      {CALCUL_PROPORTION, "texts", Textes, u"0.02", TYPE_R8, 2},
      // a maximum starts empty: all-negative values give the largest of them
      {CALCUL_MAXIMUM, "negatives", Negatifs, u"-2", TYPE_I4, 3},
      {CALCUL_MAXIMUM_RUPTURE, "negatives", Negatifs, u"-2", TYPE_I4, 3},
      {CALCUL_MINIMUM, "negatives", Negatifs, u"-9", TYPE_I4, 3},
      {CALCUL_SOMME, "negatives", Negatifs, u"-16", TYPE_I4, 3},
  };
  for (const STCas& c : cas) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nType << " over " << c.pszValeurs);
    // Clears the notification count of the previous row, so that nPris can start from 0. The
    // assignment keeps the field's address, which is what pclCree hands to the calculation.
    m_clChamp = CChampEssai();
    std::unique_ptr<CCalcul> pclCalcul(pclCree(c.nType));
    const std::vector<CAny> tabValeurs = c.fValeurs();
    int nPris = 0;
    for (const CAny& clValeur : tabValeurs) {
      // States the rule under test a second time, apart from the calculation: a count takes every
      // record, any other kind skips empty and NULL. Over 3, NULL, 4, empty, 8 that makes 5
      // notifications or 3.
      const bool bPris = c.nType == CALCUL_COMPTE || c.nType == CALCUL_COMPTE_RUPTURE ||
                         (clValeur.nGetType() != TYPE_VIDE && !clValeur.bEstNull());
      // Type and text are noted before the call because texts are turned into numbers on the way.
      // "1,5" has to remain a text in the caller's hands although it is added as 1.5.
      const std::u16string sAvant = sTexte(clValeur);
      const int nTypeAvant = clValeur.wGetType();
      pclCalcul->Ajoute(clValeur);
      nPris += bPris ? 1 : 0;
      EXPECT_EQ(m_clChamp.m_nNotifications, nPris);  // an ignored value does not reach the field
      EXPECT_EQ(clValeur.wGetType(), nTypeAvant);      // the caller's value is not touched
      EXPECT_EQ(sTexte(clValeur), sAvant);
    }
    EXPECT_EQ(pclCalcul->nGetCompte(), c.nCompte);
    EXPECT_EQ(pclCalcul->clGetValeur().nGetType(), c.nTypeAttendu);
    EXPECT_EQ(sTexte(pclCalcul->clGetValeur()), c.sAttendu);
    EXPECT_EQ(m_clChamp.m_nOptions, 0);
    EXPECT_EQ(sTexte(m_clChamp.m_clValeur), c.sAttendu);
    // The result is read in three ways, from the getter, from what the field was last handed and
    // from CopieValeur into an empty value, and all three must agree.
    CAny clCopie;
    pclCalcul->CopieValeur(&clCopie);
    EXPECT_EQ(sTexte(clCopie), c.sAttendu);
  }
}

// Minimum and maximum start empty so that the first value is taken whatever its sign; from a
// starting 0, the maximum of -5, -2, -9 would stay at 0. The other kinds start as a double.
TEST_F(CCalculTest, StartValues) {
  for (int32_t nType = 1; nType <= 23; ++nType) {
    std::unique_ptr<CCalcul> pclCalcul(pclCree(nType));
    const bool bVide = nType == CALCUL_MINIMUM || nType == CALCUL_MAXIMUM || nType == CALCUL_MINIMUM_RUPTURE ||
                       nType == CALCUL_MAXIMUM_RUPTURE;
    EXPECT_EQ(pclCalcul->clGetValeur().nGetType(), bVide ? TYPE_VIDE : TYPE_R8) << nType;
    EXPECT_EQ(pclCalcul->clGetValeurSauvee().nGetType(), TYPE_VIDE);
    EXPECT_EQ(pclCalcul->nGetCompte(), 0);
    EXPECT_EQ(pclCalcul->nGetIndiceRubrique(), -1);
    EXPECT_EQ(pclCalcul->nGetBorneInferieure(), 0);
    // These default bounds explain the proportion rows of the table above, where no bounds are
    // set: 8 within 0..100 gives 0.08.
    EXPECT_EQ(pclCalcul->nGetBorneSuperieure(), 100);
    EXPECT_EQ(pclCalcul->nGetBasePage(), 0);
  }
  // With a count of 0 there is nothing to divide by, and the average reads as 0.
  std::unique_ptr<CCalcul> pclMoyenne(pclCree(CALCUL_MOYENNE));
  EXPECT_EQ(sTexte(pclMoyenne->clGetValeur()), u"0");  // an average over no value
}

TEST_F(CCalculTest, PercentagesComeFromThePrePass) {
  std::unique_ptr<CCalcul> pclCalcul(pclCree(CALCUL_POURCENTAGE));
  // the pre-pass reads every record before the first block prints
  for (const CAny& cl : {clEntier(50), clNull(), clTexte(u"100,0"), clEntier(50)}) pclCalcul->AjouteASomme(cl);
  // 50 + 100 + 50 = 200: the NULL is skipped and the text "100,0" is read as 100. The pre-pass
  // fills the total alone, without counting or notifying, so the real pass still starts from a
  // count of 0.
  EXPECT_EQ(sTexte(pclCalcul->clGetSomme()), u"200");
  EXPECT_EQ(pclCalcul->nGetCompte(), 0);
  EXPECT_EQ(m_clChamp.m_nNotifications, 0);

  pclCalcul->Ajoute(clEntier(50));
  // 50 of 200 is 25 percent.
  EXPECT_EQ(sTexte(pclCalcul->clGetValeur()), u"25");
  pclCalcul->Ajoute(clMontant(u"100"));
  // The result is the share of the current value, 100 of 200, and not a running share, which would
  // be 75 here.
  EXPECT_EQ(sTexte(pclCalcul->clGetValeur()), u"50");
  EXPECT_EQ(sTexte(pclCalcul->clGetSomme()), u"200");  // the real pass leaves the total alone

  // Without a pre-pass the total is 0, and the result is an integer 0 in place of a division by
  // zero.
  std::unique_ptr<CCalcul> pclSansTotal(pclCree(CALCUL_POURCENTAGE));
  pclSansTotal->Ajoute(clEntier(50));
  EXPECT_EQ(pclSansTotal->clGetValeur().nGetType(), TYPE_I4);
  EXPECT_EQ(sTexte(pclSansTotal->clGetValeur()), u"0");
}

// The result is (value - lower) / (upper - lower), so 100 within 50..150 gives 50 / 100 = 0.5. A
// range that is empty or reversed gives 0: for 30..20 the plain formula would turn 50 into -2.
TEST_F(CCalculTest, ProportionBetweenItsBounds) {
  struct {
    int32_t nInferieure, nSuperieure;
    int nValeur;
    std::u16string sAttendu;
  } const cas[] = {
      {0, 100, 50, u"0.5"},
      {50, 150, 100, u"0.5"},
      {50, 150, 150, u"1"},
      {50, 150, 50, u"0"},
      {0, 0, 50, u"0"},    // no upper bound
      {20, 20, 50, u"0"},  // empty range
      {30, 20, 50, u"0"},
  };
  for (const auto& c : cas) {
    std::unique_ptr<CCalcul> pclCalcul(pclCree(CALCUL_PROPORTION));
    // The bounds come before the value, because the proportion is worked out when the value is
    // added.
    pclCalcul->SetBornes(c.nInferieure, c.nSuperieure);
    pclCalcul->Ajoute(clEntier(c.nValeur));
    EXPECT_EQ(sTexte(pclCalcul->clGetValeur()), c.sAttendu) << c.nInferieure << ".." << c.nSuperieure;
  }
}

// Two break levels: an outer break on the customer and an inner one on the order. A break
// resets the calculations tied to it and to every inner level, as report printing does.
TEST_F(CCalculTest, BreakResetsAtTwoLevels) {
  // Declared before the calculations, so destroyed after them: each calculation keeps a pointer to
  // its break. The numbers 1 and 2 are the levels the Rupture lambda compares, the outer level
  // having the lower number.
  CRupture clClient(CXYStringW(u"CLIENT"), 1), clCommande(CXYStringW(u"COMMANDE"), 2);
  std::unique_ptr<CCalcul> pclTotal(pclCree(CALCUL_SOMME, &clCommande));  // not a per-break kind
  std::unique_ptr<CCalcul> pclParClient(pclCree(CALCUL_SOMME_RUPTURE, &clClient));
  std::unique_ptr<CCalcul> pclParCommande(pclCree(CALCUL_SOMME_RUPTURE, &clCommande));
  std::unique_ptr<CCalcul> pclLignes(pclCree(CALCUL_COMPTE_RUPTURE, &clCommande));
  std::unique_ptr<CCalcul> pclMinimum(pclCree(CALCUL_MINIMUM_RUPTURE, &clClient));
  std::unique_ptr<CCalcul> pclMaximum(pclCree(CALCUL_MAXIMUM_RUPTURE, &clClient));
  std::unique_ptr<CCalcul> pclMoyenne(pclCree(CALCUL_MOYENNE_RUPTURE, &clCommande));
  CCalcul* const tab[] = {pclTotal.get(), pclParClient.get(), pclParCommande.get(), pclLignes.get(),
                          pclMinimum.get(), pclMaximum.get(), pclMoyenne.get()};
  // A break at level n reaches the calculations whose break number is n or more. Rupture(1) calls
  // all seven and Rupture(2) just the four tied to the order. The plain sum is called each time
  // and has to ignore it.
  const auto Rupture = [&](int nNiveau) {
    for (CCalcul* pcl : tab) {
      if (pcl->pclGetRupture()->m_nNumero >= nNiveau) pcl->RAZSurRupture();
    }
  };
  const auto Ajoute = [&](int n) {
    for (CCalcul* pcl : tab) pcl->Ajoute(clEntier(n));
  };
  struct STAttendu {
    // Texts and not numbers, so that an empty minimum or maximum (u"") can be told from a sum that
    // is back at 0.
    std::u16string sTotal, sClient, sCommande, sLignes, sMin, sMax, sMoyenne;
  };
  const auto Verifie = [&](const STAttendu& a) {
    EXPECT_EQ(sTexte(pclTotal->clGetValeur()), a.sTotal);
    EXPECT_EQ(sTexte(pclParClient->clGetValeur()), a.sClient);
    EXPECT_EQ(sTexte(pclParCommande->clGetValeur()), a.sCommande);
    EXPECT_EQ(sTexte(pclLignes->clGetValeur()), a.sLignes);
    EXPECT_EQ(sTexte(pclMinimum->clGetValeur()), a.sMin);
    EXPECT_EQ(sTexte(pclMaximum->clGetValeur()), a.sMax);
    EXPECT_EQ(sTexte(pclMoyenne->clGetValeur()), a.sMoyenne);
  };
  // customer A: order 1 (5, 7), order 2 (-3)
  Ajoute(5);
  Ajoute(7);
  Verifie({u"12", u"12", u"12", u"2", u"5", u"7", u"6"});
  // The order changes within the same customer: the order's sum, count and average go back to 0,
  // while the customer's sum, minimum and maximum stay at 12, 5 and 7.
  Rupture(2);
  Verifie({u"12", u"12", u"0", u"0", u"5", u"7", u"0"});
  Ajoute(-3);
  Verifie({u"9", u"9", u"-3", u"1", u"-3", u"7", u"-3"});
  // customer B: order 3 (-4, -1)
  Rupture(1);
  Verifie({u"9", u"0", u"0", u"0", u"", u"", u"0"});
  Ajoute(-4);
  Ajoute(-1);
  // The plain total runs through every break: 9 - 4 - 1 = 4. The maximum is -1 and not 0, which
  // shows that the reset emptied it, and the average is -5 / 2 = -2.5 over the two values since
  // the break.
  Verifie({u"4", u"-5", u"-5", u"2", u"-4", u"-1", u"-2.5"});
  // A break reset clears the count with the value, so the customer's sum has counted 2 values
  // where the untouched total has counted all 5.
  EXPECT_EQ(pclParClient->nGetCompte(), 2);
  EXPECT_EQ(pclTotal->nGetCompte(), 5);
}

// Compares three resets: RAZSurRupture leaves a plain kind alone, RAZ clears value and count, and
// Reinitialise also lets go of the item description.
TEST_F(CCalculTest, ResetsAfterPrintAndBeforeANewPrint) {
  std::unique_ptr<CCalcul> pclMinimum(pclCree(CALCUL_MINIMUM));
  pclMinimum->Ajoute(clEntier(4));
  pclMinimum->Ajoute(clEntier(2));
  pclMinimum->Ajoute(clEntier(7));
  EXPECT_EQ(sTexte(pclMinimum->clGetValeur()), u"2");
  pclMinimum->RAZSurRupture();  // not a per-break kind
  EXPECT_EQ(sTexte(pclMinimum->clGetValeur()), u"2");
  pclMinimum->RAZ();
  EXPECT_EQ(pclMinimum->clGetValeur().nGetType(), TYPE_VIDE);
  EXPECT_EQ(pclMinimum->nGetCompte(), 0);
  // 9 is larger than the earlier minimum of 2, so it can only be taken if the reset left the
  // minimum empty.
  pclMinimum->Ajoute(clEntier(9));
  EXPECT_EQ(sTexte(pclMinimum->clGetValeur()), u"9");

  std::unique_ptr<CCalcul> pclSomme(pclCree(CALCUL_SOMME));
  // Declared after the calculation and so destroyed before it; the reset below has to drop the
  // pointer before the end of the test.
  CDescriptionEssai clDescription;
  pclSomme->SetDescriptionRubrique(&clDescription, 3);
  pclSomme->Ajoute(clMontant(u"2.5"));
  pclSomme->Reinitialise();
  EXPECT_EQ(clDescription.m_nReferences, 0);  // the full reset gives the description back
  EXPECT_EQ(pclSomme->pclGetDescriptionRubrique(), nullptr);
  EXPECT_EQ(pclSomme->nGetIndiceRubrique(), -1);
  // The sum restarts as an integer: the currency type taken from 2.5 does not survive the reset.
  EXPECT_EQ(pclSomme->clGetValeur().nGetType(), TYPE_I4);
  EXPECT_EQ(sTexte(pclSomme->clGetSomme()), u"0");
  EXPECT_EQ(pclSomme->nGetCompte(), 0);
}

// For a count, the forced value sets the counter itself, cut to a whole number: 7.9 gives 7. The
// value keeps its double type until the next record, where it becomes 7 + 1 = 8. An empty value
// will do as that record because a count takes it.
TEST_F(CCalculTest, ValueSetFromOutside) {
  std::unique_ptr<CCalcul> pclCompte(pclCree(CALCUL_COMPTE));
  pclCompte->ForceValeur(clTexte(u"7.9"));
  EXPECT_EQ(pclCompte->nGetCompte(), 7);
  EXPECT_EQ(pclCompte->clGetValeur().nGetType(), TYPE_R8);
  pclCompte->Ajoute(clVide());
  EXPECT_EQ(sTexte(pclCompte->clGetValeur()), u"8");
  EXPECT_EQ(m_clChamp.m_nNotifications, 1);  // the forced value did not notify

  std::unique_ptr<CCalcul> pclSomme(pclCree(CALCUL_SOMME));
  // SetValeur seeds the sum, and the next addition goes on from there in currency: 10.25 + 0.5 =
  // 10.75.
  pclSomme->SetValeur(clMontant(u"10.25"));
  pclSomme->Ajoute(clMontant(u"0.5"));
  EXPECT_EQ(pclSomme->clGetValeur().nGetType(), TYPE_CY);
  EXPECT_EQ(sTexte(pclSomme->clGetValeur()), u"10.75");
}

TEST_F(CCalculTest, SavedValueAroundAPageChange) {
  std::unique_ptr<CCalcul> pclSomme(pclCree(CALCUL_SOMME));
  pclSomme->Ajoute(clEntier(4));
  // Swaps the current and the saved value. The first call puts 4 aside and brings in the empty
  // saved value; after 1 is set, the second call brings 4 back and leaves 1 saved. The calls have
  // to come in pairs for the running sum to go on.
  pclSomme->EchangeValeurSauvee();  // the page footer shows the saved value
  EXPECT_EQ(pclSomme->clGetValeur().nGetType(), TYPE_VIDE);
  EXPECT_EQ(sTexte(pclSomme->clGetValeurSauvee()), u"4");
  pclSomme->SetValeur(clEntier(1));
  pclSomme->EchangeValeurSauvee();
  EXPECT_EQ(sTexte(pclSomme->clGetValeur()), u"4");
  EXPECT_EQ(sTexte(pclSomme->clGetSomme()), u"4");
  EXPECT_EQ(sTexte(pclSomme->clGetValeurSauvee()), u"1");

  // a value forced during the page change moves the saved value by the same amount
  m_clChamp.m_bChangePage = true;
  pclSomme->ForceValeur(clEntier(10));
  EXPECT_EQ(sTexte(pclSomme->clGetValeurSauvee()), u"7");  // (1 - 4) + 10
  EXPECT_EQ(sTexte(pclSomme->clGetValeur()), u"10");
  m_clChamp.m_bChangePage = false;
  // With the flag off, the saved value stays where it is; the same shift as before would have made
  // it (7 - 10) + 12 = 9.
  pclSomme->ForceValeur(clEntier(12));
  EXPECT_EQ(sTexte(pclSomme->clGetValeurSauvee()), u"7");

  // the count follows the swapped value
  std::unique_ptr<CCalcul> pclCompte(pclCree(CALCUL_COMPTE_RUPTURE));
  for (int i = 0; i < 3; ++i) pclCompte->Ajoute(clNull());
  pclCompte->EchangeValeurSauvee();
  EXPECT_EQ(pclCompte->nGetCompte(), 0);
  pclCompte->EchangeValeurSauvee();
  EXPECT_EQ(pclCompte->nGetCompte(), 3);
  // The count goes on from the 3 restored by the second swap, giving 4. Had only the value been
  // swapped, it would have started again from 0.
  pclCompte->Ajoute(clEntier(1));
  EXPECT_EQ(sTexte(pclCompte->clGetValeur()), u"4");
}

// The shown number is the page less the base, so with base 3 page 4 shows 1 and page 5 shows 2.
// The base has to be set before the page is added.
TEST_F(CCalculTest, PageNumbersRestart) {
  for (const int32_t nType : {CALCUL_NUMERO_PAGE, CALCUL_PAGE_SUR_NOMBRE}) {
    std::unique_ptr<CCalcul> pclCalcul(pclCree(nType));
    std::vector<std::u16string> tabAffiches;
    for (int nPage = 1; nPage <= 5; ++nPage) {
      if (nPage == 4) pclCalcul->SetBasePage(3);  // numbering restarts on page 4
      pclCalcul->Ajoute(clEntier(nPage));
      tabAffiches.push_back(sTexte(m_clChamp.m_clValeur));
    }
    EXPECT_EQ(tabAffiches, (std::vector<std::u16string>{u"1", u"2", u"3", u"1", u"2"})) << nType;
  }
}

TEST_F(CCalculTest, DateAndTimeOfThePrint) {
  CAny clValeur;
  // SYSTEMTIME has the day of the week between month and day: here year 2024, month 3, weekday 2,
  // day 5, then 09:07:03 and 45 milliseconds. The time text made from it has six digits and leaves
  // the milliseconds out.
  const SYSTEMTIME stHeure{2024, 3, 2, 5, 9, 7, 3, 45};
  ETAT_SetDateDepuis(&clValeur, stHeure);
  EXPECT_EQ(clValeur.nGetType(), TYPE_PSTRW);
  EXPECT_EQ(sTexte(clValeur), u"20240305");
  ETAT_SetHeureDepuis(&clValeur, stHeure);
  EXPECT_EQ(sTexte(clValeur), u"090703");

  // a date fixed by the report functions wins over the clock; its time keeps the milliseconds
  CDateHeure clForcee(u"20231231235958120");
  // The global points at a local object, so it has to be cleared before the test ends, or later
  // tests would read a date that is gone.
  ETAT_pDateForcee = &clForcee;
  ETAT_SetDateCourante(&clValeur);
  EXPECT_EQ(sTexte(clValeur), u"20231231");
  ETAT_SetHeureCourante(&clValeur);
  EXPECT_EQ(sTexte(clValeur), u"235958120");
  ETAT_pDateForcee = nullptr;
  ETAT_SetDateCourante(&clValeur);
  // The text now comes from the clock, so only its length can be checked: 8 digits for the date,
  // and 6 for the time, against 9 for the forced one.
  EXPECT_EQ(sTexte(clValeur).size(), 8u);
  ETAT_SetHeureCourante(&clValeur);
  EXPECT_EQ(sTexte(clValeur).size(), 6u);
}

TEST_F(CCalculTest, OverflowMarker) {
  // The marker is a global shared with the other tests. It is kept here and put back at the end,
  // also because clMarque is a local that must not stay referenced.
  CAny* const pclAvant = g_pclValeurPlus;
  g_pclValeurPlus = nullptr;
  EXPECT_EQ(std::u16string(ETAT_pszTexteDepassement()), u"+++++");
  CAny clMarque;
  clMarque.SetPtrTexteW(u"#####");
  g_pclValeurPlus = &clMarque;
  EXPECT_EQ(std::u16string(ETAT_pszTexteDepassement()), u"#####");
  g_pclValeurPlus = pclAvant;
}

}  // namespace
