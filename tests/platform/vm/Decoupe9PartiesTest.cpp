// Cutting a picture into nine parts for a decoration: corners keep their size, edges and centre
// fill the room between them, stretched or repeated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vm/api/STDecoupe9Parties.h"

namespace {

std::string Texte(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

std::vector<std::string> Morceaux(const STDecoupe9Parties& st, int nL, int nH, const RECT& rc) {
  std::vector<std::string> tab;
  for (const STMorceau9Parties& m : DECOUPE_Calcule(st, nL, nH, rc)) tab.push_back(Texte(m.rcSource) + ">" + Texte(m.rc));
  return tab;
}

STDecoupe9Parties Decoupe(int g, int d, int h, int b) {
  STDecoupe9Parties st;
  st.nGauche = g;
  st.nDroite = d;
  st.nHaut = h;
  st.nBas = b;
  return st;
}

TEST(Decoupe9Parties, CornersKeepTheirSizeAndTheRestFillsTheRoom) {
  // a 30 x 20 picture with 10-pixel slices left and right, 5 top and bottom, at 2 units a pixel
  STDecoupe9Parties st = Decoupe(10, 10, 5, 5);
  st.dFacteurX = st.dFacteurY = 2.0;
  const std::vector<std::string> tabAttendu = {
      "0,0,10,5>0,0,20,10",    "10,0,20,5>20,0,80,10",    "20,0,30,5>80,0,100,10",
      "0,5,10,15>0,10,20,40",  "10,5,20,15>20,10,80,40",  "20,5,30,15>80,10,100,40",
      "0,15,10,20>0,40,20,50", "10,15,20,20>20,40,80,50", "20,15,30,20>80,40,100,50",
  };
  EXPECT_EQ(Morceaux(st, 30, 20, RECT{0, 0, 100, 50}), tabAttendu);
  // a part whose word is 0 is left out: here the centre
  st.anParties[4] = 0;
  std::vector<std::string> tabSansCentre = tabAttendu;
  tabSansCentre.erase(tabSansCentre.begin() + 4);
  EXPECT_EQ(Morceaux(st, 30, 20, RECT{0, 0, 100, 50}), tabSansCentre);
}

TEST(Decoupe9Parties, RepeatedEdgesKeepTheCornersScaleAndTheLastRepeatIsCut) {
  // top and bottom edges repeated across: 10 source pixels at 1 unit each into a room of 25
  STDecoupe9Parties st = Decoupe(10, 10, 5, 5);
  st.nModeHorizontal = STDecoupe9Parties::MODE_REPETE;
  for (int i : {0, 2, 3, 4, 5, 6, 8}) st.anParties[i] = 0;  // only the top and bottom edges
  const std::vector<std::string> tabAttendu = {
      "10,0,20,5>10,0,20,5",   "10,0,20,5>20,0,30,5",   "10,0,15,5>30,0,35,5",
      "10,15,20,20>10,45,20,50", "10,15,20,20>20,45,30,50", "10,15,15,20>30,45,35,50",
  };
  EXPECT_EQ(Morceaux(st, 30, 20, RECT{0, 0, 45, 50}), tabAttendu);
}

TEST(Decoupe9Parties, SlicesAndCornersThatDoNotFitShrinkAndEmptyInputsGiveNothing) {
  // a 30 x 20 picture cut left and right only
  const struct {
    const char* pszNom;
    STDecoupe9Parties st;
    RECT rc;
    std::vector<std::string> tab;
  } tabCas[] = {
      {"slices wider than the picture: 40 + 20 become 20 + 10, no centre column left", Decoupe(40, 20, 0, 0),
       RECT{0, 0, 60, 20}, {"0,0,20,20>0,0,20,20", "20,0,30,20>50,0,60,20"}},
      {"corners of 10 + 20 units in a destination of 20 shrink to 6 + 14", Decoupe(10, 20, 0, 0), RECT{0, 0, 20, 20},
       {"0,0,10,20>0,0,6,20", "10,0,30,20>6,0,20,20"}},
      {"a negative slice counts as none", Decoupe(-5, 0, 0, 0), RECT{0, 0, 60, 20}, {"0,0,30,20>0,0,60,20"}},
  };
  for (const auto& k : tabCas) EXPECT_EQ(Morceaux(k.st, 30, 20, k.rc), k.tab) << k.pszNom;
  EXPECT_TRUE(DECOUPE_Calcule(Decoupe(1, 1, 1, 1), 0, 10, RECT{0, 0, 10, 10}).empty());
  EXPECT_TRUE(DECOUPE_Calcule(Decoupe(1, 1, 1, 1), 10, 10, RECT{0, 0, 0, 10}).empty());
}

}  // namespace
