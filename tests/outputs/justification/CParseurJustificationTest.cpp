/*
 * Lays out short texts in a 70 px wide box with a parser fed by a fake output, and checks words,
 * rectangles, heights, fonts and character ranges against values worked out by hand. Parseur joins
 * the output and the parser; a test normally builds one, calls bAnalyse, then reads elements by
 * index, since there are none before the analysis. An element fetched from a parser carries a
 * reference that must be released, which the helpers do after copying what they need. The last
 * test measures text through CTailleTexte alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/containers/CTTableau.h"
#include "outputs/fonts/CDescPolice.h"
#include "outputs/justification/CParseurJustification.h"
#include "outputs/justification/CTailleTexte.h"
#include "tests/outputs/justification/SortieEssai.h"

namespace {
// In whole micrometres, 18520 * 96 / 25400 = 69.997, which rounds to 70.
constexpr double dMm70Pixels = 18.52;  // 70 px at 96 dpi

// A parser in a box 70 px wide; with the default text "aa bb" is the first line and "cc dd" the
// second, 20 px each (characters are 10 px wide).
struct Parseur {
  // An nDernier of -1 means up to the end of the text. The constant 3 passed to the parser is its
  // font number, which later tests look for in the output.
  explicit Parseur(const char16_t* psz = u"aa bb cc dd", int nCadrage = 4, int nPremier = 0, int nDernier = -1)
      : p(new CParseurJustification(&sortie, psz, 3, nCadrage, nPremier, nDernier, dMm70Pixels, 50.0)) {}
  ~Parseur() { p->Release(); }
  bool bAnalyse(int32_t nHauteurBoite = 100) {
    // The width can stay 0 because lines are broken at the millimetre width given to the
    // constructor. The height serves the vertical alignment.
    const STTaille taille{0, nHauteurBoite};
    return p->bAnalyse(0, &taille) != 0;
  }
  // Declared before p so that it is built before the parser that receives its address.
  CSortieEssai sortie;
  CParseurJustification* p;
};

std::vector<std::u16string> vTextes(IParseur* p) {
  std::vector<std::u16string> v;
  for (int i = 0; i < p->nGetNbElements(); ++i) {
    IElementParseur* e = p->pGetElement(i);
    // The text is copied into the vector before the element that supplies it is released.
    v.push_back(e->pGetElementTexte()->pGetTexte());
    e->Release();
  }
  return v;
}

RECT rectElement(IParseur* p, int i, int* pnDecalage = nullptr) {
  IElementParseur* e = p->pGetElement(i);
  RECT r{};
  // The return value is the vertical shift, which the filled rectangle already includes.
  const int n = e->nGetRectangle(&r);
  if (pnDecalage != nullptr) *pnDecalage = n;
  e->Release();
  return r;
}

}  // namespace

TEST(CParseurJustification, MillimetresToPixelsThroughWholeMicrometres) {
  struct Cas { double dMm; int32_t nPixels; };
  // The micrometres are truncated before the conversion is rounded. The 0.1329 case shows the
  // difference: 132.9 micrometres would give 0.502 and round to 1, while 132 give 0.499 and round
  // to 0.
  const Cas aCas[] = {
      {10.0, 38},   // 37.79 rounds up
      {10.5, 40},   // 39.68
      {25.4, 96},
      {0.0, 0},
      {0.133, 1},   // 0.503
      {0.132, 0},   // 0.499
      {0.1329, 0},  // 132 whole micrometres, not 133
      {dMm70Pixels, 70},
  };
  for (const Cas& c : aCas) EXPECT_EQ(CParseurJustification::nMmVersPixels(c.dMm), c.nPixels) << c.dMm;
}

TEST(CParseurJustification, LaysOutTheChosenRange) {
  Parseur trois(u"abcdefgh", 4, 3, 5);  // first 3, last 5: three characters
  ASSERT_TRUE(trois.bAnalyse());
  EXPECT_EQ(vTextes(trois.p), (std::vector<std::u16string>{u"def"}));

  Parseur fin(u"abc defgh", 4, 2, -1);
  ASSERT_TRUE(fin.bAnalyse());
  EXPECT_EQ(vTextes(fin.p), (std::vector<std::u16string>{u"c", u"defgh"}));
  EXPECT_EQ(fin.sortie.nDernierePolice, 3);  // measured in the parser's font

  // A start beyond the 3 characters is not an error: the analysis succeeds and leaves no elements,
  // a null element 0 and a height of 0.
  Parseur loin(u"abc", 4, 20, -1);
  EXPECT_TRUE(loin.bAnalyse());
  EXPECT_EQ(loin.p->nGetNbElements(), 0);
  EXPECT_EQ(loin.p->pGetElement(0), nullptr);
  EXPECT_EQ(loin.p->nGetHauteurTotale(), 0);
}

TEST(CParseurJustification, CharactersThatFitAHeight) {
  Parseur j;
  ASSERT_TRUE(j.bAnalyse());
  EXPECT_EQ(j.p->nGetHauteurTotale(), 40);
  EXPECT_EQ(j.p->nGetHauteurPremiereLigne(), 20);
  struct Cas { int32_t h; int nAttendu; };
  const Cas aCas[] = {
      {40, 11},   // everything: "dd" starts at 9
      {100, 11},
      {39, 5},    // the first line: up to the end of "bb"
      {20, 5},
      {19, 0},    // below the first line's height
      {0, 0},
  };
  // Only whole lines count. A height of 39 holds one 20 px line, and the answer is the 5
  // characters of "aa bb"; one more pixel admits the second line and all 11.
  for (const Cas& c : aCas) {
    const STTaille taille{70, c.h};
    EXPECT_EQ(j.p->nPositionEnIndice(0, &taille), c.nAttendu) << c.h;
  }
  Parseur vide(u"");
  vide.bAnalyse();
  const STTaille taille{70, 100};
  EXPECT_EQ(vide.p->nPositionEnIndice(0, &taille), 0);
}

TEST(CParseurJustification, ElementsAreWordsWithTheirRectangles) {
  Parseur j;
  ASSERT_TRUE(j.bAnalyse());
  ASSERT_EQ(j.p->nGetNbElements(), 4);
  EXPECT_EQ(vTextes(j.p), (std::vector<std::u16string>{u"aa", u"bb", u"cc", u"dd"}));
  IElementParseur* e = j.p->pGetElement(1);
  EXPECT_EQ(e->nGetType(), 4);
  EXPECT_EQ(e->pGetElementImage(), nullptr);
  EXPECT_EQ(e->pGetElementCadre(), nullptr);
  EXPECT_EQ(e->pGetElementFond(), nullptr);
  // A count of 2 after AddRef means the element came with exactly one reference, the caller's, so
  // one more Release is due after this pair.
  EXPECT_EQ(e->AddRef(), 2u);
  EXPECT_EQ(e->Release(), 1u);
  e->Release();
  // "aa bb" takes 50 of the 70 px. The 20 free pixels go to its single gap and move "bb" from 30
  // to 50.
  EXPECT_EQ(rectElement(j.p, 1), (RECT{50, 0, 70, 20}));  // spread to the right edge
  EXPECT_EQ(rectElement(j.p, 2), (RECT{0, 20, 20, 40}));
}

TEST(CParseurJustification, VerticalAlignmentShiftsEveryElement) {
  struct Cas { int nCadrage; int nDecalage; };
  // Of the 100 - 40 = 60 free pixels, 5 puts half above the text (30) and 6 puts all of them there
  // (60), while 4 and 0 leave the text at the top.
  const Cas aCas[] = {{5, 30}, {6, 60}, {4, 0}, {0, 0}};
  for (const Cas& c : aCas) {
    Parseur j(u"aa bb cc dd", c.nCadrage);
    ASSERT_TRUE(j.bAnalyse(100));  // a box of 100 px and a text of 40 px
    int nDecalage = -1;
    EXPECT_EQ(rectElement(j.p, 2, &nDecalage), (RECT{0, 20 + c.nDecalage, 20, 40 + c.nDecalage}))
        << c.nCadrage;
    EXPECT_EQ(nDecalage, c.nDecalage);
  }
}

TEST(CParseurJustification, RectanglesOfARangeOnePerLine) {
  struct Cas {
    const char* sNom;
    STBornesPlage bornes;
    std::vector<RECT> attendu;
  };
  // The end bound is exclusive: {2, 3} covers only the space at 2, not the "b" at 3. A word
  // touched in part counts whole, so {4, 8}, which starts on the second "b", still returns all of
  // "bb".
  const Cas aCas[] = {
      {"end of one line and start of the next", {4, 8}, {{50, 0, 70, 20}, {0, 20, 20, 40}}},
      {"two words of one line join", {0, 5}, {{0, 0, 70, 20}}},
      {"a range between words touches none", {2, 3}, {}},
      {"the whole text", {0, 11}, {{0, 0, 70, 20}, {0, 20, 70, 40}}},
  };
  Parseur j;
  ASSERT_TRUE(j.bAnalyse());
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.sNom);
    // The empty first entry is a decoy: the last field of the range structure is 1, so the second
    // entry must be the one used.
    const STBornesPlage aBornes[2] = {{0, 0}, c.bornes};
    const STPlageTexte plage{u"aa bb cc dd", aBornes, 2, 1};
    CTTableau<RECT> tab(4);
    ASSERT_TRUE(j.p->bRectanglesPlage(0, 0, &plage, &tab));
    std::vector<RECT> v(tab.pGetDonneesT(), tab.pGetDonneesT() + tab.nGetNombre());
    EXPECT_EQ(v, c.attendu);
  }
  // Three requests are refused: an empty text, an index equal to the number of bounds, and a
  // parser without words. They share one table, so its final count of 0 shows that none of them
  // added a rectangle.
  const STBornesPlage bornes{0, 5};
  CTTableau<RECT> tab(4);
  const STPlageTexte sansTexte{u"", &bornes, 1, 0};
  EXPECT_FALSE(j.p->bRectanglesPlage(0, 0, &sansTexte, &tab));
  const STPlageTexte horsListe{u"aa", &bornes, 1, 1};
  EXPECT_FALSE(j.p->bRectanglesPlage(0, 0, &horsListe, &tab));
  Parseur vide(u"");
  vide.bAnalyse();
  const STPlageTexte plage{u"aa", &bornes, 1, 0};
  EXPECT_FALSE(vide.p->bRectanglesPlage(0, 0, &plage, &tab));
  EXPECT_EQ(tab.nGetNombre(), 0);
}

TEST(CParseurJustification, SubParserTakesTheSameTextAndBoxForItsRange) {
  Parseur j;
  IParseur* pSous = j.p->pCreeSousParseur(6, -1);
  ASSERT_NE(pSous, nullptr);
  EXPECT_EQ(pSous->nGetNbElements(), 0);  // not laid out yet
  const STTaille taille{0, 100};
  ASSERT_TRUE(pSous->bAnalyse(0, &taille));
  EXPECT_EQ(vTextes(pSous), (std::vector<std::u16string>{u"cc", u"dd"}));
  EXPECT_EQ(pSous->nGetHauteurTotale(), 20);
  EXPECT_EQ(pSous->Release(), 0u);
}

// The description each word of a parser reports.
CDescPolice descMot(IParseur* p, int i) {
  IElementParseur* e = p->pGetElement(i);
  CDescPolice desc;
  e->pGetElementTexte()->GetDescPolice(&desc);
  e->Release();
  return desc;
}

TEST(CParseurJustification, WordsReportTheFontTheyWereLaidOutIn) {
  LOGFONTW lf{};
  // The height is negative, so it gives the em in pixels: 32 * 72 / 96 = 24 points.
  lf.lfHeight = -32;  // 24 points at 96 dpi
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  lf.lfCharSet = 0;
  const std::u16string sFace = u"Courier";
  // std::u16string::copy writes no terminator; the zero-initialised structure supplies it.
  sFace.copy(lf.lfFaceName, sFace.size());

  Parseur parseur;
  // The output keeps a pointer to lf, so lf must stay in scope while words are queried.
  parseur.sortie.pPolice = &lf;
  ASSERT_TRUE(parseur.bAnalyse());
  ASSERT_EQ(parseur.p->nGetNbElements(), 4);
  for (int i : {0, 3}) {
    const CDescPolice desc = descMot(parseur.p, i);
    EXPECT_EQ(std::u16string(desc.m_szNom), sFace) << i;
    EXPECT_EQ(desc.m_nTaille, 24) << i;
    EXPECT_EQ(desc.m_dwStyle, uint32_t(POLICE_GRAS | POLICE_ITALIQUE)) << i;
    EXPECT_EQ(desc.nGetJeuCaracteres(), 0) << i;
  }
  // the output is asked once, for the parser's own font
  EXPECT_EQ(parseur.sortie.nRequetesPolice, 1);
  EXPECT_EQ(parseur.sortie.nPoliceDemandee, 3);

  // a word past the end makes no query and no element
  Parseur vide(u"");
  ASSERT_TRUE(vide.bAnalyse());
  EXPECT_EQ(vide.p->pGetElement(0), nullptr);
  EXPECT_EQ(vide.sortie.nRequetesPolice, 0);
}

TEST(CParseurJustification, WordsOfAnOutputThatCannotTellItsFontsHaveAnEmptyFace) {
  // No font is set on the output this time. It is still asked once, and the word then reports an
  // empty description instead of failing.
  Parseur parseur;
  ASSERT_TRUE(parseur.bAnalyse());
  const CDescPolice desc = descMot(parseur.p, 1);
  EXPECT_EQ(desc.m_szNom[0], 0);
  EXPECT_EQ(desc.m_nTaille, 0);
  EXPECT_EQ(desc.m_dwStyle, 0u);
  EXPECT_EQ(parseur.sortie.nRequetesPolice, 1);
}

TEST(CTailleTexte, MeasuresWidthAlongXAndHeightAlongY) {
  CSortieEssai sortie;
  // The two scales differ so that a swap of axes shows up: 30 * 2 and 20 * 3 both give 60, while
  // swapped scales would give 90 and 40.
  sortie.dEchelleX = 2.0;
  sortie.dEchelleY = 3.0;
  CTailleTexte taille(&sortie, 7);
  STTaille t{0, 0};
  EXPECT_EQ(taille.dMesure(&t, u"abc"), &t);
  EXPECT_EQ(t.cx, 60);  // 30 mm along x
  EXPECT_EQ(t.cy, 60);  // 20 mm along y
  EXPECT_EQ(sortie.nDernierePolice, 7);
}
