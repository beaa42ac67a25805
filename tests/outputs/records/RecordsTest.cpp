/*
 * Pins down three low-level records through their public fields: an int32 array that grows when an
 * element past its end is asked for, a stack that copies items of a fixed size, and a 64-byte
 * record with a style, a colour and a thickness. Counts, capacities and buffer addresses are
 * compared exactly, so a change of growth rule or record layout shows up here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "outputs/records/STParamStylo.h"
#include "outputs/records/STPile.h"
#include "outputs/records/STTableauEntier.h"

TEST(STTableauEntier, ElementPastTheEndGrowsWithZeroedElements) {
  STTableauEntier tab(1);
  int32_t* p = tab.pnElement(5);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, tab.pnDonnees + 5);
  EXPECT_EQ(tab.nNombre, 6);
  // Index 5 with a step of 1 gives 5 + 1 + 1 = 7, which leaves one spare slot for index 6 below.
  EXPECT_EQ(tab.nCapacite, 7);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tab.pnDonnees[i], 0) << i;
  // inside the capacity: the count follows, the buffer stays
  int32_t* pAvant = tab.pnDonnees;
  *tab.pnElement(6) = 9;
  EXPECT_EQ(tab.nNombre, 7);
  EXPECT_EQ(tab.pnDonnees, pAvant);
  EXPECT_EQ(tab.pnElement(-1), nullptr);
}

TEST(STTableauEntier, AppendGrowsToCountPlusOnePlusStepAndKeepsValues) {
  STTableauEntier tab(3);
  std::vector<int32_t> capacites;
  for (int32_t v = 0; v < 10; ++v) {
    EXPECT_EQ(tab.nAjoute(100 + v), v);
    capacites.push_back(tab.nCapacite);
  }
  // With a step of 3 the buffer grows only when full: 0 + 1 + 3 = 4, then 4 + 1 + 3 = 8, then 8 +
  // 1 + 3 = 12.
  EXPECT_EQ(capacites, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 12, 12}));
  for (int32_t v = 0; v < 10; ++v) EXPECT_EQ(tab.pnDonnees[v], 100 + v);
  EXPECT_EQ(tab.pnDonnees[10], 0);  // room past the count is zeroed
}

TEST(STPile, PopsInReverseOrderAndLeavesTheOutItemAloneWhenEmpty) {
  struct Item { int32_t a, b, c; };
  STPile pile(sizeof(Item));
  for (int32_t i = 0; i < 3; ++i) {
    Item it{i, i * 10, i * 100};
    auto* pCopie = static_cast<Item*>(pile.pEmpile(&it));
    ASSERT_NE(pCopie, nullptr);
    // The stack hands back its own copy, so the caller's item may go out of scope.
    EXPECT_NE(static_cast<void*>(pCopie), static_cast<void*>(&it));
    EXPECT_EQ(pCopie->b, i * 10);
  }
  EXPECT_EQ(pile.nNombre, 3);
  for (int32_t i = 2; i >= 0; --i) {
    Item it{};
    ASSERT_EQ(pile.bDepile(&it), 1);
    EXPECT_EQ(it.a, i);
    EXPECT_EQ(it.c, i * 100);
  }
  EXPECT_EQ(pile.nNombre, 0);
  Item intact{7, 8, 9};
  EXPECT_EQ(pile.bDepile(&intact), 0);
  EXPECT_EQ(intact.a, 7);
  EXPECT_EQ(intact.c, 9);
}

TEST(STPile, EmptyingFreesNodesAndResetsTheCount) {
  STPile pile(sizeof(int32_t));
  for (int32_t i = 0; i < 5; ++i) pile.pEmpile(&i);
  pile.Vide();
  EXPECT_EQ(pile.pSommet, nullptr);
  EXPECT_EQ(pile.nNombre, 0);
  int32_t v = 42;
  EXPECT_EQ(pile.bDepile(&v), 0);
  pile.pEmpile(&v);  // usable again; the destructor frees what is left
  EXPECT_EQ(pile.nNombre, 1);
}

TEST(STParamStylo, InitWritesTheExactRecordWithZeroedGaps) {
  STParamStylo stylo;
  // The 0xAB fill makes each byte that Init leaves unwritten fail the memcmp, gaps included.
  std::memset(&stylo, 0xAB, sizeof(stylo));
  const uint32_t nCouleur = 0x00336699;
  stylo.Init(0, 3, &nCouleur);

  unsigned char attendu[64] = {};
  auto mot = [&](int o, uint32_t v) { std::memcpy(attendu + o, &v, 4); };
  auto reel = [&](int o, double v) { std::memcpy(attendu + o, &v, 8); };
  mot(0, 64);
  mot(4, 0);
  mot(8, 3);
  mot(12, nCouleur);
  attendu[20] = 255;
  mot(28, 2);
  reel(32, 10.0);
  reel(56, 3.0);
  EXPECT_EQ(std::memcmp(&stylo, attendu, 64), 0);

  stylo.Init(5, 1, nullptr);
  EXPECT_EQ(stylo.nStyle, 5u);
  EXPECT_EQ(stylo.nCouleur, 0u);
  EXPECT_EQ(stylo.dEpaisseur, 1.0);
}
