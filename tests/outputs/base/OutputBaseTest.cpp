/*
 * Checks what COutput does by itself, without a real device. Shades and control sequences are
 * compared with literal values. The other tests build a neutral output over a CJobTest, then look
 * at the answers, at the call that reaches an overridden method, or at the job's page count.
 */
#include <gtest/gtest.h>

#include "outputs/base/PRNSortie.h"
#include "tests/outputs/OutputTestDoubles.h"

namespace {

using kltest::CJobTest;
using kltest::CSortieNeutre;

// Below 100 each channel moves towards white, above it towards black, with fractions dropped.
// Black at 50 gives 255 * 50 / 100 = 127, or 0x7F. Percentages outside 0 to 200 act like the
// nearest bound.
TEST(OutputBaseTest, ShadesOfAColour) {
  struct {
    COLORREF c;
    int p;
    COLORREF attendu;
  } cas[] = {
      {0x000000, 50, 0x7F7F7F},  {0x0000FF, 50, 0x7F7FFF}, {0x0000FF, 150, 0x00007F}, {0x000000, 150, 0x000000},
      {0xFFFFFF, 100, 0xFFFFFF}, {0xFFFFFF, 150, 0x7F7F7F}, {0x000000, -5, 0xFFFFFF},  {0x0000FF, 250, 0x000000},
      {0x0000FF, 100, 0x0000FF}, {0x804020, 0, 0xFFFFFF},
  };
  for (const auto& c : cas) EXPECT_EQ(PRN_nNuanceCouleur(c.c, c.p), c.attendu) << std::hex << c.c << " " << std::dec << c.p;
}

TEST(OutputBaseTest, ControlSequences) {
  CTString cl;
  // The literal is split after \x02 because F, 1 and 2 are hexadecimal digits and would otherwise
  // join the escape.
  EXPECT_EQ(std::u16string(COutput::pFormateSequencePolice(cl, 12)), std::u16string(u"\x1bZV\x02" u"F12\x1b"));
  EXPECT_EQ(std::u16string(COutput::pFormateSequencePositionH(cl, 1.5)), std::u16string(u"\x1bZV\x03" u"H1.500000\x1b"));
  EXPECT_EQ(std::u16string(COutput::pFormateSequencePositionV(cl, 2.0)), std::u16string(u"\x1bZV\x04" u"V2.000000\x1b"));
}

TEST(OutputBaseTest, NamesAndTypes) {
  CJobTest clJob;
  EXPECT_TRUE(CSortieNeutre(u"CALCUL_OUTPUT", &clJob).bEstCalcul());
  EXPECT_FALSE(CSortieNeutre(u"calcul_output", &clJob).bEstCalcul());
  EXPECT_FALSE(CSortieNeutre(u"", &clJob).bEstCalcul());
  // The printer type is not enough: this name is excluded even with SORTIE_PRINTER.
  EXPECT_FALSE(CSortieNeutre(u"DEF_GENERIQUE_ZV7", &clJob, SORTIE_PRINTER).bEstImprimanteReelle());
  EXPECT_TRUE(CSortieNeutre(u"Laser", &clJob, SORTIE_PRINTER).bEstImprimanteReelle());
  EXPECT_FALSE(CSortieNeutre(u"Laser", &clJob, SORTIE_PDF).bEstImprimanteReelle());
}

// Keeps the arguments the base passes on for a rectangle.
class CSortieCadres : public CSortieNeutre {
 public:
  using CSortieNeutre::CSortieNeutre;
  void vEmetCadreHtml(IPrnElement*, int nNuance, const STQuatreMots& st, int, int, int nBordure, double dGauche, double,
                      double, double, double) override {
    m_st = st;
    m_nNuance = nNuance;
    m_nBordure = nBordure;
    m_dGauche = dGauche;
  }
  STQuatreMots m_st{};
  int m_nNuance = 0, m_nBordure = 0;
  double m_dGauche = 0.0;
};

TEST(OutputBaseTest, RectangleIsAFramedBoxOfOneColourAndPageEndMarksTheJob) {
  CJobTest clJob;
  CSortieCadres cl(u"x", &clJob);
  cl.vDessineRectangle(nullptr, 80, 0x123456, 0, 0, 15, 1.0, 2.0, 3.0, 4.0, 0.5);
  for (int32_t n : cl.m_st.an) EXPECT_EQ(n, 0x123456);
  EXPECT_EQ(cl.m_nNuance, 80);
  EXPECT_EQ(cl.m_nBordure, 15);
  EXPECT_EQ(cl.m_dGauche, 1.0);
  EXPECT_TRUE(cl.bFinPage());
  EXPECT_EQ(clJob.m_nPagesTerminees, 1);
  // Starting at 5 shows that both results are really written.
  int n1 = 5, n2 = 5;
  cl.vReserve133(0, 0, &n1, 0, &n2);
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(n2, -1);
}

}  // namespace
