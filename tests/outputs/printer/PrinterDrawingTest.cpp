// Lines, frames of rich-content boxes and barcodes of the printer output.
#include <string>
#include <vector>

#include "foundation/errors/STModuleDef.h"
#include "foundation/messages/MSG.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/printer/CSourceImageContenu.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "foundation/errors/CPrintException.h"
#include "tests/outputs/printer/PrinterFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

using kltest::PrinterTest;

// A printer output that records what its frame and rectangle operations are handed.
class CPrinterTrace : public CPrinter {
 public:
  using CPrinter::CPrinter;

  // One recorded call. Frames and rectangles share a list, told apart by bCadre, so that their
  // order can be checked as well as their values.
  struct STAppel {
    bool bCadre;
    int nMasque;
    COLORREF nCouleur;
    double dGauche, dHaut, dDroite, dBas, dStylo;
  };

  // Of the four words only the last is kept as the colour. It is the one for side 3, the left side
  // in the test below.
  void vEmetCadreHtml(IPrnElement*, int, const STQuatreMots& st, int, int, int nMasque, double dGauche, double dHaut,
                      double dDroite, double dBas, double dStylo) override {
    m_aAppels.push_back({true, nMasque, COLORREF(st.an[3]), dGauche, dHaut, dDroite, dBas, dStylo});
  }
  void vDessineRectangle(IPrnElement*, int, COLORREF nCouleur, int, int, int nMasque, double dGauche, double dHaut,
                         double dDroite, double dBas, double dStylo) override {
    m_aAppels.push_back({false, nMasque, nCouleur, dGauche, dHaut, dDroite, dBas, dStylo});
  }
  // Only the end points are kept; colour, style and pen width are dropped.
  void vDessineLigne(COLORREF, int, BOOL, double dX1, double dY1, double dX2, double dY2, double) override {
    m_aLignes.push_back({dX1, dY1, dX2, dY2});
  }

  std::vector<STAppel> m_aAppels;
  std::vector<std::vector<double>> m_aLignes;
};

// A border style whose answers the test sets side by side. The four colours differ, so a recorded
// colour tells which side it came from. By default no side has a width, and the background of -1
// means none.
struct CStyleBordure : CStyleBordureContenu {
  int anLargeurs[4] = {0, 0, 0, 0};
  COLORREF anCouleurs[4] = {1, 2, 3, 4};
  COLORREF nFond = COLORREF(-1);
  COLORREF nGetCouleurFond() const override { return nFond; }
  int nGetLargeurCote(int i) const override { return anLargeurs[i]; }
  COLORREF nGetCouleurCote(int i) const override { return anCouleurs[i]; }
};

TEST_F(PrinterTest, LinesAtTheCurrentPositionGoToTheLineOperation) {
  CPrinterTrace clSortie(u"trace", &m_clJob, 0);
  clSortie.dSetPositionX(25.4);
  clSortie.dSetPositionY(50.8);
  // The vertical line takes its x from the current position and its two y values from the call;
  // the horizontal one does the reverse.
  clSortie.vDessineLigneVerticale(0, 0, 1.0, 9.0, 1.0);
  clSortie.vDessineLigneHorizontale(0, 0, 2.0, 8.0, 1.0);
  ASSERT_EQ(clSortie.m_aLignes.size(), 2u);
  EXPECT_EQ(clSortie.m_aLignes[0], (std::vector<double>{25.4, 1.0, 25.4, 9.0}));
  EXPECT_EQ(clSortie.m_aLignes[1], (std::vector<double>{2.0, 50.8, 8.0, 50.8}));
}

TEST_F(PrinterTest, ABoxFrameTakesTheSidesWithAWidthAndTheMarginsOnce) {
  CPrinterTrace clSortie(u"trace", &m_clJob, 0);
  ASSERT_NE(clSortie.hGetDC(), nullptr);
  const int nMarge = clSortie.nGetMargeGauche();
  // Both margins must be equal, because the rectangle below uses one value for x and y.
  ASSERT_EQ(clSortie.nGetMargeHaut(), nMarge);
  CStyleBordure clStyle;
  clStyle.anLargeurs[3] = 2;  // left only
  // Device units with the margin included. Without it the box runs from 150, 300 to 450, 600, and
  // 150 units make 25.4 mm.
  const RECT rc{nMarge + 150, nMarge + 300, nMarge + 450, nMarge + 600};
  clSortie.vDessineCadreStyle(&clStyle, rc);
  ASSERT_EQ(clSortie.m_aAppels.size(), 1u);  // no background
  const auto& a = clSortie.m_aAppels[0];
  EXPECT_TRUE(a.bCadre);
  // Bit 1 stands for the left side, the only one with a width; all four sides give 15 further
  // down.
  EXPECT_EQ(a.nMasque, 1);
  EXPECT_EQ(a.nCouleur, 4u);
  // The left edge moves inwards by its width of 2 units, while the top and right edges, which have
  // no border, stay at 300 and 450 units.
  EXPECT_NEAR(a.dGauche, (150 + 2) * MM_PAR_UNITE, 1e-9);
  EXPECT_NEAR(a.dHaut, 25.4 * 2, 1e-9);
  EXPECT_NEAR(a.dDroite, 25.4 * 3, 1e-9);
  // The pen width is handed over in points, so the 2 units go through millimetres first.
  EXPECT_NEAR(a.dStylo, 2 * MM_PAR_UNITE / CPrinter::MM_PAR_POINT, 1e-9);

  // every side with a width, and a background first
  clSortie.m_aAppels.clear();
  clStyle.anLargeurs[0] = clStyle.anLargeurs[1] = clStyle.anLargeurs[2] = 1;
  clStyle.nFond = 0x00FF00;
  clSortie.vDessineCadreStyle(&clStyle, rc);
  ASSERT_EQ(clSortie.m_aAppels.size(), 2u);
  EXPECT_FALSE(clSortie.m_aAppels[0].bCadre);
  EXPECT_EQ(clSortie.m_aAppels[0].nCouleur, 0x00FF00u);
  EXPECT_EQ(clSortie.m_aAppels[1].nMasque, 15);
  // The top moves by 2 units although its own width is 1: the frame is handed over in one call
  // with one pen width.
  EXPECT_NEAR(clSortie.m_aAppels[1].dHaut, (300 + 2) * MM_PAR_UNITE, 1e-9);

  // a background part: its colour, no side, no pen
  struct CFond : CFondContenu {
    COLORREF nGetCouleur() const override { return 0x123456; }
  } clFond;
  clSortie.m_aAppels.clear();
  clSortie.vDessineFondStyle(&clFond, rc);
  ASSERT_EQ(clSortie.m_aAppels.size(), 1u);
  EXPECT_EQ(clSortie.m_aAppels[0].nMasque, 0);
  EXPECT_EQ(clSortie.m_aAppels[0].dStylo, 0.0);
  // The left edge is the full 150 units, not moved inwards, since there is no side to make room
  // for.
  EXPECT_NEAR(clSortie.m_aAppels[0].dGauche, 25.4, 1e-9);
}

