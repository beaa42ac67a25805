// The image display value of the language as a drawing mode and a zoom.
#include <gtest/gtest.h>

#include "outputs/printer/PRN.h"

namespace {

struct STCas {
  int nAffichage;
  BOOL bNaturelle;
  int nMode;
  int nZoom;
};

class ModeAffichageImage : public ::testing::TestWithParam<STCas> {};

TEST_P(ModeAffichageImage, FollowsTheTable) {
  const STCas& c = GetParam();
  int nMode = -7;
  EXPECT_EQ(PRN_nModeAffichageImage(&nMode, c.nAffichage, c.bNaturelle), c.nZoom);
  EXPECT_EQ(nMode, c.nMode);
}

INSTANTIATE_TEST_SUITE_P(Table, ModeAffichageImage,
                         ::testing::Values(STCas{1, 0, 4, 100}, STCas{1, 1, 4, 100}, STCas{-1, 1, 1, 100},
                                           STCas{-1, 0, 3, 100}, STCas{-5, 1, 1, 100}, STCas{-5, 0, 3, 100},
                                           STCas{0, 1, 5, 100}, STCas{999, 1, 6, 100}, STCas{1000, 0, 6, 100},
                                           STCas{2, 1, 3, 2}, STCas{500, 1, 3, 500}, STCas{500, 0, 3, 100},
                                           STCas{998, 1, 3, 998}));

}  // namespace
