// The break key of a report level: it changes only for a value that is set, not NULL and
// different, compared through the host's value entry points.
#include <gtest/gtest.h>

#include <string>

#include "foundation/values/CAny.h"
#include "foundation/values/STValeurNommee.h"
#include "tests/support/HostFixture.h"

namespace {
class ValeurNommee : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    ASSERT_TRUE(kltest::bLieValeursHote(&sErreur)) << sErreur;
  }
};

CAny Entier(int n) {
  CAny cl;
  cl.SetEntier(n);
  return cl;
}

CAny Texte(const char16_t* psz) {
  CAny cl;
  cl.SetTexteWN(psz);
  return cl;
}

int nEntier(const CAny& cl) {
  int n = -1;
  EXPECT_LT(cl.nGetEntier(&n), 100);
  return n;
}
}  // namespace

TEST_F(ValeurNommee, TheKeyChangesOnlyForANewValue) {
  STValeurNommee rupture(CXYStringW(u"CLIENT"), 7);
  EXPECT_EQ(std::u16string(rupture.m_sNom.pGetBuffer()), u"CLIENT");
  EXPECT_EQ(rupture.m_nMot, 7u);
  EXPECT_EQ(rupture.m_n1, 0u);
  EXPECT_EQ(rupture.m_n2, 0u);
  EXPECT_EQ(rupture.m_clValeur.nGetType(), 0);

  EXPECT_FALSE(rupture.bSetValeur(CAny()));  // an empty value never breaks
  CAny nul = Entier(3);
  nul.SetNull(true);
  EXPECT_FALSE(rupture.bSetValeur(nul));
  EXPECT_EQ(rupture.m_clValeur.nGetType(), 0);

  EXPECT_TRUE(rupture.bSetValeur(Entier(3)));  // the first value is taken
  EXPECT_EQ(nEntier(rupture.m_clValeur), 3);
  EXPECT_FALSE(rupture.bSetValeur(Entier(3)));
  EXPECT_TRUE(rupture.bSetValeur(Entier(4)));
  EXPECT_EQ(nEntier(rupture.m_clValeur), 4);
  EXPECT_FALSE(rupture.bSetValeur(nul));
  EXPECT_EQ(nEntier(rupture.m_clValeur), 4);
}

TEST_F(ValeurNommee, AKeyOfAnotherTypeIsComparedInTheNewType) {
  STValeurNommee rupture(CXYStringW(u"CODE"), 0);
  ASSERT_TRUE(rupture.bSetValeur(Texte(u"12")));
  // the text "12" read back as the integer 12 is the same key
  EXPECT_FALSE(rupture.bSetValeur(Entier(12)));
  EXPECT_EQ(rupture.m_clValeur.nGetType(), Entier(12).nGetType());
  // the old key keeps its value through the change of type: 0 after "5" is a new key
  STValeurNommee autre(CXYStringW(u"CODE"), 0);
  ASSERT_TRUE(autre.bSetValeur(Texte(u"5")));
  EXPECT_TRUE(autre.bSetValeur(Entier(0)));
  EXPECT_EQ(nEntier(autre.m_clValeur), 0);
}
