#include "report/model/charts/CTemplateHashTable.h"

#include <gtest/gtest.h>

namespace {

using Table = CTemplateHashTable<uintptr_t, int, CHashCompValuePtr<uintptr_t>>;

// Every used entry is reachable from its bucket and the free list covers the rest.
void VerifieCoherence(Table& t) {
  uint32_t nPos = 0;
  uintptr_t cle = 0;
  uint32_t n = 0;
  while (t.bSuivant(nPos, nullptr, &cle)) {
    ++n;
    EXPECT_TRUE(t.bCherche(cle)) << cle;
  }
  t.FinParcours();
  EXPECT_EQ(n, t.nGetNombre());
}

TEST(CTemplateHashTable, GrowsAndShrinksThroughThePrimeList) {
  Table t(7);
  EXPECT_EQ(t.nGetNbSeaux(), 17u);
  EXPECT_EQ(t.nGetCapacite(), 8u);
  for (uintptr_t k = 1; k <= 8; ++k) ASSERT_TRUE(t.bAjoute(k * 1000, int(k)));
  EXPECT_EQ(t.nGetNbSeaux(), 17u);
  ASSERT_TRUE(t.bAjoute(9000, 9));
  EXPECT_EQ(t.nGetNbSeaux(), 53u);
  EXPECT_EQ(t.nGetCapacite(), 26u);
  for (uintptr_t k = 10; k <= 20; ++k) ASSERT_TRUE(t.bAjoute(k * 1000, int(k)));
  VerifieCoherence(t);

  // 20 down to 12 and further: the shrink to 17 buckets waits for a count below 17 / 4
  struct Cas {
    uint32_t nReste;
    uint32_t nSeaux;
  };
  const Cas tabCas[] = {{12, 53}, {5, 53}, {4, 53}, {3, 17}, {0, 17}};
  uintptr_t k = 20;
  for (const Cas& c : tabCas) {
    while (t.nGetNombre() > c.nReste) ASSERT_TRUE(t.bSupprime(k-- * 1000));
    EXPECT_EQ(t.nGetNbSeaux(), c.nSeaux) << c.nReste;
    if (c.nSeaux == 17) { EXPECT_EQ(t.nGetCapacite(), 8u); }
    VerifieCoherence(t);
    for (uintptr_t j = 1; j <= k; ++j) {
      int v = 0;
      EXPECT_TRUE(t.bCherche(j * 1000, &v));
      EXPECT_EQ(v, int(j));
    }
  }
}

TEST(CTemplateHashTable, NeverShrinksDuringAWalk) {
  Table t(7);
  for (uintptr_t k = 1; k <= 20; ++k) t.bAjoute(k, int(k));
  ASSERT_EQ(t.nGetNbSeaux(), 53u);
  uint32_t nPos = 0;
  uintptr_t cle = 0;
  int nVus = 0;
  while (t.bSuivant(nPos, nullptr, &cle)) {
    ++nVus;
    if (cle > 1) { EXPECT_TRUE(t.bSupprime(cle)); }
    EXPECT_EQ(t.nGetNbSeaux(), 53u);
  }
  EXPECT_EQ(nVus, 20);
  EXPECT_EQ(t.nGetNbSeaux(), 53u);
  t.FinParcours();
  EXPECT_EQ(t.nGetNbSeaux(), 17u);
  EXPECT_TRUE(t.bCherche(1));
  EXPECT_EQ(t.nGetNombre(), 1u);
}

TEST(CTemplateHashTable, FindsTheKeyInsertedLastAlsoAfterGrowthAndCompaction) {
  Table t(7);
  // a free entry low in the array takes the second insertion of key 5, so that index order
  // and insertion order differ
  for (uintptr_t k = 1; k <= 4; ++k) t.bAjoute(k, 0);
  t.bAjoute(5, 1);
  t.bSupprime(1);
  t.bAjoute(5, 2);  // takes the freed first entry
  int v = 0;
  ASSERT_TRUE(t.bCherche(5, &v));
  EXPECT_EQ(v, 2);
  for (uintptr_t k = 100; k < 140; ++k) t.bAjoute(k, 0);  // grows twice
  ASSERT_GE(t.nGetNbSeaux(), 97u);
  ASSERT_TRUE(t.bCherche(5, &v));
  EXPECT_EQ(v, 2);
  for (uintptr_t k = 100; k < 140; ++k) t.bSupprime(k);  // shrinks to 53 and compacts
  EXPECT_EQ(t.nGetNbSeaux(), 53u);
  ASSERT_TRUE(t.bCherche(5, &v));
  EXPECT_EQ(v, 2);
  EXPECT_TRUE(t.bSupprime(5));
  ASSERT_TRUE(t.bCherche(5, &v));
  EXPECT_EQ(v, 1);
}

TEST(CTemplateHashTable, AbsentKeysAndEmptyTables) {
  Table t;
  EXPECT_EQ(t.nGetIndiceTaille(), -1);
  EXPECT_FALSE(t.bCherche(3));
  EXPECT_FALSE(t.bSupprime(3));
  uint32_t nPos = 0;
  EXPECT_FALSE(t.bSuivant(nPos));
  t.FinParcours();
  EXPECT_TRUE(t.bAjoute(3, 7));  // an empty table makes its arrays on first need
  EXPECT_EQ(t.nGetNbSeaux(), 17u);
  EXPECT_FALSE(t.bSupprime(4));
  EXPECT_EQ(t.nGetNombre(), 1u);
  // keys that differ only above 32 bits stay apart
  const uintptr_t nHaut = uintptr_t{1} << 40;
  if constexpr (sizeof(uintptr_t) == 8) {
    t.bAjoute(3 + nHaut, 8);
    int v = 0;
    EXPECT_TRUE(t.bCherche(3, &v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(t.bCherche(3 + nHaut, &v));
    EXPECT_EQ(v, 8);
  }
}

}  // namespace
