// Field elements on the printer output: background inside the borders, rounded frames, the
// hand-off of the field's background and text, and HTML converted to RTF.
#include <string>
#include <vector>

#include "outputs/styles/CParamCodeBarre.h"
#include "platform/vm/lib/htmlrtf/CConvertisseurHtmlRtf.h"
#include "outputs/elements/CContenuHTML.h"
#include "outputs/elements/CPrnElementBase.h"
#include "tests/outputs/printer/PrinterFixture.h"

namespace {

using kltest::PrinterTest;

// A field whose answers come from public members, so that each test switches on only the borders,
// radii, text or barcode it needs. Its rectangle is fixed, 20 to 60 mm across and 10 to 30 mm
// down, and the expected positions are worked out from it.
class CChamp : public CPrnElementBase {
 public:
  CChamp() {
    dHaut = 10.0;
    dBas = 30.0;
    dGauche = 20.0;
    dDroite = 60.0;
    // The tests keep the field on the stack, so it must not be deleted through its reference
    // count. This reference is not given back in the class.
    AddRef();
  }
  BOOL bEstChamp() override { return 1; }
  BOOL bFondTransparent() override { return m_bTransparent; }
  uint32_t nGetCouleurFond() override { return 0x00ABCDEF; }
  BOOL bBordure1Visible() override { return (m_nBordures & 1) != 0; }
  BOOL bBordure2Visible() override { return (m_nBordures & 2) != 0; }
  BOOL bBordure3Visible() override { return (m_nBordures & 4) != 0; }
  BOOL bBordure4Visible() override { return (m_nBordures & 8) != 0; }
  double dGetEpaisseurBordure() override { return m_dEpaisseur; }
  uint32_t nGetCouleurTraitBordure() override { return 0x000011; }
  int nGetStyleTraitBordure() override { return 3; }
  double dGetRayonCoinX() override { return m_dRayonX; }
  double dGetRayonCoinY() override { return m_dRayonY; }
  const WCHAR* pszGetTexte() override { return m_sTexte.c_str(); }
  // A null text is stored as an empty one, since a string can't be assigned from a null pointer.
  void SetTexte(const WCHAR* psz) override { m_sTexte = psz ? psz : u""; }
  void SetHauteurVariable(BOOL b) override { m_bHauteurVariable = b; }
  CParamCodeBarre* pclGetParamCodeBarre() override { return m_pclCodeBarre; }
  CXYString<WCHAR>* pGetTexteFormate() override { return &m_clFormate; }
  CContenuHTML* pclGetContenuHTML() override { return m_pclHtml; }

