/*
 * Exercises the three kinds of text utility (RTF, HTML and justification) against a recording
 * output and an in-memory content. Utilities from the factory have no parser-creation step that
 * succeeds here, so they show the zero results, while the small subclasses below supply that step
 * and show real layouts. A measure has the step build a parser, which stays with the utility and
 * can answer a later measure or a drawing, so the order of calls within a test matters. Utilities
 * are reference counted, and each test gives back the reference it holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "outputs/justification/CUtilParseur.h"
#include "tests/outputs/justification/SortieEssai.h"
#include "tests/support/HostFixture.h"

namespace {
constexpr double dMm70Pixels = 18.52;  // 70 px at 96 dpi

// A justification utility with a parser-creation step: a justification parser over the content,
// laid out for the asked size, kept with the caller's word. Counts how often it is asked.
class CUtilJustificationEssai : public CUtilJustificationInterne {
 public:
  // Zero after a call shows that it gave up before asking for a parser; one after two calls shows
  // that the second reused the first one's parser.
  int nCreations = 0;
  // First and last character of each request; the last is inclusive, and -1 runs to the end of the
  // text.
  std::vector<std::pair<int, int>> aPlages;

 protected:
  BOOL __bCreeParseur(const STDemandeParseur& d) override {
    // Counted and recorded before anything can fail, so refused requests show up too.
    ++nCreations;
    aPlages.emplace_back(d.nPremier, d.nDernier);
    IParseur* p = pCreeParseur(d.pSortie, d.pszTexteA, d.pszTexteW, d.nPolice, d.nCadrage, d.nPremier, d.nDernier,
                               d.dLargeurMm, d.dHauteurMm);
    if (p == nullptr || !p->bAnalyse(d.nParam, d.pTaille)) {
      // The condition above is also met when no parser was made, hence the second null test. A
      // parser that failed its analysis is still held here and must be given back; one that
      // succeeded goes to vInstalleParseur instead.
      if (p != nullptr) p->Release();
      return FALSE;
    }
    vInstalleParseur(p, d.nParam);
    return TRUE;
  }
};

// An HTML utility whose creation step lays the HTML wide text out as justified text.
class CUtilHTMLEssai : public CUtilHTMLInterne {
 protected:
  // Ignores the requested range and the content's HTML: the layout is five characters on one
  // 70-pixel line whatever is asked. The parser is installed here and goes on serving after the
  // local utility that made it is destroyed.
  BOOL __bCreeParseur(const STDemandeParseur& d) override {
    CUtilJustificationInterne justification;
    IParseur* p = justification.pCreeParseur(d.pSortie, "aa bb", nullptr, 0, 4, 0, -1, dMm70Pixels, 50.0);
    p->bAnalyse(d.nParam, d.pTaille);
    vInstalleParseur(p, d.nParam);
    return TRUE;
  }
};

// A utility with the one reference its creator holds.
template <class T>
T* pNouveau() {
  T* p = new T();
  // Pairs with the Release that ends each test.
  p->AddRef();
  return p;
}

// Keeps the texts it is handed, in drawing order. Its pass count of 2 differs from the 1 that the
// output gives for the job, so a recorded drawing tells which of the two was used.
class Dessin : public IObjetDessinParseur {
 public:
  int nGetTypeObjet() override { return nType; }
  void vRecoitElementTexte(IElementParseurTexte* p, const RECT*) override { asRecus.push_back(p->pGetTexte()); }
  int nGetPassesAssociees() override { return 2; }
  int nType = 0;
  std::vector<std::u16string> asRecus;
};

// The two margins differ so that a mix-up between the horizontal and vertical axes would change
// the results.
class Marges : public IMargesElement {
 public:
  double dGetMillieme1() override { return 2.0; }
  double dGetMillieme2() override { return 3.0; }
};

class CUtilParseurTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    // At 10 pixels a character, "aa bb" takes 50 of the 70 pixels and "aa bb cc" would take 80, so
    // the text breaks into "aa bb" and "cc dd", each 20 high. The 5, 11, 20 and 40 expected below
    // come from this.
    contenu.pszTexte = u"aa bb cc dd";
    contenu.dLargeur = dMm70Pixels;
    contenu.dHauteur = 50.0;
  }
  CSortieEssai sortie;
  CContenuEssai contenu;
};

}  // namespace

// The casts tell the kinds apart. A new utility already counts one reference, so a single Release
// brings it to zero, and a kind outside 0 to 2 gives null.
TEST_F(CUtilParseurTest, FactoryMakesTheThreeKindsAndNothingElse) {
  CUtilParseur* aUtil[3] = {UTILPARSEUR_pCreeUtilitaire(0, 0, 0), UTILPARSEUR_pCreeUtilitaire(1, 0, 0),
                            UTILPARSEUR_pCreeUtilitaire(2, 0, 0)};
  EXPECT_NE(dynamic_cast<CUtilRTFInterne*>(aUtil[0]), nullptr);
  EXPECT_NE(dynamic_cast<CUtilHTMLInterne*>(aUtil[1]), nullptr);
  EXPECT_NE(dynamic_cast<CUtilJustificationInterne*>(aUtil[2]), nullptr);
  for (CUtilParseur* p : aUtil) {
    EXPECT_EQ(p->bRenvoieVrai6(), 1);
    EXPECT_EQ(p->nGetCompte(), 1u);
    EXPECT_EQ(p->Release(), 0u);
  }
  EXPECT_EQ(UTILPARSEUR_pCreeUtilitaire(3, 0, 0), nullptr);
  EXPECT_EQ(UTILPARSEUR_pCreeUtilitaire(-1, 0, 0), nullptr);
}

TEST_F(CUtilParseurTest, EachKindReadsItsOwnText) {
  CUtilParseur* pRtf = UTILPARSEUR_pCreeUtilitaire(0, 0, 0);
  CUtilParseur* pHtml = UTILPARSEUR_pCreeUtilitaire(1, 0, 0);
  CUtilParseur* pJust = UTILPARSEUR_pCreeUtilitaire(2, 0, 0);
  CContenuEssai c;
  EXPECT_TRUE(pRtf->bEstVide(&c) && pHtml->bEstVide(&c) && pJust->bEstVide(&c));
  c.pszRtf = "{\\rtf1 x}";
  EXPECT_FALSE(pRtf->bEstVide(&c));
  EXPECT_TRUE(pHtml->bEstVide(&c));
  // An empty 8-bit string counts as no content, just like a null one.
  c.pszHtmlA = "";
  c.pszHtmlW = u"<b>x</b>";  // the HTML kind looks at the 8-bit text only
  EXPECT_TRUE(pHtml->bEstVide(&c));
  c.pszHtmlA = "<b>x</b>";
  EXPECT_FALSE(pHtml->bEstVide(&c));
  EXPECT_TRUE(pJust->bEstVide(&c));
  c.pszTexte = u"x";
  EXPECT_FALSE(pJust->bEstVide(&c));
  pRtf->Release();
  pHtml->Release();
  pJust->Release();
}

TEST_F(CUtilParseurTest, WithoutAParserEveryMeasureIsZeroAndNothingIsDrawn) {
  for (int nGenre = 0; nGenre < 3; ++nGenre) {
    SCOPED_TRACE(nGenre);
    CUtilParseur* p = UTILPARSEUR_pCreeUtilitaire(nGenre, 0, 0);
    contenu.pszHtmlA = "<p>aa</p>";
    contenu.pszRtf = "{\\rtf1 aa}";
    const RECT rect{0, 0, 70, 100};
    // Starts at 99, as the size below starts at 5 by 5, so that the zeros expected afterwards must
    // have been written by the call.
    int nFin = 99;
    EXPECT_EQ(p->nMesure(&sortie, &rect, &contenu, 1, 0, -1), 0);
    EXPECT_EQ(p->nMesureCoupure(&sortie, &contenu, 1, 0, &rect, 0, &nFin, -1), 0);
    EXPECT_EQ(nFin, 0);
    EXPECT_EQ(p->nMesureEx(&sortie, 70, &contenu, 0, -1), 0);
    STTaille taille{5, 5};
    EXPECT_EQ(p->bMesureContenu(&sortie, &contenu, 1, 0, -1, &taille), 0);
    EXPECT_EQ(taille.cx, 0);
    EXPECT_EQ(taille.cy, 0);
    Dessin dessin;
    const STRectMm rectMm{0, 0, 50, 50};
    EXPECT_EQ(p->bDessine(&sortie, &dessin, 1, &rectMm, 0, -1), 0);
    EXPECT_EQ(p->bDessineEx(&sortie, &dessin, nullptr, &contenu, &rectMm, 0, -1), 0);
    EXPECT_TRUE(sortie.aDessins.empty());
    EXPECT_EQ(sortie.nModeSurface, 0);
    p->Release();
  }
}

TEST_F(CUtilParseurTest, BreakAndHeightWithAPreparedParser) {
  struct Cas {
    const char* sNom;
    int32_t nHauteur;
    bool bFin;
    int nFinAttendue;
    int nResultat;
  };
  // Both lines need 40. At 39 the second line would end one unit too low, so the break falls after
  // the 5 characters of "aa bb"; at 19 even the first line is too tall. A null end pointer lifts
  // the height limit.
  const Cas aCas[] = {
      {"everything fits", 100, true, 11, 40},
      {"the first line fits: its height alone", 39, true, 5, 20},
      {"no line fits", 19, true, 0, 0},
      {"no end wanted: the height of the whole range", 39, false, 0, 40},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.sNom);
    auto* p = pNouveau<CUtilJustificationEssai>();
    // The width is right minus left, 80 - 10 = 70, so the offset must not alter the line breaks.
    const RECT rect{10, 0, 80, c.nHauteur};
    int nFin = 99;
    EXPECT_EQ(p->nMesureCoupure(&sortie, &contenu, 1, 0, &rect, 0, c.bFin ? &nFin : nullptr, -1), c.nResultat);
    if (c.bFin) {
      EXPECT_EQ(nFin, c.nFinAttendue);
    }
    p->Release();
  }
  // the part that fits is laid out again for its own range
  auto* p = pNouveau<CUtilJustificationEssai>();
  const RECT rect{0, 0, 70, 39};
  int nFin = 0;
  p->nMesureCoupure(&sortie, &contenu, 1, 0, &rect, 0, &nFin, -1);
  // The break position 5 is exclusive while a range's last character is inclusive, so the second
  // request ends at 4.
  EXPECT_EQ(p->aPlages, (std::vector<std::pair<int, int>>{{0, -1}, {0, 4}}));
  p->Release();
}

TEST_F(CUtilParseurTest, EmptyContentOrEmptyRangeBreaksAtZero) {
  auto* p = pNouveau<CUtilJustificationEssai>();
  const RECT rect{0, 0, 70, 100};
  int nFin = 99;
  CContenuEssai vide;
  EXPECT_EQ(p->nMesureCoupure(&sortie, &vide, 1, 0, &rect, 0, &nFin, -1), 0);
  EXPECT_EQ(nFin, 0);
  nFin = 99;
  EXPECT_EQ(p->nMesureCoupure(&sortie, &contenu, 1, 0, &rect, 5, &nFin, 2), 0);  // first after last
  EXPECT_EQ(nFin, 0);
  // Both calls return before the creation step, yet still write the end position.
  EXPECT_EQ(p->nCreations, 0);
  p->Release();
}

TEST_F(CUtilParseurTest, MeasuresWithAPreparedParser) {
  auto* p = pNouveau<CUtilJustificationEssai>();
  const RECT rect{0, 0, 70, 39};
  // nMesure answers with a character position and nMesureEx with a height: 5 characters fit in 39,
  // and the line they form is 20 high.
  EXPECT_EQ(p->nMesure(&sortie, &rect, &contenu, 1, 0, -1), 5);
  EXPECT_EQ(p->nMesureEx(&sortie, 70, &contenu, 0, -1), 20);  // the held parser answers
  EXPECT_EQ(p->nCreations, 1);
  p->Release();

  auto* pDecale = pNouveau<CUtilJustificationEssai>();
  // The result counts from the start of the whole text, not of the range: 6 skipped characters
  // plus the 5 of "cc dd".
  EXPECT_EQ(pDecale->nMesure(&sortie, &rect, &contenu, 1, 6, -1), 6 + 5);  // "cc dd" from 6
  pDecale->Release();
}

TEST_F(CUtilParseurTest, HtmlParsersServeOnlyWithTheCallersWord) {
  auto* p = pNouveau<CUtilHTMLEssai>();
  contenu.pszHtmlA = "<p>aa bb</p>";
  const RECT rect{0, 0, 70, 100};
  // The creation step succeeds here, so the zero comes from the word 0 passed as fourth argument;
  // with 7 the same layout gives 5.
  EXPECT_EQ(p->nMesure(&sortie, &rect, &contenu, 0, 0, -1), 0);
  EXPECT_EQ(p->nMesure(&sortie, &rect, &contenu, 0, 0, -1), 0);  // held, still without the word
  p->Release();
  auto* pAvecMot = pNouveau<CUtilHTMLEssai>();
  EXPECT_EQ(pAvecMot->nMesure(&sortie, &rect, &contenu, 7, 0, -1), 5);
  pAvecMot->Release();
}

TEST_F(CUtilParseurTest, DrawsElementsInsideTheDeviceRectangle) {
  sortie.nMargeGauche = 5;
  sortie.nMargeHaut = 7;
  auto* p = pNouveau<CUtilJustificationEssai>();
  // prepare the parser on the content, then draw it in 10..80 x 20..59 mm (identity units)
  const RECT rectMesure{0, 0, 70, 100};
  // Measured at a height of 100 the whole text fits, so the smaller count drawn below is due to
  // the drawing rectangle alone.
  ASSERT_EQ(p->nMesure(&sortie, &rectMesure, &contenu, 1, 0, -1), 11);
  Dessin dessin;
  const STRectMm rect{10.0, 20.0, 80.0, 59.0};  // device 15..85 x 27..66: 39 high, one line
  EXPECT_EQ(p->bDessine(&sortie, &dessin, 1, &rect, 0, -1), 5);
  ASSERT_EQ(sortie.aDessins.size(), 2u);  // the second line passes the bottom
  EXPECT_EQ(sortie.aDessins[0].sTexte, u"aa");
  EXPECT_TRUE((sortie.aDessins[0].rect == RECT{15, 27, 15 + 20 + 1, 47}));  // widened by one unit
  // Justification pushes "bb" to the right edge: 70 - 20 = 50 from the left, 15 + 50 = 65 on the
  // device, and a right edge of 65 + 20 + 1 = 86.
  EXPECT_TRUE((sortie.aDessins[1].rect == RECT{65, 27, 86, 47}));
  EXPECT_EQ(sortie.aDessins[1].nPasses, 1);
  EXPECT_EQ(dessin.asRecus, (std::vector<std::u16string>{u"aa", u"bb"}));
  EXPECT_EQ(sortie.nVerrous, 4);  // each element under the job's lock
  EXPECT_FALSE(sortie.bDansVerrou);
  // Activating adds one and deactivating takes one away, so zero means that no HTML mode is left
  // on.
  EXPECT_EQ(sortie.nModeHtml, 0);
  EXPECT_EQ(sortie.nModeSurface, 1);

  // a printer output doubles the right edge past the left; a type 19 object gives the passes
  sortie.aDessins.clear();
  sortie.nType = 1;
  dessin.nType = 19;
  p->bDessine(&sortie, &dessin, 1, &rect, 0, -1);
  ASSERT_EQ(sortie.aDessins.size(), 2u);
  // The plain right edge is 15 + 20 = 35; doubling the width of 20 from the left edge gives 55,
  // without the extra unit seen above.
  EXPECT_EQ(sortie.aDessins[0].rect.right, 2 * 35 - 15);
  EXPECT_EQ(sortie.aDessins[0].nPasses, 2);

  const STRectMm plat{10.0, 20.0, 80.0, 20.0};
  EXPECT_EQ(p->bDessine(&sortie, &dessin, 1, &plat, 0, -1), 0);  // no height
  p->Release();
}

TEST_F(CUtilParseurTest, DrawingInAnElementShrinksByItsMarginsAndSetsTheBox) {
  auto* p = pNouveau<CUtilJustificationEssai>();
  Dessin dessin;
  Marges marges;
  const STRectMm rect{0.0, 0.0, dMm70Pixels + 4.0, 46.0};
  // Equal bounds count as an empty range here: nothing is drawn and no parser is asked for.
  EXPECT_EQ(p->bDessineEx(&sortie, &dessin, &marges, &contenu, &rect, 3, 3), 0);  // first = last
  EXPECT_EQ(p->nCreations, 0);
  EXPECT_EQ(p->bDessineEx(&sortie, &dessin, &marges, &contenu, &rect, 0, -1), 11);
  // Each margin is taken off twice, once per side: 22.52 - 2 * 2 = 18.52 wide and 46 - 2 * 3 = 40
  // high. That is exactly two lines, so all four words are drawn.
  EXPECT_DOUBLE_EQ(contenu.dLargeur, dMm70Pixels);
  EXPECT_DOUBLE_EQ(contenu.dHauteur, 40.0);
  ASSERT_EQ(sortie.aDessins.size(), 4u);
  EXPECT_EQ(sortie.aDessins[0].rect.left, 2);  // inside the horizontal margin
  EXPECT_EQ(sortie.aDessins[0].rect.top, 3);
  p->Release();
}
