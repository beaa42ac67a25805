/*
 * Runs the justifier on literal and pseudo-random texts with a fixed-size measurer, so that every
 * expected position can be computed by hand. JUST_Justifie takes the text, the measurer and the
 * limits and fills a CTextJustifier, from which words, positions and total height are then read.
 * The first tests compare exact layouts, while the last one checks general rules over 300
 * generated texts. Word records belong to the justifier and are replaced by the next successful
 * layout, so vMots copies them into plain values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outputs/justification/CTextJustifier.h"
#include "tests/outputs/justification/TailleFixe.h"

namespace {
struct Mot {
  std::u16string sTexte;
  // nRetours counts the line breaks met before the word. nDecalage is its offset in the text after
  // spaces have been inserted where long words are cut: "abcdefgh ij" cut every 3 characters gives
  // offsets 0, 4, 8 and 11, not 0, 3, 6 and 9.
  int32_t x, y, nLargeur, nRetours, nDecalage;
  bool operator==(const Mot&) const = default;
};
// Lets GoogleTest print readable words when a comparison fails. Each char16_t is narrowed to char,
// which suits the ASCII texts used here.
std::ostream& operator<<(std::ostream& os, const Mot& m) {
  return os << "{" << std::string(m.sTexte.begin(), m.sTexte.end()) << " x=" << m.x << " y=" << m.y
            << " w=" << m.nLargeur << " br=" << m.nRetours << " off=" << m.nDecalage << "}";
}
std::vector<Mot> vMots(const CTextJustifier& j) {
  std::vector<Mot> v;
  for (int32_t i = 0; i < j.nGetNbMots(); ++i) {
    const STMotJustifie* p = j.pGetMot(i);
    v.push_back({p->pszTexte, p->x, p->y, p->nLargeur, p->nRetours, p->nDecalage});
  }
  return v;
}
}  // namespace

// Characters are 10 px wide (so is a space) and lines 20 px high.
TEST(CTextJustifier, PlacesBreaksAndSpreadsWords) {
  struct Cas {
    const char* sNom;
    std::u16string sTexte;
    int32_t nLargeur;
    std::vector<Mot> attendu;
    // Lines without words count too: three breaks put "b" at 60, and its own 20 px make 80.
    int32_t nHauteurTotale;
    int32_t nCar = 10;
  };
  // The 80% cases fit only if the space after the last word is counted. In a 70 px box the
  // threshold is 56: "cc dd" with that space is 60 and is spread, "cc d" with it is 50 and is not.
  // In the 28 px case the words and single spaces take 21, so the 7 left over are shared as 3, 2,
  // 2 and the words start at 0, 9, 17 and 25, ending exactly at 28.
  const Cas aCas[] = {
      {"empty text", u"", 100, {}, 0},
      {"blanks only", u" \t \r\n", 100, {}, 0},
      {"one narrow word", u"abc", 100, {{u"abc", 0, 0, 30, 0, 0}}, 20},
      {"a line closed by a word that does not fit is spread; the last line past 80% too",
       u"aa bb cc dd", 70,
       {{u"aa", 0, 0, 20, 0, 0}, {u"bb", 50, 0, 20, 0, 3}, {u"cc", 0, 20, 20, 0, 6}, {u"dd", 50, 20, 20, 0, 9}}, 40},
      {"a last line at 80% or less keeps single spaces", u"aa bb cc d", 70,
       {{u"aa", 0, 0, 20, 0, 0}, {u"bb", 50, 0, 20, 0, 3}, {u"cc", 0, 20, 20, 0, 6}, {u"d", 30, 20, 10, 0, 9}}, 40},
      {"a line ending at the width moves only its last word to the edge", u"aa bb cc dd", 85,
       {{u"aa", 0, 0, 20, 0, 0}, {u"bb", 30, 0, 20, 0, 3}, {u"cc", 65, 0, 20, 0, 6}, {u"dd", 0, 20, 20, 0, 9}}, 40},
      {"7 free pixels over 3 gaps widen them by 3, 2, 2 (3 px characters)", u"a b c d eeeeeeeee", 28,
       {{u"a", 0, 0, 3, 0, 0}, {u"b", 9, 0, 3, 0, 2}, {u"c", 17, 0, 3, 0, 4}, {u"d", 25, 0, 3, 0, 6},
        {u"eeeeeeeee", 0, 20, 27, 0, 8}}, 40, 3},
      {"the line before a break is spread past 80%", u"aa bb\r\ncc", 65,
       {{u"aa", 0, 0, 20, 0, 0}, {u"bb", 45, 0, 20, 0, 3}, {u"cc", 0, 20, 20, 1, 7}}, 40},
      {"the line before a break at 80% or less is not", u"aa bb\r\ncc", 80,
       {{u"aa", 0, 0, 20, 0, 0}, {u"bb", 30, 0, 20, 0, 3}, {u"cc", 0, 20, 20, 1, 7}}, 40},
      {"CR LF after a word: the CR goes with the word, one break", u"a\r\nb", 100,
       {{u"a", 0, 0, 10, 0, 0}, {u"b", 0, 20, 10, 1, 3}}, 40},
      {"CR LF CR LF: three breaks", u"a\r\n\r\nb", 100,
       {{u"a", 0, 0, 10, 0, 0}, {u"b", 0, 60, 10, 3, 5}}, 80},
      {"a lone LF after a word is consumed with it: no break", u"a\nb", 100,
       {{u"a", 0, 0, 10, 0, 0}, {u"b", 20, 0, 10, 0, 2}}, 20},
      {"a text that begins with CR LF starts on line 1", u"\r\nab", 100, {{u"ab", 0, 20, 20, 2, 2}}, 40},
      {"a long word is cut before the character that makes it too wide", u"abcdefgh ij", 30,
       {{u"abc", 0, 0, 30, 0, 0}, {u"def", 0, 20, 30, 0, 4}, {u"gh", 0, 40, 20, 0, 8}, {u"ij", 0, 60, 20, 0, 11}}, 80},
      {"a character wider than the box gets a space before it and still moves down", u"ab", 5,
       {{u"a", 0, 20, 10, 0, 1}, {u"b", 0, 40, 10, 0, 3}}, 60},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.sNom);
    CTailleFixe taille(c.nCar);
    CTextJustifier j;
    // The first entry is the width. Other tests pass 0 as the second and still get a full layout,
    // whereas a first entry of 0 is refused.
    const int32_t anLimites[2] = {c.nLargeur, 1000};
    ASSERT_EQ(JUST_Justifie(&j, c.sTexte.c_str(), &taille, anLimites), 1);
    EXPECT_EQ(vMots(j), c.attendu);
    EXPECT_EQ(j.nGetHauteurTotale(), c.nHauteurTotale);
  }
}

TEST(CTextJustifier, FullLinesTouchBothEdges) {
  CTailleFixe taille;
  CTextJustifier j;
  const int32_t anLimites[2] = {200, 0};
  // At 10 px a character, "lorem ipsum dolor" takes 170 of 200 and " sit" would reach 210. The 30
  // free pixels add 15 to each gap, so "dolor" starts at 150 and ends at 200.
  const std::u16string s = u"lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor";
  ASSERT_EQ(JUST_Justifie(&j, s.c_str(), &taille, anLimites), 1);
  // every line but the last (which is short) starts at 0 and its last word ends at the width
  int32_t nLignesPleines = 0;
  // A word ends its line when the next one has another y, so the loop stops one short of the last
  // word to keep i + 1 valid.
  for (int32_t i = 0; i + 1 < j.nGetNbMots(); ++i) {
    const STMotJustifie* p = j.pGetMot(i);
    const STMotJustifie* pSuivant = j.pGetMot(i + 1);
    if (pSuivant->y != p->y && pSuivant != j.pGetMot(j.nGetNbMots() - 1)) {
      EXPECT_EQ(p->x + p->nLargeur, 200) << std::string(p->pszTexte, p->pszTexte + 1);
      ++nLignesPleines;
    }
    if (i == 0 || j.pGetMot(i - 1)->y != p->y) {
      EXPECT_EQ(p->x, 0);
    }
  }
  // Without this minimum the test could pass with no line ever compared with the right edge.
  EXPECT_GE(nLignesPleines, 3);
}

TEST(CTextJustifier, EmptyLinesAreMeasuredOnCrLf) {
  // text lines are 20 high, a line without words is measured on CR LF (12 here)
  CTailleFixe taille(10, 20, 12);
  CTextJustifier j;
  const int32_t anLimites[2] = {100, 0};
  // The three breaks close the 20 px line of "a" and leave two empty lines of 12, so "b" starts at
  // 44 and the text ends at 64.
  ASSERT_EQ(JUST_Justifie(&j, u"a\r\n\r\nb", &taille, anLimites), 1);
  EXPECT_EQ(j.pGetMot(1)->y, 20 + 12 + 12);
  EXPECT_EQ(j.pGetMot(1)->nHauteurLigne, 20);
  EXPECT_EQ(j.nGetHauteurTotale(), 64);
  EXPECT_EQ(j.__nHauteurLigne(0), 20);
  // the spare record closes the text on the next line
  EXPECT_EQ(j.pGetMot(2)->x, 0);
  EXPECT_EQ(j.pGetMot(2)->y, 64);
}

TEST(CTextJustifier, SplittingMeasuresTheGrowingWordOncePerCharacter) {
  CTailleFixe taille;
  CTextJustifier j;
  const int32_t anLimites[2] = {100, 0};
  ASSERT_EQ(JUST_Justifie(&j, u"ab c", &taille, anLimites), 1);
  // The word grows as "a", "ab", then "c" starts afresh, and the space is measured only after both
  // words. A word of n characters thus costs n measurements at this stage.
  const std::vector<std::u16string> debut(taille.asMesures.begin(), taille.asMesures.begin() + 4);
  EXPECT_EQ(debut, (std::vector<std::u16string>{u"a", u"ab", u"c", u" "}));
}

TEST(CTextJustifier, RefusesBadArgumentsAndKeepsThePreviousLayout) {
  CTailleFixe taille;
  CTextJustifier j;
  const int32_t anBonnes[2] = {100, 0};
  ASSERT_EQ(JUST_Justifie(&j, u"un deux", &taille, anBonnes), 1);
  // The words are copied before the refused calls, so the comparison after them can detect any
  // change to the stored layout.
  const auto avant = vMots(j);
  const int32_t anZero[2] = {0, 100};
  EXPECT_EQ(JUST_Justifie(&j, u"trois", &taille, anZero), 0);
  EXPECT_EQ(JUST_Justifie(&j, nullptr, &taille, anBonnes), 0);
  EXPECT_EQ(JUST_Justifie(&j, u"trois", nullptr, anBonnes), 0);
  EXPECT_EQ(vMots(j), avant);
  // a new layout replaces the old one
  ASSERT_EQ(JUST_Justifie(&j, u"trois", &taille, anBonnes), 1);
  ASSERT_EQ(j.nGetNbMots(), 1);
  EXPECT_EQ(std::u16string(j.pGetMot(0)->pszTexte), u"trois");
}

// The seed is fixed, so each run tests the same 300 texts and a failure can be reproduced from the
// trial number in its message.
TEST(CTextJustifier, WordsStayInsideTheBoxInOrderWithoutOverlapping) {
  uint32_t nGraine = 12345;
  auto nAleatoire = [&](uint32_t n) {
    nGraine = nGraine * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat in short cycles. The
    // unsigned product wraps by definition, and the result lies between 0 and n - 1.
    return (nGraine >> 16) % n;
  };
  const char16_t acAlphabet[] = u"abcdefg  \r\n\t";
  for (int nEssai = 0; nEssai < 300; ++nEssai) {
    std::u16string s;
    const uint32_t nLongueur = nAleatoire(120);
    // The alphabet has 12 characters, so indices stop at 11 and never reach the literal's
    // terminator, which would cut the text short when it is passed as c_str().
    for (uint32_t i = 0; i < nLongueur; ++i) s += acAlphabet[nAleatoire(12)];
    const int32_t nCar = 1 + static_cast<int32_t>(nAleatoire(9));
    // The width is at least one character. In a narrower box even a single character would
    // overflow, and the right-edge check below could not hold.
    const int32_t nLargeur = nCar + static_cast<int32_t>(nAleatoire(200));
    CTailleFixe taille(nCar);
    CTextJustifier j;
    const int32_t anLimites[2] = {nLargeur, 0};
    ASSERT_EQ(JUST_Justifie(&j, s.c_str(), &taille, anLimites), 1);
    for (int32_t i = 0; i < j.nGetNbMots(); ++i) {
      const STMotJustifie* p = j.pGetMot(i);
      ASSERT_GE(p->x, 0);
      ASSERT_LE(p->x + p->nLargeur, nLargeur) << "essai " << nEssai << " mot " << i;
      if (i > 0) {
        const STMotJustifie* pAvant = j.pGetMot(i - 1);
        // Offsets must strictly increase, even across the pieces of a cut word.
        ASSERT_GT(p->nDecalage, pAvant->nDecalage);
        ASSERT_GE(p->y, pAvant->y);
        if (p->y == pAvant->y) {
          // Justifying may widen a gap but never shrink it below one space, which is nCar wide
          // here.
          ASSERT_GE(p->x, pAvant->x + pAvant->nLargeur + nCar) << "essai " << nEssai << " mot " << i;
        }
      }
    }
  }
}
