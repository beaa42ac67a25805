/*
 * These tests cover the hash tables: one that grows and shrinks with its content, used directly
 * and through reference-holding wrappers for integer and string keys, and one with a fixed number
 * of buckets. Expected bucket counts are checked along the way, 17 with room for 8 entries and 53
 * with room for 26. The order of steps matters, as growth, shrinking and open iterations depend on
 * what the table went through before. Reference counts on stack objects show what the wrappers
 * hold, and provoked allocation failures show that a table survives a failed resize.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/containers/CHashIntToPtr.h"
#include "foundation/containers/CHashStringToPtr.h"
#include "foundation/containers/CTHashTable.h"
#include "foundation/memory/TAS.h"

namespace {

// Release counts down but never deletes, so objects can live on the stack and be inspected
// afterwards. The initial 1 stands for the test's own reference.
class CObjetCompte : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return ++m_nRefs; }
  uint32_t Release() override { return --m_nRefs; }
  uint32_t nRefs() const { return m_nRefs; }

 private:
  uint32_t m_nRefs = 1;
};

using Mot = CHashTableBounce::Mot;

TEST(CHashIntToPtr, GrowsOnTheNinthKeyAndShrinksBack) {
  CHashIntToPtr t;
  EXPECT_EQ(t.nGetNbAlveoles(), 17u);
  EXPECT_EQ(t.nGetNbEntrees(), 8u);
  CObjetCompte o;
  for (int k = 1; k <= 8; ++k) ASSERT_TRUE(t.bAjouteObjet(k * 17, &o));  // all in one chain
  EXPECT_EQ(t.nGetNbAlveoles(), 17u);
  // The 8 entries are taken, so this key forces the table to grow, and the chained keys are spread
  // again.
  ASSERT_TRUE(t.bAjouteObjet(9 * 17, &o));
  EXPECT_EQ(t.nGetNbAlveoles(), 53u);
  EXPECT_EQ(t.nGetNbEntrees(), 26u);
  // Nine held by the table plus the initial one.
  EXPECT_EQ(o.nRefs(), 10u);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(t.nCherche(k * 17, nullptr), k * 17) << k;
  // Five removals leave 4 of the 9 keys. 17 / 4 is 4 in whole numbers and 4 is not below it; the
  // next removal leaves 3 and the table shrinks.
  for (int k = 1; k <= 5; ++k) ASSERT_TRUE(t.bSupprimeObjet(k * 17));
  EXPECT_EQ(t.nGetNbAlveoles(), 53u);  // 4 left: not below a quarter of 17
  ASSERT_TRUE(t.bSupprimeObjet(6 * 17));
  EXPECT_EQ(t.nGetNbAlveoles(), 17u);
  for (int k = 7; k <= 9; ++k) EXPECT_EQ(t.nCherche(k * 17, nullptr), k * 17) << k;
  EXPECT_EQ(t.nCherche(17, nullptr), -1);
  EXPECT_EQ(o.nRefs(), 4u);
  t.LibereTout();
  EXPECT_EQ(o.nRefs(), 1u);
  EXPECT_EQ(t.nGetNbElements(), 0u);
}

TEST(CHashTableBounce, EqualKeysStackAndTheLastIsFound) {
  CHashIntToPtrBase t;
  t.bAjoute(5, 100);
  // A second value under the same key hides the first instead of replacing it; removing the key
  // once brings 100 back.
  t.bAjoute(5, 200);
  Mot v = 0;
  ASSERT_TRUE(t.bCherche(5, &v, nullptr));
  EXPECT_EQ(v, 200u);
  ASSERT_TRUE(t.bSupprime(5, &v, nullptr));
  EXPECT_EQ(v, 200u);
  ASSERT_TRUE(t.bSupprime(5, &v, nullptr));
  EXPECT_EQ(v, 100u);
  EXPECT_FALSE(t.bSupprime(5, &v, nullptr));
  EXPECT_FALSE(t.bCherche(5, &v, nullptr));
  // The address returned points into the table, so a write through it changes the stored value
  // without another call.
  t.bAjoute(6, 1);
  *t.pGetAdresseValeur(6) = 2;
  ASSERT_TRUE(t.bCherche(6, &v, nullptr));
  EXPECT_EQ(v, 2u);
  EXPECT_EQ(t.pGetAdresseValeur(7), nullptr);
}

TEST(CHashTableBounce, IterationNeverShrinksAndRemovalEmptiesTheTable) {
  CHashIntToPtrBase t;
  for (Mot k = 0; k < 26; ++k) t.bAjoute(k, k * 10);  // full at 53 buckets
  EXPECT_EQ(t.nGetNbAlveoles(), 53u);
  uint32_t nPos = 0;
  Mot v = 0, k = 0;
  ASSERT_TRUE(t.bParcourt(&nPos, FALSE, &v, &k));
  EXPECT_EQ(t.nGetParcoursEnCours(), 1u);
  // One key remains, few enough to shrink, but moving the entries would invalidate the position
  // held in nPos.
  for (Mot c = 0; c < 25; ++c) t.bSupprime(c, nullptr, nullptr);
  EXPECT_EQ(t.nGetNbAlveoles(), 53u);  // an iteration is in progress
  // The walk was left after one step, so it has to be closed by hand; the loop below reaches the
  // end and closes itself.
  t.FinParcours();
  EXPECT_EQ(t.nGetParcoursEnCours(), 0u);
  for (Mot c = 0; c < 25; ++c) t.bAjoute(c, c);
  nPos = 0;
  int n = 0;
  while (t.bParcourt(&nPos, TRUE, &v, &k)) ++n;
  EXPECT_EQ(n, 26);
  EXPECT_EQ(t.nGetNbElements(), 0u);
  EXPECT_EQ(t.nGetParcoursEnCours(), 0u);
  // Emptying the table through the iteration does not shrink it either, even once the walk is
  // over.
  EXPECT_EQ(t.nGetNbAlveoles(), 53u);
  t.bAjoute(1, 1);
  EXPECT_TRUE(t.bCherche(1, nullptr, nullptr));  // the free list is sound after removals
}

TEST(CHashTableBounce, VideAndEntryUpdates) {
  CHashIntToPtrBase t;
  t.Vide(0);
  EXPECT_EQ(t.nGetNbAlveoles(), 17u);
  for (Mot k = 0; k < 20; ++k) t.bAjoute(k, k);
  EXPECT_EQ(t.nGetNbAlveoles(), 53u);
  t.Vide(0);
  EXPECT_EQ(t.nGetNbAlveoles(), 17u);
  EXPECT_EQ(t.nGetNbElements(), 0u);
  t.bAjoute(3, 30);
  Mot ancien = 0;
  // Entry numbers start at 1, so 0 and the number just past the last entry are both refused.
  EXPECT_FALSE(t.bSetValeurIndice(t.nGetNbEntrees() + 1, 1, &ancien));
  EXPECT_FALSE(t.bSetValeurIndice(0, 1, &ancien));
  // the first free entry is number 1
  ASSERT_TRUE(t.bSetValeurIndice(1, 31, &ancien));
  EXPECT_EQ(ancien, 30u);
  Mot v = 0;
  ASSERT_TRUE(t.bCherche(3, &v, nullptr));
  EXPECT_EQ(v, 31u);
}

// What a caller's kept answer relies on: every change moves the count, reading never does.
TEST(CHashTableBounce, EveryChangeMovesTheChangeCountAndReadingDoesNot) {
  CHashIntToPtrBase t;
  for (Mot k = 1; k <= 3; ++k) t.bAjoute(k, k);
  Mot v = 0, c = 0;
  uint32_t nPosition = 0;
  // The rows run in order on the same table and build on each other: "remove" takes out the 4 that
  // "add" put in. Asking for a value's address counts as a change, since the table cannot see a
  // later write through that pointer.
  const struct {
    const char* pszQuoi;
    std::function<void()> fn;
    bool bChange;
  } atab[] = {
      {"find", [&] { t.bCherche(2, &v, nullptr); }, false},
      {"iterate", [&] { nPosition = 0; while (t.bParcourt(&nPosition, FALSE, &v, nullptr)) {} }, false},
      {"add", [&] { t.bAjoute(4, 4); }, true},
      {"remove", [&] { t.bSupprime(4, &v, &c); }, true},
      {"remove while iterating", [&] { nPosition = 0; t.bParcourt(&nPosition, TRUE, &v, nullptr); t.FinParcours(); }, true},
      {"set a value", [&] { t.bSetValeurIndice(2, 9, &v); }, true},
      {"set a key", [&] { t.bSetCleIndice(2, 8, &v); }, true},
      {"address of a value", [&] { t.pGetAdresseValeur(3); }, true},
      {"grow", [&] { for (Mot k = 10; k < 30; ++k) t.bAjoute(k, k); }, true},
      {"empty", [&] { t.Vide(0); }, true},
  };
  for (const auto& e : atab) {
    const uint64_t nAvant = t.nGetChangements();
    e.fn();
    // Compares for a difference only, as a row such as "grow" makes many changes.
    EXPECT_EQ(t.nGetChangements() != nAvant, e.bChange) << e.pszQuoi;
  }
}

TEST(CHashTableBounce, FailedGrowthAndShrinkKeepTheTable) {
  CHashIntToPtrBase t;
  for (Mot k = 0; k < 8; ++k) t.bAjoute(k, k);
  for (int nReussites : {0, 1}) {  // the entry array fails, or the bucket array
    // The argument is the number of allocations that still succeed: with 0 the entry array fails,
    // with 1 it succeeds and the bucket array after it fails.
    TAS_EchoueApres(nReussites);
    EXPECT_FALSE(t.bAjoute(100, 100));
    TAS_ArreteEchecs();
    EXPECT_EQ(t.nGetNbAlveoles(), 17u);
    EXPECT_EQ(t.nGetNbElements(), 8u);
    for (Mot k = 0; k < 8; ++k) EXPECT_TRUE(t.bCherche(k, nullptr, nullptr)) << k;
  }
  ASSERT_TRUE(t.bAjoute(100, 100));
  EXPECT_EQ(t.nGetNbAlveoles(), 53u);
  // Leaves 5, 6, 7 and 100, four keys, which is the most that does not yet call for a shrink.
  for (Mot k = 0; k < 5; ++k) t.bSupprime(k, nullptr, nullptr);
  EXPECT_EQ(t.nGetNbAlveoles(), 53u);
  TAS_EchoueApres(0);
  EXPECT_TRUE(t.bSupprime(5, nullptr, nullptr));  // the removal stands, the shrink waits
  TAS_ArreteEchecs();
  EXPECT_EQ(t.nGetNbAlveoles(), 53u);
  EXPECT_FALSE(t.bCherche(5, nullptr, nullptr));
  for (Mot k : {Mot(6), Mot(7), Mot(100)}) EXPECT_TRUE(t.bCherche(k, nullptr, nullptr)) << k;
  // With allocations working again, the next removal retries the shrink and leaves 7 and 100 in 17
  // buckets.
  EXPECT_TRUE(t.bSupprime(6, nullptr, nullptr));
  EXPECT_EQ(t.nGetNbAlveoles(), 17u);
  EXPECT_TRUE(t.bCherche(7, nullptr, nullptr));
  EXPECT_TRUE(t.bCherche(100, nullptr, nullptr));
}

TEST(CHashStringToPtr, KeysIgnoreCaseAndAccents) {
  CObjetCompte o1, o2;
  {
    CHashStringToPtr t;
    ASSERT_TRUE(t.bAjoute(u"\u00C9vian", &o1));
    EXPECT_EQ(o1.nRefs(), 2u);
    IAddRefRelease* pcl = nullptr;
    const WCHAR* pszCle = t.pCherche(u"EVIAN", &pcl);
    ASSERT_NE(pszCle, nullptr);
    // The text returned is the key as it was stored, not as it was searched for.
    EXPECT_EQ(std::u16string(pszCle), u"\u00C9vian");
    EXPECT_EQ(pcl, &o1);
    pcl = nullptr;
    EXPECT_EQ(t.pCherche(u"Evia", &pcl), nullptr);
    EXPECT_EQ(pcl, nullptr);  // the output is left unwritten
    ASSERT_TRUE(t.bAjoute(u"evian", &o2));
    EXPECT_EQ(t.pCherche(u"\u00C9VIAN", &pcl), std::u16string(u"evian"));
    EXPECT_EQ(pcl, &o2);  // the later equal key is found
    std::u16string sLongue(600, u'\u00E9');  // hashed off the stack
    ASSERT_TRUE(t.bAjoute(sLongue.c_str(), nullptr));
    EXPECT_NE(t.pCherche(std::u16string(600, u'E').c_str(), nullptr), nullptr);
    // The last characters run from 'A' to 'h', so "keyA" and "keya" are equal keys. Both are kept
    // and each holds a reference: 1 + 1 for "evian" + 40 is 42.
    for (int i = 0; i < 40; ++i) t.bAjoute((u"key" + std::u16string(1, char16_t(u'A' + i))).c_str(), &o2);
    EXPECT_NE(t.pCherche(u"keyb", nullptr), nullptr);
    EXPECT_EQ(o2.nRefs(), 42u);
  }
  EXPECT_EQ(o1.nRefs(), 1u);
  EXPECT_EQ(o2.nRefs(), 1u);
}

TEST(CTHashTable, FixedBucketsWithLists) {
  CTHashTableDW_PTR t(7);
  int a = 0, b = 0;
  ASSERT_TRUE(t.pAjoute(3, &a));
  // 10 modulo 7 is 3. Removing 3 below must unlink its node without losing 10.
  ASSERT_TRUE(t.pAjoute(10, &b));  // same bucket as 3
  void* v = nullptr;
  uint32_t k = 0;
  ASSERT_TRUE(t.bCherche(10, &v, &k));
  EXPECT_EQ(v, &b);
  EXPECT_EQ(k, 10u);
  EXPECT_TRUE(t.bSupprime(3));
  EXPECT_FALSE(t.bSupprime(3));
  EXPECT_FALSE(t.bCherche(3, &v, nullptr));
  EXPECT_TRUE(t.bCherche(10, &v, nullptr));
  EXPECT_EQ(t.nGetNombre(), 1u);
  int n = 0;
  t.PourChaque([&](uint32_t, void*) { ++n; });
  EXPECT_EQ(n, 1);
  t.Vide();
  EXPECT_EQ(t.nGetNombre(), 0u);
  ASSERT_TRUE(t.pAjoute(4, &a));
  EXPECT_TRUE(t.bCherche(4, nullptr, nullptr));
}

}  // namespace
