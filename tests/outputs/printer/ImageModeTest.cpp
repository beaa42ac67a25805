// The image display value of the language as a drawing mode and a zoom; frame backgrounds.
#include <gtest/gtest.h>

#include "outputs/base/PRNSortie.h"
#include "outputs/printer/PRNImprimante.h"

namespace {

// One row of the table: the display value and the natural-size flag go in, the drawing mode and
// the zoom are expected back. The mode comes through a pointer and the zoom is the return value,
// so both are checked for each row.
struct STCas {
  int nAffichage;
  BOOL bNaturelle;
  int nMode;
  int nZoom;
};

class ModeAffichageImage : public ::testing::TestWithParam<STCas> {};

TEST_P(ModeAffichageImage, FollowsTheTable) {
  const STCas& c = GetParam();
  // No row expects -7, so a call that leaves the mode unwritten fails.
  int nMode = -7;
  EXPECT_EQ(PRN_nModeAffichageImage(&nMode, c.nAffichage, c.bNaturelle), c.nZoom);
  EXPECT_EQ(nMode, c.nMode);
}

// The rows sit on the edges of the ranges: 2 and 998 still count as a zoom, while their neighbours
// 1 and 999 have modes of their own. The zoom follows the value only with the flag set: 500 gives
// 500 with it and 100 without.
INSTANTIATE_TEST_SUITE_P(Table, ModeAffichageImage,
                         ::testing::Values(STCas{1, 0, 4, 100}, STCas{1, 1, 4, 100}, STCas{-1, 1, 1, 100},
                                           STCas{-1, 0, 3, 100}, STCas{-5, 1, 1, 100}, STCas{-5, 0, 3, 100},
                                           STCas{0, 1, 5, 100}, STCas{999, 1, 6, 100}, STCas{1000, 0, 6, 100},
                                           STCas{2, 1, 3, 2}, STCas{500, 1, 3, 500}, STCas{500, 0, 3, 100},
                                           STCas{998, 1, 3, 998}));

TEST(FondCadre, ShadeFillStyleAndHatch) {
  struct STCas {
    int nNuance;
    COLORREF nCouleur;
    int nStyle;
    STFondCadre stAttendu;
  };
  // The starting values differ from what the function writes, so a field it leaves alone can be
  // told from one it sets.
  const STFondCadre stAvant{0x111111, 7, 9, 42};
  const STCas aCas[] = {
      {250, 0x0000FF, 2, {PRN_nNuanceCouleur(0x0000FF, 200), 1, 4, 42}},  // the shade is clamped to 200
      {0, 0x0000FF, 2, stAvant},                                           // shade 0 writes nothing
      {50, COLORREF(-1), 2, stAvant},                                      // no colour writes nothing
      {100, 0x00FF00, 1, {0x00FF00, 0, 9, 42}},                            // fill style 1 is unfilled
      {100, 0x00FF00, 7, {0x00FF00, 1, 0, 42}},
      {100, 0x00FF00, 8, {0x00FF00, 1, 9, 42}},                            // style 8 keeps the hatch
  };
  for (const STCas& c : aCas) {
    // Each row starts from a fresh copy, so nothing carries over from the row before.
    STFondCadre st = stAvant;
    PRN_vAppliqueFondCadre(&st, c.nNuance, c.nCouleur, c.nStyle);
    EXPECT_EQ(st.nCouleur, c.stAttendu.nCouleur) << c.nNuance << " " << c.nStyle;
    EXPECT_EQ(st.bRempli, c.stAttendu.bRempli) << c.nNuance << " " << c.nStyle;
    EXPECT_EQ(st.nHachure, c.stAttendu.nHachure) << c.nNuance << " " << c.nStyle;
    // The last word belongs to none of the cases and must keep its 42.
    EXPECT_EQ(st.nMot, 42);
  }
}

}  // namespace