  BOOL m_bTransparent = 0;
  // One bit for each border: 1, 2, 4 and 8 for borders 1 to 4. All are hidden at first.
  int m_nBordures = 0;
  double m_dEpaisseur = 0.0, m_dRayonX = 0.0, m_dRayonY = 0.0;
  std::u16string m_sTexte;
  BOOL m_bHauteurVariable = 0;
  // Borrowed, like m_pclHtml: it points to an object of the test, and the field never releases it.
  CParamCodeBarre* m_pclCodeBarre = nullptr;
  CXYString<WCHAR> m_clFormate;
  CContenuHTML* m_pclHtml = nullptr;
};

// Records the rectangle operations and the field hand-offs of the printer output.
class CPrinterTrace : public CPrinter {
 public:
  using CPrinter::CPrinter;
  // One shape serves all the operations, and those without a rectangle leave the unused numbers at
  // 0.
  struct STAppel {
    std::string sOperation;
    int nNuance;
    COLORREF nCouleur;
    double dGauche, dHaut, dDroite, dBas, dStylo;
  };
  void vDessineRectangle(IPrnElement*, int nNuance, COLORREF nCouleur, int, int, int, double dGauche, double dHaut,
                         double dDroite, double dBas, double dStylo) override {
    m_a.push_back({"rectangle", nNuance, nCouleur, dGauche, dHaut, dDroite, dBas, dStylo});
  }
  // The two radii are not recorded, so the tests see that a rounded operation was chosen but not
  // how round it is.
  void vEmetRectangleHtml(IPrnElement*, int nNuance, COLORREF nCouleur, int, int, double dGauche, double dHaut,
                          double dDroite, double dBas, double, double, double dStylo) override {
    m_a.push_back({"rounded", nNuance, nCouleur, dGauche, dHaut, dDroite, dBas, dStylo});
  }
  // The shade slot holds the first field word here.
  void vImprimeFondChamp(CCmd*, IPrnElement*, int nDebut) override { m_a.push_back({"field", nDebut, 0, 0, 0, 0, 0, 0}); }
  void vImprimeImage(CImageExt*, int, const WCHAR*, const WCHAR*, double, double) override {
    m_a.push_back({"image", 0, 0, 0, 0, 0, 0, 0});
  }
  // The names alone, in call order. Comparing them first also proves that the entries read
  // afterwards exist.
  std::vector<std::string> aOperations() const {
    std::vector<std::string> a;
    for (const auto& x : m_a) a.push_back(x.sOperation);
    return a;
  }
  std::vector<STAppel> m_a;
};

class PrinterFieldTest : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    // The HTML test needs this converter; it is registered before any output is asked to convert.
    klvm::EnregistreConvertisseurHtmlRtf(m_clPrincipal, kltest::MemoireHote());
    // A second output beside the fixture's own m_pclSortie, on the same job.
    m_pclTrace = std::make_unique<CPrinterTrace>(u"trace", &m_clJob, 0);
    ASSERT_NE(m_pclTrace->hGetDC(), nullptr);
  }
  void TearDown() override {
    // The output was built on the fixture's job, so it goes before the base class takes its own
    // things down.
    m_pclTrace.reset();
    PrinterTest::TearDown();
  }
  std::unique_ptr<CPrinterTrace> m_pclTrace;
};

using Operations = std::vector<std::string>;

TEST_F(PrinterFieldTest, TheBackgroundStaysInsideTheVisibleBorders) {
  CChamp clChamp;
  clChamp.m_dEpaisseur = 0.5;
  clChamp.m_nBordures = 1 | 4;  // top and left
  // The field has no text yet, so the 3 handed in here is not passed on.
  m_pclTrace->vImprimeChamp(nullptr, 0, &clChamp, 3, 0, nullptr);
  ASSERT_EQ(m_pclTrace->aOperations(), Operations{"rectangle"});  // no text, no frame: square borders draw nothing
  const auto& a = m_pclTrace->m_a[0];
  EXPECT_EQ(a.nNuance, 100);
  EXPECT_EQ(a.nCouleur, 0x00ABCDEFu);
  // The background gives way only where a border is visible: the top goes from 10 to 10.5 and the
  // left from 20 to 20.5, while the bottom and right keep 30 and 60.
  EXPECT_DOUBLE_EQ(a.dHaut, 10.5);
  EXPECT_DOUBLE_EQ(a.dGauche, 20.5);
  EXPECT_DOUBLE_EQ(a.dBas, 30.0);
  EXPECT_DOUBLE_EQ(a.dDroite, 60.0);

  m_pclTrace->m_a.clear();
  // A transparent field loses its rectangle, and the text set next is what brings the hand-off.
  clChamp.m_bTransparent = 1;
  clChamp.m_sTexte = u"text";
  m_pclTrace->vImprimeChamp(nullptr, 0, &clChamp, 3, 0, nullptr);
  ASSERT_EQ(m_pclTrace->aOperations(), Operations{"field"});
  EXPECT_EQ(m_pclTrace->m_a[0].nNuance, 3);  // the first field word goes on
}

