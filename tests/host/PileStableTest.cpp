/*
 * Checks that a pile with three inline places keeps each value at its address while it grows to
 * 40, and destroys all of them on clear and at its own end. The values count themselves through a
 * counter owned by the test, so the counter must outlive the pile, which is why the pile sits in
 * an inner block.
 */
#include "platform/vm/lib/call/CPileStable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts the values alive, to see that the pile lets every one go, inline or not.
struct CCompte {
  explicit CCompte(int& nVivants, std::u16string s) : m_pnVivants(&nVivants), sTexte(std::move(s)) { ++*m_pnVivants; }
  // With no move, and so no copy, a value can only be built in place.
  CCompte(CCompte&&) = delete;
  ~CCompte() { --*m_pnVivants; }
  int* m_pnVivants;
  std::u16string sTexte;
};

TEST(PileStable, ValuesKeepTheirAddressAcrossTheInlinePartAndAreAllLetGo) {
  int nVivants = 0;
  {
    klvm::CPileStable<CCompte, 3> pile;
    for (int nTour = 0; nTour < 2; ++nTour) {  // the second round reuses the pile after clear
      std::vector<const char16_t*> tabAdresses;
      for (int i = 0; i < 40; ++i) {
        const CCompte& cl = pile.emplace_back(nVivants, std::u16string(20, char16_t(u'a' + i % 26)));
        tabAdresses.push_back(cl.sTexte.c_str());
      }
      ASSERT_EQ(pile.size(), 40u);
      EXPECT_EQ(nVivants, 40);
      for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(pile[size_t(i)].sTexte.c_str(), tabAdresses[size_t(i)]) << "value " << i << " moved";
        EXPECT_EQ(pile[size_t(i)].sTexte, std::u16string(20, char16_t(u'a' + i % 26)));
      }
      pile.clear();
      EXPECT_EQ(pile.size(), 0u);
      EXPECT_EQ(nVivants, 0);
    }
    // Leaves six values, three inline and three beyond, for the destructor.
    pile.emplace_back(nVivants, u"x");
    for (int i = 0; i < 5; ++i) pile.emplace_back(nVivants, u"y");
  }
  EXPECT_EQ(nVivants, 0) << "the pile's end lets its inline and further values go";
}

}  // namespace