TEST_F(PrinterTest, ABarcodeGetsItsDeviceRectangleAndIsCheckedByTheHost) {
  CParamCodeBarre clParam;
  clParam.vSetTypeCodeBarre(ICodeBarreHote::CB_EAN13);
  clParam.vSetValeurTexte(u"5901234123457");
  EXPECT_TRUE(m_pclSortie->bImprimeCodeBarre(&clParam, 25.4, 50.8, 76.2, 101.6));
  const int nMarge = m_pclSortie->nGetMargeGauche();
  const int32_t* pn = clParam.pGetRectangle();
  // The opposite way from the frames: millimetres become device units and the margin is added, so
  // 25.4 mm gives 150 plus the margin. The order is left, top, right, bottom.
  EXPECT_EQ(std::vector<int32_t>(pn, pn + 4), (std::vector<int32_t>{150 + nMarge, 300 + nMarge, 450 + nMarge, 600 + nMarge}));

  CParamCodeBarre clVide;
  EXPECT_FALSE(m_pclSortie->bImprimeCodeBarre(&clVide, 0, 0, 10, 10));
  // An empty barcode returns false without using up the single exception that the output may
  // raise.
  EXPECT_FALSE(m_pclSortie->bEchecCodeBarreSignale());
}

TEST_F(PrinterTest, ARefusedBarcodeRaisesOneExceptionPerOutput) {
  CParamCodeBarre clParam;
  clParam.vSetTypeCodeBarre(ICodeBarreHote::CB_EAN13);
  clParam.vSetValeurTexte(u"5901234123458");  // wrong check digit
  ICodeBarreHote* pclHote = m_clJob.pGetCodeBarre();
  ASSERT_NE(pclHote, nullptr);
  // The expected code and text are asked from the same host check that the output uses, so the
  // test doesn't depend on their wording.
  const int nCode = pclHote->nVerifie(ICodeBarreHote::CB_EAN13, u"5901234123458");
  // Copied before vLibere, because the pointer comes from the object being released.
  const std::string sErreur = kltest::sUtf8(pclHote->pszGetErreur());
  pclHote->vLibere();
  ASSERT_NE(nCode, 0);
  CTString clMessage;
  ASSERT_TRUE(MSG_bChargeTexteFormate(&gstModuleDef, 887, clMessage, u"5901234123458"));
  // Makes sure that the value really was put into the message; otherwise the comparison below
  // could pass without it.
  ASSERT_NE(kltest::sUtf8(clMessage.pszGetTexte()).find("5901234123458"), std::string::npos);

  try {
    m_pclSortie->bImprimeCodeBarre(&clParam, 0, 0, 40, 20);
    // Reached only when the call returns normally.
    FAIL() << "no exception";
  } catch (const CPrintException& e) {
    // Three lines are expected: the message with the refused value, the host's own text, then its
    // code in brackets.
    EXPECT_EQ(kltest::sUtf8(e.m_clTexte.pszGetTexte()),
              kltest::sUtf8(clMessage.pszGetTexte()) + "\r\n" + sErreur + "\r\n(" + std::to_string(nCode) + ")");
    EXPECT_EQ(e.m_nCode, 0);
    EXPECT_TRUE(e.m_bArret);
    EXPECT_TRUE(e.m_bSignale);
  }
  EXPECT_TRUE(m_pclSortie->bEchecCodeBarreSignale());
  // the second failure of the same output is silent; another output raises its own
  EXPECT_NO_THROW(EXPECT_FALSE(m_pclSortie->bImprimeCodeBarre(&clParam, 0, 0, 40, 20)));
  // A second output on the same job, which shows that the failure mark belongs to the output and
  // not to the job.
  CPrinter clAutre(u"other", &m_clJob, 0);
  EXPECT_THROW(clAutre.bImprimeCodeBarre(&clParam, 0, 0, 40, 20), CPrintException);
}

}  // namespace