TEST_F(PrinterFieldTest, RoundedFieldsGetARoundedBackgroundAndFrame) {
  CChamp clChamp;
  clChamp.m_dEpaisseur = 0.7;
  // The x radius stays 0, so one radius is enough to make the field rounded. No border bit is set
  // either, yet the frame is drawn.
  clChamp.m_dRayonY = 2.0;
  m_pclTrace->vImprimeChamp(nullptr, 0, &clChamp, 0, 0, nullptr);
  ASSERT_EQ(m_pclTrace->aOperations(), (Operations{"rounded", "rounded"}));
  EXPECT_EQ(m_pclTrace->m_a[0].nNuance, 100);
  EXPECT_DOUBLE_EQ(m_pclTrace->m_a[0].dHaut, 10.0);  // not moved by the borders
  // The second call is the frame: shade 0 and the colour of the border line instead of the
  // background colour.
  EXPECT_EQ(m_pclTrace->m_a[1].nNuance, 0);
  EXPECT_EQ(m_pclTrace->m_a[1].nCouleur, 0x000011u);
  // The thickness is in millimetres and the pen in points.
  EXPECT_DOUBLE_EQ(m_pclTrace->m_a[1].dStylo, 0.7 / CPrinter::MM_PAR_POINT);
  // no page surface, nothing at all
  CPrinterTrace clSansSurface(u"x", &m_clJob, 1);
  clSansSurface.vImprimeChamp(nullptr, 0, &clChamp, 0, 0, nullptr);
  EXPECT_TRUE(clSansSurface.m_a.empty());
}

TEST_F(PrinterFieldTest, ABarcodeFieldGetsItsBarcodeAndNoTextBackground) {
  CChamp clChamp;
  clChamp.m_bTransparent = 1;
  clChamp.m_sTexte = u"5901234123457";
  CParamCodeBarre clParam;
  clParam.vSetTypeCodeBarre(ICodeBarreHote::CB_EAN13);
  clParam.vSetValeurTexte(u"5901234123457");
  clChamp.m_pclCodeBarre = &clParam;
  m_pclTrace->vImprimeChamp(nullptr, 0, &clChamp, 0, 0, nullptr);
  // The text alone would have given a "field" entry, so the empty list shows that the barcode
  // replaces it. The barcode itself leaves its trace in the rectangle of the parameter object.
  EXPECT_TRUE(m_pclTrace->m_a.empty());
  const int nMarge = m_pclTrace->nGetMargeGauche();
  // The first argument picks the axis, 1 for x and 0 for y. Index 0 is the left edge at 20 mm and
  // index 3 the bottom at 30 mm.
  EXPECT_EQ(clParam.pGetRectangle()[0], m_pclTrace->nMmVersUnite(1, 20.0) + nMarge);
  EXPECT_EQ(clParam.pGetRectangle()[3], m_pclTrace->nMmVersUnite(0, 30.0) + nMarge);
}

TEST_F(PrinterFieldTest, HtmlBecomesRtfThroughTheHostsConverter) {
  CChamp clChamp;
  CTString clTexte;
  // The result is 1 when the field has neither formatted text nor HTML, and 0 when a text was
  // produced.
  EXPECT_EQ(m_pclSortie->nConvertitContenuRtf(&clChamp, clTexte), 1);  // nothing to convert

  CContenuHTML clHtml("<p><b>gras</b></p>", nullptr);
  clChamp.m_pclHtml = &clHtml;
  EXPECT_EQ(m_pclSortie->nConvertitContenuRtf(&clChamp, clTexte), 0);
  const std::u16string s = clTexte.pszGetTexte();
  EXPECT_TRUE(s.starts_with(u"{\\rtf1")) << std::string(s.begin(), s.end());
  EXPECT_NE(s.find(u"\\b gras\\par\n"), std::u16string::npos) << std::string(s.begin(), s.end());
  // The RTF goes both to the caller's string and into the field, which then prints it as its own
  // text.
  EXPECT_EQ(clChamp.m_sTexte, s);
  // HTML leaves the height fixed, so the change checked below can come only from the formatted
  // text.
  EXPECT_FALSE(clChamp.m_bHauteurVariable);

  // a formatted text goes first and makes the height variable; the printer converts nothing
  clChamp.m_clFormate = u"{\\rtf1 deja}";
  // The HTML content is still attached, which shows that the formatted text wins over it.
  EXPECT_EQ(m_pclSortie->nConvertitContenuRtf(&clChamp, clTexte), 0);
  EXPECT_TRUE(clChamp.m_bHauteurVariable);
  EXPECT_TRUE(m_pclSortie->bConvertitHtmlVersRtf(&clChamp, clTexte));
}

}  // namespace
