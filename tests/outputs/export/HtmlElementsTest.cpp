// The element fields the HTML export hands the page object for each drawing and text
// operation, read back as the elements join the page: widths, borders, colours, targets, inner
// margins, field options, and the operations that only measure or move.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "outputs/base/PRNSortie.h"
#include "platform/vm/api/IStyleCSS.h"
#include "outputs/css/IConvertisseurCouleur.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "outputs/export/CHtml.h"
#include "outputs/fonts/CFont.h"
#include "outputs/export/IInfoChampImpression.h"
#include "platform/vm/lib/page/CElementPageHTML.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/CPrnElementBase.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "tests/outputs/export/ExportTestSupport.h"
#include "tests/outputs/export/JobExportTest.h"
#include "tests/support/HostFixture.h"

namespace {

// A page object that keeps the elements it is given, as the page object's model reads them.
class CPageMemoire final : public IPageHTML {
 public:
  // There is no count: the first release destroys the page. The recorded elements are static, so
  // they can still be read after that.
  uint32_t vLibere() override {
    delete this;
    return 0;
  }
  IOptionsPageHTML* pGetOptions() override { return nullptr; }
  BOOL bOuvre(const WCHAR*, IOptionsPageHTML*) override { return 1; }
  BOOL bSetFormatPage(const void*, void*) override { return 1; }
  void vSetOptionPdf(IOptionsPageHTML*) override {}
  IElementPageHTML* pCreeElement() override { return new klvm::CElementPageHTML; }
  BOOL bAjouteElement(IElementPageHTML* pcl) override {
    // The cast holds because pCreeElement() above makes this very type. What is kept is a
    // snapshot, so later changes to the element object do not show in the record.
    s_aElements.push_back(static_cast<klvm::CElementPageHTML*>(pcl)->stInstantane());
    return 1;
  }
  BOOL bNouvellePage() override {
    // The number of elements so far is the index that the next one will get, so it marks the first
    // element of the new page.
    s_aDebutsPages.push_back(s_aElements.size());
    return 1;
  }
  BOOL bTermine() override { return 1; }
  int nGetNombrePages() override { return 1; }
  void vAbandonne() override {}

  // Static because the host's factory creates the page and the tests never get a pointer to it.
  // They outlive a test, so SetUp() has to clear them.
  static inline std::vector<klvm::STElementPage> s_aElements;
  static inline std::vector<size_t> s_aDebutsPages;  // the first element of each new page
};

// A field that the page object asks to draw itself (drawing bit 4) in a content rectangle.
class CChampDessine final : public IInfoChampImpression {
 public:
  int nGetVersion() override { return 21; }
  uint32_t AddRef() override { return ++m_nCompte; }
  // Counts down without ever deleting. The count starts at 1 for the test itself, and a return to
  // 1 shows that the export and the page gave back all they took.
  uint32_t Release() override { return --m_nCompte; }  // lives on the test's stack
  int nGetTypeChamp() override { return m_nType; }
  // Draws into the element, or with m_bImage has a picture to give.
  BOOL bADessiner(uint32_t* pdw) override {
    // The caller passes the ways of drawing it offers, and the field keeps the one it wants.
    // Without a picture it leaves the element bit and returns 0; with one it keeps the image bit
    // and returns true if that was offered.
    if (!m_bImage) {
      *pdw &= STTexteHtml::DESSIN_ELEMENT;
      return 0;
    }
    *pdw &= STTexteHtml::DESSIN_IMAGE;
    return *pdw != 0;
  }
  BOOL bDessine(ISurfaceHote*, const RECT&, uint32_t) override { return 0; }
  void GetTailleContenu(int32_t an[4]) override {
    an[0] = 1000;  // thousandths of a millimetre: 1 mm in, 20 mm wide, 10 mm high
    an[1] = 1000;
    an[2] = 21000;
    an[3] = 11000;
  }
  // Both converters are used at once and the results stored, so the test can see which units and
  // colours the field was given. One inch is converted because it shows the resolution directly.
  void SetObjetCadre(IConvertisseurPeintre* pcl, BOOL) override { m_nConversion = pcl->nMmVersUniteX(25.4); }
  void SetObjetLie(IConvertisseurCouleur* pcl) override { m_nCouleur = pcl->nConvertitCouleur(0x123456); }
  IInfoChampImpression_Saisie* pclGetSaisie() override { return nullptr; }
  int nGetModeCadre() override { return 2; }

  int m_nType = 26;
  bool m_bImage = false;
  int m_nConversion = 0;
  COLORREF m_nCouleur = 0;
  uint32_t m_nCompte = 1;
};

// A printable element of a report: a field with a text, or a plain element with a background.
class CElementEssai final : public CPrnElementBase {
 public:
  // The four edges are millimetres, in the order left, top, right, bottom, and go into the base
  // class's rectangle.
  CElementEssai(double dGaucheMm, double dHautMm, double dDroiteMm, double dBasMm) {
    dGauche = dGaucheMm;
    dHaut = dHautMm;
    dDroite = dDroiteMm;
    dBas = dBasMm;
  }
  BOOL bEstChamp() override { return m_bChamp; }
  const WCHAR* pszGetTexte() override { return m_sTexte.c_str(); }
  int nGetCadrageVertical() override { return m_nCadrageV; }
  int nGetCadrageHorizontal() override { return m_nCadrageH; }
  const WCHAR* pszGetTexteAnnexe1() override { return m_sAnnexe1.c_str(); }
  BOOL bFondTransparent() override { return m_bTransparent; }
  uint32_t nGetCouleurFond() override { return m_nFond; }
  uint16_t nGetType() override { return m_nType; }
  // The two margins share one member, so a test cannot make them differ.
  double dGetMillieme1() override { return m_dMarge; }
  double dGetMillieme2() override { return m_dMarge; }
  // A fixed 5, which the report field test expects to find again in the element's first option.
  int nGetOptionChamp1() override { return 5; }
  int nGetPolice() override { return m_nPolice; }
  IInfoChampImpression* pGetInfoChampImpression() override { return m_pclInfo; }

  // Public so that a test can set up a field's look and change it between two prints of the same
  // object. The defaults describe a transparent field without text.
  BOOL m_bChamp = 1;
  std::u16string m_sTexte;
  std::u16string m_sAnnexe1;
  int m_nCadrageV = 0, m_nCadrageH = 0;
  BOOL m_bTransparent = 1;
  uint32_t m_nFond = 0xFF000000u;
  uint16_t m_nType = 15;
  double m_dMarge = 0.0;
  int m_nPolice = 0;
  IInfoChampImpression* m_pclInfo = nullptr;
};

class HtmlElementsTest : public kltest::CExportHoteTest<kltest::CJobExport> {
 protected:
  void SetUp() override {
    // The factory must be in place before the document begins, so that the export gets this
    // recording page when it asks the host for one.
    InstalleHote(IPageHTML::MODULE_HTML, [](int, CXError*) -> void* { return static_cast<IPageHTML*>(new CPageMemoire); });
    CPageMemoire::s_aElements.clear();
    CPageMemoire::s_aDebutsPages.clear();
    m_clJob.CreeExport(u"/tmp/not-written");
    ASSERT_TRUE(m_clJob.bDebutDocument());
    // Makes a 12 point font for the tests that print text without preparing a font of their own.
    m_clJob.nPolice(u"Arial", 12);
  }
  CHtml& Html() { return m_clJob.Export(); }
  const std::vector<klvm::STElementPage>& Elements() { return CPageMemoire::s_aElements; }
  // Needs at least one recorded element. The reference points into the vector, so adding another
  // element may invalidate it: read it before the next drawing call.
  const klvm::STElementPage& Dernier() { return CPageMemoire::s_aElements.back(); }
};

TEST_F(HtmlElementsTest, LineWidthsBelowOnePointBecomeOnePoint) {
  struct {
    double dPoints;
    int nUnites;
  } const aCas[] = {{0.5, 1}, {0.0, 0}, {1.0, 1}, {4.0, 6}};
  // The page has 100 units per inch, so 4 points are 5.56 units and become 6, and 1 point is 1.39
  // and becomes 1. Half a point is raised to a full one first, while 0 stays 0.
  for (const auto& cas : aCas) {
    Html().vDessineLigne(0xFF, 1, 1, 10.0, 10.0, 20.0, 10.0, cas.dPoints);
    EXPECT_EQ(Dernier().nEpaisseur, cas.nUnites) << cas.dPoints;
    EXPECT_EQ(Dernier().nRayonX, 1) << "rounded ends";
    EXPECT_EQ(Dernier().stStyle.nCouleur, 0xFFu);
  }
}

TEST_F(HtmlElementsTest, FramedBoxBordersAndShades) {
  struct {
    int nNuance, nBordure;
    COLORREF nCouleur;
    bool bBordure;
    COLORREF nFondCss;
  } const aCas[] = {
      {100, 15, 0x0000FF, true, 0x0000FF},  // shade 100: the colour itself
      {0, 15, 0x0000FF, true, 0xFFFFFFFF},  // shade 0: no background
      {100, 0, 0x0000FF, false, 0x0000FF},  // no side: no border
      {100, 15, COLORREF(-1), false, 0xFFFFFFFF},
  };
  for (const auto& cas : aCas) {
    STQuatreMots st;
    // Gives all four sides the same colour, so the cases differ in shade, side bits and colour
    // alone.
    PRN_RemplitQuatre(st, int32_t(cas.nCouleur));
    // The colour -1 removes both the border and the background, even at shade 100 with all sides
    // asked for. Shade 0 removes the background but leaves the border.
    Html().vEmetCadreHtml(nullptr, cas.nNuance, st, 1, 1, cas.nBordure, 10.0, 10.0, 20.0, 20.0, 1.0);
    const klvm::STElementPage& e = Dernier();
    EXPECT_EQ(e.eType, ELEMENTPAGE_RECTANGLE);
    EXPECT_EQ(e.nEpaisseurBordure > 0, cas.bBordure) << cas.nNuance << " " << cas.nBordure;
    EXPECT_EQ(e.stStyle.nCouleurFond, cas.nFondCss) << cas.nNuance << " " << cas.nBordure;
    EXPECT_EQ(e.nCategorie, 2);
  }
  Html().vRemplitRectangle(0, 0x00FF00, 0.0, 0.0, 5.0, 5.0);
  EXPECT_EQ(Dernier().stStyle.nCouleurFond, 0x00FF00u);
  EXPECT_EQ(Dernier().nEpaisseurBordure, 0) << "a filled rectangle has no border";
}

TEST_F(HtmlElementsTest, BandsRunFromTheCurrentPositionAsThickAsTheirWidth) {
  Html().dSetPositionY(30.0);
  Html().vDessineLigneHorizontale(0x112233, 1, 10.0, 60.0, 2.0);
  // This reference is read completely before the vertical band is drawn, because that call adds an
  // element and may move the vector's storage.
  const klvm::STElementPage& h = Dernier();
  EXPECT_EQ(h.eType, ELEMENTPAGE_RECTANGLE);
  EXPECT_EQ(h.nCategorie, 3);
  EXPECT_EQ(h.nY, int(std::lround(m_clJob.dPageY(30.0))));
  // 2 points are 2.78 page units, rounded to 3. The band is a filled rectangle, so its thickness
  // is a height here and a width for the vertical one.
  EXPECT_EQ(h.nY2 - h.nY, 3);
  // Each edge is rounded by itself and the width is their difference. Rounding the 50 mm length
  // directly could be one unit off.
  EXPECT_EQ(h.nX2 - h.nX, int(std::lround(m_clJob.dPageX(60.0))) - int(std::lround(m_clJob.dPageX(10.0))));
  EXPECT_EQ(h.stStyle.nCouleurFond, 0x112233u);
  // A vertical band takes its horizontal place from the current position and its two ends from the
  // arguments, the reverse of the horizontal band above.
  Html().dSetPositionX(15.0);
  Html().vDessineLigneVerticale(0x112233, 1, 10.0, 60.0, 2.0);
  EXPECT_EQ(Dernier().nX2 - Dernier().nX, 3);
  EXPECT_EQ(Dernier().nX, int(std::lround(m_clJob.dPageX(15.0))));
}

TEST_F(HtmlElementsTest, LinkTargets) {
  struct {
    BOOL bFenetre;
    const WCHAR* pszCible;
    const WCHAR* pszTexte2;
    const char16_t* pszAttendu;
    eELEMENTPAGE eType;
  } const aCas[] = {
      {0, u"cadre", u"", u"_blank", ELEMENTPAGE_LIEN},
      {1, u"", u"", u"", ELEMENTPAGE_LIEN},
      {1, u"cadre", u"tip", u"cadre", ELEMENTPAGE_LIEN_TEXTE},
  };
  for (const auto& cas : aCas) {
    // The position is set again for each case because printing a link moves it.
    Html().dSetPositionX(20.0);
    Html().dSetPositionY(20.0);
    Html().vImprimeLien(u"go", u"http://example.invalid/", cas.bFenetre, cas.pszCible, cas.pszTexte2);
    const klvm::STElementPage& e = Dernier();
    // Without the window flag the given target is ignored and "_blank" is used. With the flag the
    // target is handed over as it is, even when empty, and a second text changes the element's
    // type.
    EXPECT_EQ(e.sTexteAnnexe2, cas.pszAttendu);
    EXPECT_EQ(e.eType, cas.eType);
    EXPECT_EQ(e.sTexteAnnexe1, u"http://example.invalid/");
    EXPECT_EQ(e.stStyle.nCouleur, klvm::STStylePage::AUCUNE) << "links keep the browser's colour";
    // A link ends its line: the position goes back to the left edge and moves down. A position of
    // -1 reads without moving.
    EXPECT_DOUBLE_EQ(Html().dSetPositionX(-1.0), 0.0);
    EXPECT_GT(Html().dSetPositionY(-1.0), 20.0);
  }
}

TEST_F(HtmlElementsTest, InnerMarginsMoveATextButNotAnEmptyOne) {
  // The text case runs first and leaves one element, so the empty case must still find exactly
  // one.
  for (const WCHAR* psz : {u"text", u""}) {
    STTexteHtml st;
    st.pszTexte = psz;
    st.dGauche = 10.0;
    st.dHaut = 10.0;
    st.dDroite = 60.0;
    st.dBas = 30.0;
    st.dMargeH = 2.0;
    st.dMargeV = 2.0;
    st.nOptionChamp1 = -1;
    st.nOptionChamp2 = 7;
    Html().vAjouteTexte(st);
    if (*psz == 0) {
      EXPECT_EQ(Elements().size(), 1u) << "an empty text without a field adds nothing";
      continue;
    }
    const klvm::STElementPage& e = Dernier();
    // The left edge of 10 mm moves in by the margin of 2 to 12. The width loses a margin on both
    // sides, 50 - 4 = 46 mm, or about 181 page units.
    EXPECT_EQ(e.nX, int(std::lround(m_clJob.dPageX(12.0))));
    EXPECT_EQ(e.nY, int(std::lround(m_clJob.dPageY(12.0))));
    EXPECT_NEAR(e.nLargeur, 46.0 * 100 / 25.4, 1.0);
    EXPECT_EQ(e.nOptionChamp1, 0) << "-1 is not handed over";
    EXPECT_EQ(e.nOptionChamp2, 7);
    // With no alignment bits set, the element gets 1 across and 5 down, the same defaults as the
    // first row of the alignment test.
    EXPECT_EQ(e.stStyle.nCadrageHorizontal, 1);
    EXPECT_EQ(e.stStyle.nCadrageVertical, 5);
  }
}

TEST_F(HtmlElementsTest, AlignmentBits) {
  struct {
    DWORD dw;
    int nH, nV;
  } const aCas[] = {{0, 1, 5}, {3, 2, 5}, {2 | 16, 3, 7}, {8, 1, 6}};
  // The low bits choose the horizontal alignment: 0 gives 1, 3 gives 2 and 2 gives 3. Bit 8 makes
  // the vertical value 6 and bit 16 makes it 7; without them it is 5. The combined case 2 | 16
  // shows that the two directions do not disturb each other.
  for (const auto& cas : aCas) {
    Html().vImprimeTexteRect(nullptr, u"x", cas.dw, 0.0, 0.0, 10.0, 10.0);
    EXPECT_EQ(Dernier().stStyle.nCadrageHorizontal, cas.nH) << cas.dw;
    EXPECT_EQ(Dernier().stStyle.nCadrageVertical, cas.nV) << cas.dw;
  }
}

TEST_F(HtmlElementsTest, SkippingLinesNeverBreaksAPage) {
  Html().dSetPositionY(10.0);
  Html().dSetPositionX(30.0);
  // 500 lines reach far below any page, yet the call returns false and no page is finished. The
  // vertical position simply runs on, past 1000 mm.
  EXPECT_FALSE(Html().bSauteLignes(500));
  EXPECT_DOUBLE_EQ(Html().dSetPositionX(-1.0), 0.0);
  EXPECT_GT(Html().dSetPositionY(-1.0), 1000.0);
  EXPECT_EQ(m_clJob.m_nPagesTerminees, 0);
}

TEST_F(HtmlElementsTest, ALineOfTextWithoutBreakStopsAtTheBottom) {
  Html().dSetPositionX(5.0);
  Html().dSetPositionY(10.0);
  // The third argument allows page breaks and is 0 in this test; the fourth ends the line. With
  // the line ended, the position returns to 0 across and moves down.
  Html().vImprimeLigneTexte(nullptr, u"first", 0, 1, nullptr);
  ASSERT_EQ(Elements().size(), 1u);
  EXPECT_TRUE(Dernier().bHauteurVariable);
  EXPECT_DOUBLE_EQ(Html().dSetPositionX(-1.0), 0.0);
  const double dY = Html().dSetPositionY(-1.0);
  EXPECT_GT(dY, 10.0);
  Html().vImprimeLigneTexte(nullptr, u"second", 0, 0, nullptr);
  EXPECT_GT(Html().dSetPositionX(-1.0), 0.0) << "without a new line, the position moves along";
  Html().dSetPositionY(1000.0);
  Html().dSetPositionX(3.0);
  // The position is read back instead of assuming the 3 and 1000 just set, so the check holds
  // whatever the setter makes of a place below the page.
  const double dXAvant = Html().dSetPositionX(-1.0);
  const double dYAvant = Html().dSetPositionY(-1.0);
  Html().vImprimeLigneTexte(nullptr, u"past the end", 0, 1, nullptr);
  // With breaks not allowed and no room left, the text is dropped: no element is added and the
  // position does not move.
  EXPECT_EQ(Elements().size(), 2u);
  EXPECT_DOUBLE_EQ(Html().dSetPositionX(-1.0), dXAvant);
  EXPECT_DOUBLE_EQ(Html().dSetPositionY(-1.0), dYAvant);
}

// A line of text taller than a page goes on over as many pages as it takes, each page holding
// what fits in its height, and the pieces together are the whole text.
TEST_F(HtmlElementsTest, ALineOfTextTallerThanAPageGoesOnOverThePages) {
  // One text has a break after each short line and the other has spaces alone, so the cutting must
  // work both at line ends and between words of one long paragraph.
  std::u16string sLignes, sMots;
  for (int i = 0; i < 400; ++i) sLignes += u"line " + std::u16string(1, char16_t(u'a' + i % 26)) + u"\n";
  for (int i = 0; i < 8000; ++i) sMots += u"word" + std::u16string(1, char16_t(u'a' + i % 26)) + u" ";
  ASSERT_TRUE(m_clJob.bDebutPage());
  IInfoDC* pclInfo = Html().pGetInfoDC();
  ASSERT_NE(pclInfo, nullptr);
  // An element's height is in thousandths of a millimetre, so the usable height is brought to the
  // same unit before the two are compared.
  const int nHauteurUtile = int(std::lround(pclInfo->dGetHauteurUtileMm() * 1000.0));
  // The description came with a reference for the caller, and the needed number has been read, so
  // it is given back here.
  pclInfo->vRelease();
  for (const std::u16string* ps : {&sLignes, &sMots}) {
    // Cleared for each text, so that the page starts and piece numbers count from 0 again.
    CPageMemoire::s_aElements.clear();
    CPageMemoire::s_aDebutsPages.clear();
    // Starting part of the way down the page shows that the first piece also moves to the top of a
    // page instead of filling the rest of this one.
    Html().dSetPositionY(100.0);
    Html().dSetPositionX(7.0);
    Html().vImprimeLigneTexte(nullptr, ps->c_str(), 1, 1, nullptr);
    const auto& aElements = Elements();
    ASSERT_GE(CPageMemoire::s_aDebutsPages.size(), 3u) << "several pages for a text of many pages";
    std::u16string sEnTout;
    for (size_t i = 0; i < aElements.size(); ++i) {
      const auto& e = aElements[i];
      // The pieces are joined in the order they were added. Comparing the result with the whole
      // text finds characters lost at a cut as well as characters printed twice.
      sEnTout += e.sTexte;
      EXPECT_LE(e.nHauteur, nHauteurUtile) << "piece " << i << " stays on its page";
      EXPECT_GT(e.nHauteur, 0);
      EXPECT_EQ(e.nY, aElements[0].nY) << "piece " << i << " starts at the top of its page";
      // each piece starts a page of its own, at the position along the line it began at
      EXPECT_NE(std::count(CPageMemoire::s_aDebutsPages.begin(), CPageMemoire::s_aDebutsPages.end(), i), 0) << i;
      EXPECT_EQ(e.nX, aElements[0].nX);
    }
    EXPECT_EQ(sEnTout, *ps) << "nothing of the text is lost";
    // After the last piece the position is at the start of a new line, below the text on the last
    // page.
    EXPECT_DOUBLE_EQ(Html().dSetPositionX(-1.0), 0.0);
    EXPECT_GT(Html().dSetPositionY(-1.0), 0.0);
  }
}

TEST_F(HtmlElementsTest, ExportUnitsAndStyledElements) {
  // device units (150 per inch from the page corner) to page units of the printable area
  const double dMargeX = m_clJob.dPageX(0.0) * 25.4 / 100.0;
  // dPageX(0) and dPageY(0) are the corner of the printable area in page units, 100 per inch.
  // Times 25.4 / 100 they become the millimetres that device coordinates, counted from the page
  // corner, have in addition.
  const double dMargeY = m_clJob.dPageY(0.0) * 25.4 / 100.0;
  int32_t anPoint[2] = {int32_t(std::lround((25.4 + dMargeX) * 150 / 25.4)),
                        int32_t(std::lround((50.8 + dMargeY) * 150 / 25.4))};
  // Converts both numbers in place. One inch and two inches inside the printable area must come
  // out as 100 and 200; the tolerance of 1 covers the rounding to whole device units above.
  Html().vConvertitPoint(anPoint);
  EXPECT_NEAR(anPoint[0], 100, 1);
  EXPECT_NEAR(anPoint[1], 200, 1);
  Html().vAjouteElementStyle(u".kl{color:red}");
  EXPECT_EQ(Dernier().eType, ELEMENTPAGE_STYLE);
  EXPECT_EQ(Dernier().sContenuStyle, u".kl{color:red}");
  EXPECT_EQ(Dernier().nResolution, 150);
}

TEST_F(HtmlElementsTest, AFieldThatDrawsItselfGetsItsContentRectangleAndConverters) {
  CChampDessine clChamp;
  STTexteHtml st;
  st.dGauche = 10.0;
  st.dHaut = 20.0;
  st.dDroite = 40.0;
  st.dBas = 40.0;
  st.pclInfoChamp = &clChamp;
  // Both ways of drawing are offered. The field has no picture to give, so it narrows them down to
  // the element bit.
  st.dwDessin = STTexteHtml::DESSIN_ELEMENT | STTexteHtml::DESSIN_IMAGE;
  Html().vAjouteTexte(st);
  ASSERT_EQ(Elements().size(), 1u) << "on the HTML export a field that only draws itself is kept";
  const klvm::STElementPage& e = Dernier();
  EXPECT_EQ(e.pInfoChamp.get(), static_cast<IAddRefRelease*>(&clChamp));
  // The content rectangle is counted from the field's corner: 10 + 1 gives 11 mm and 20 + 1 gives
  // 21 mm. Its size is the difference of the field's edges, 21 - 1 = 20 mm wide and 11 - 1 = 10 mm
  // high.
  EXPECT_EQ(e.nXContenu, int(std::lround(m_clJob.dPageX(11.0))));
  EXPECT_EQ(e.nYContenu, int(std::lround(m_clJob.dPageY(21.0))));
  EXPECT_NEAR(e.nLargeurContenu, 20.0 * 100 / 25.4, 1.0);
  EXPECT_NEAR(e.nHauteurContenu, 10.0 * 100 / 25.4, 1.0);
  // The field converted 25.4 mm and got 100, the page's units per inch, not the 150 of the device.
  EXPECT_EQ(clChamp.m_nConversion, 100) << "the field converts to page units";
  EXPECT_EQ(clChamp.m_nCouleur, 0x123456u);
  CPageMemoire::s_aElements.clear();  // releases the element's hold on the field
  // The element reference is dead after the clear, so the count is read from the field itself.
  // Clearing is also needed because the static records would otherwise outlive this object on the
  // stack.
  EXPECT_EQ(clChamp.m_nCompte, 1u);
}

TEST_F(HtmlElementsTest, AReportFieldBecomesATextElementWithItsAlignmentMarginsAndAnnexTexts) {
  auto* pclChamp = new CElementEssai(10.0, 20.0, 60.0, 30.0);
  // The test takes a reference of its own, so the field survives being printed and can be changed
  // and printed again. The Release() at the end matches it.
  pclChamp->AddRef();
  pclChamp->m_sTexte = u"0123456789";
  pclChamp->m_sAnnexe1 = u"tip";
  pclChamp->m_nCadrageV = 6;  // bottom
  pclChamp->m_nCadrageH = 3;  // right
  pclChamp->m_dMarge = 1.0;
  // The fourth argument is the index of the first character to print: from 4, "0123456789" leaves
  // "456789".
  Html().vImprimeChamp(nullptr, 0, pclChamp, 4, 0, nullptr);
  ASSERT_EQ(Elements().size(), 1u);
  const klvm::STElementPage& e = Dernier();
  EXPECT_EQ(e.sTexte, u"456789") << "the text from the start index";
  EXPECT_EQ(e.stStyle.nCadrageHorizontal, 3);
  // The field's vertical code 6 becomes 7 in the style, while the horizontal code 3 stays 3, so
  // the two scales must not be mixed up.
  EXPECT_EQ(e.stStyle.nCadrageVertical, 7);
  // The field's margin of 1 mm moves the text from 10 to 11 mm.
  EXPECT_EQ(e.nX, int(std::lround(m_clJob.dPageX(11.0))));
  EXPECT_EQ(e.sTexteAnnexe1, u"tip");
  EXPECT_EQ(e.nOptionChamp1, 5);
  pclChamp->m_sTexte.clear();
  // The text is now empty and m_pclInfo is null, so the field has nothing to show and the count
  // stays at 1.
  Html().vImprimeChamp(nullptr, 0, pclChamp, 0, 0, nullptr);
  EXPECT_EQ(Elements().size(), 1u) << "a field without text nor print information adds nothing";
  pclChamp->Release();
}

TEST_F(HtmlElementsTest, APlainElementShowsItsBackgroundAndBlocksNeedSomethingToShow) {
  auto* pclElement = new CElementEssai(10.0, 10.0, 30.0, 20.0);
  pclElement->AddRef();
  // No longer a field, so its text does not matter: the background colour is what makes it
  // visible.
  pclElement->m_bChamp = 0;
  pclElement->m_bTransparent = 0;
  pclElement->m_nFond = 0x00C0FF;
  Html().vImprimeChamp(nullptr, 0, pclElement, 0, 0, nullptr);
  ASSERT_EQ(Elements().size(), 1u);
  EXPECT_EQ(Dernier().eType, ELEMENTPAGE_RECTANGLE);
  EXPECT_EQ(Dernier().stStyle.nCouleurFond, 0x00C0FFu);
  EXPECT_EQ(Dernier().nCategorie, 0) << "the box of a plain element";

  struct {
    uint16_t nType;
    uint32_t nFond;
    bool bBloc;
  } const aCas[] = {{4, 0xFF000000u, false}, {12, 0xFF000000u, true}, {4, 0x123456u, true}};
  // Type 4 gives a block when it has a background colour, and nothing with 0xFF000000. Type 12
  // gives one even with that value.
  for (const auto& cas : aCas) {
    pclElement->m_nType = cas.nType;
    pclElement->m_nFond = cas.nFond;
    // Elements pile up from case to case, so the growth is measured and not the total.
    const size_t nAvant = Elements().size();
    Html().vEmetBlocHtml(nullptr, pclElement, 2);
    EXPECT_EQ(Elements().size() - nAvant, cas.bBloc ? 1u : 0u) << cas.nType << " " << cas.nFond;
  }
  pclElement->Release();
}

TEST_F(HtmlElementsTest, AFieldThatHasAPictureToDrawGoesThroughItsPageCommand) {
  CChampDessine clInfo;
  clInfo.m_nType = 18;
  clInfo.m_bImage = true;
  // The rectangle is 25.4 mm wide, one inch, which makes the expected width a round 100 page
  // units.
  auto* pclChamp = new CElementEssai(10.0, 40.0, 35.4, 52.7);
  pclChamp->AddRef();
  pclChamp->m_pclInfo = &clInfo;
  {
    // The command lives in its own block, so it is destroyed, with whatever it holds of the field,
    // before the results are checked.
    CCmd clCmd(19);
    clCmd.AlloueParametres(1);
    clCmd.bAjouteParamObjet(pclChamp);
    Html().vImprimeChamp(&clCmd, 0, pclChamp, 0, 0, nullptr);
  }
  // the page command's picture; the field's own text step finds nothing more to draw
  ASSERT_EQ(Elements().size(), 1u);
  const klvm::STElementPage& e = Elements().front();
  EXPECT_EQ(e.eType, ELEMENTPAGE_IMAGE);
  EXPECT_EQ(e.pInfoChamp.get(), static_cast<IAddRefRelease*>(&clInfo));
  // The picture starts at the field's own left edge of 10 mm, without the 1 mm inset that the
  // content rectangle would add.
  EXPECT_EQ(e.nX, int(std::lround(m_clJob.dPageX(10.0))));
  EXPECT_NEAR(e.nLargeur, 100, 1);
  // Drops the record's hold on clInfo while that object still exists; it is on the stack and ends
  // with this test.
  CPageMemoire::s_aElements.clear();
  pclChamp->Release();
}

}  // namespace

// A field's line height is measured once per drawing font: a font made again under its number at
// another size gives the next field the new height, and the old size gives the old one back.
TEST_F(HtmlElementsTest, AFieldsLineHeightFollowsItsFontMadeAgainAtAnotherSize) {
  const int nId = m_clJob.nPolice(u"Arial", 12);
  auto* pclChamp = new CElementEssai(10.0, 20.0, 60.0, 30.0);
  pclChamp->AddRef();
  pclChamp->m_sTexte = u"Dalton Trading";
  // Makes the font again under the same number, selects it, prints the field and returns the line
  // height that the new element carries. The same number is the point: a height remembered by
  // number alone would come back stale.
  const auto dHauteurLigne = [&](int nTaille) {
    Html().nCreePoliceNom(nId, nTaille, 1, u"Arial", 0, 0, 0, 1);
    Html().bSelectionnePolice(nId);
    Html().vImprimeChamp(nullptr, 0, pclChamp, 0, 0, nullptr);
    return Dernier().stStyle.stHauteurLigne.dValeur;
  };
  const double d12 = dHauteurLigne(12);
  EXPECT_GT(d12, 0.0);
  // Compared exactly, since the same font must give the very same number and not merely a close
  // one.
  EXPECT_EQ(dHauteurLigne(12), d12) << "the same font measures the same";
  const double d36 = dHauteurLigne(36);
  // Three times the size should be about three times the height; 2.5 leaves room for rounding in
  // the font's measures.
  EXPECT_GT(d36, 2.5 * d12);
  // Going back to 12 after 36 must bring the first height back, so the last measure may not simply
  // be reused.
  EXPECT_EQ(dHauteurLigne(12), d12);
  // the same font object at another size makes its drawing font again, and measures again
  Html().pGetPolice(nId)->m_nTaille = 36;
  Html().vImprimeChamp(nullptr, 0, pclChamp, 0, 0, nullptr);
  // Here the size was changed on the font object itself, with no call to make or select it again,
  // and the next print must still notice.
  EXPECT_EQ(Dernier().stStyle.stHauteurLigne.dValeur, d36);
  pclChamp->Release();
}

// Fields of several fonts and looks in turn, more of them than the export keeps styles for, and
// each twice: every field shows its own font, size, colour, alignment, background and the line
// height of its own size; a font made again under its number with another face shows the new
// face from the next field on.
TEST_F(HtmlElementsTest, FieldsOfFontsAndLooksInTurnEachShowTheirOwnStyle) {
  struct STAllure {
    const char16_t* pszFace;
    int nTaille;
    COLORREF nCouleur;
    int nCadrageH;    // the field's alignment (0 left, 2 centred, 3 right)
    BOOL bTransparent;
    int nCssH;        // what the style shows
  };
  // Neighbouring rows often share a font and differ in look: rows 0 and 1 differ in alignment
  // alone. A style reused by font alone would then show the wrong alignment, colour or background.
  const STAllure astAllures[] = {
      {u"Arial", 8, 0x000000, 0, 1, 1},          {u"Arial", 8, 0x000000, 3, 1, 3},
      {u"Arial", 12, 0x0000FF, 0, 1, 1},         {u"Arial", 12, 0x0000FF, 2, 0, 2},
      {u"Times New Roman", 12, 0x000000, 0, 1, 1}, {u"Times New Roman", 20, 0x00FF00, 3, 0, 3},
      {u"Courier New", 10, 0x000000, 0, 1, 1},   {u"Courier New", 10, 0x000000, 2, 1, 2},
      {u"Arial", 30, 0xFF0000, 0, 0, 1},         {u"Arial", 30, 0xFF0000, 3, 1, 3},
  };
  std::vector<int> anPolices;
  for (const STAllure& a : astAllures) anPolices.push_back(m_clJob.nPolice(a.pszFace, a.nTaille, 1, a.nCouleur));
  auto* pclChamp = new CElementEssai(10.0, 20.0, 90.0, 40.0);
  pclChamp->AddRef();
  pclChamp->m_sTexte = u"Dalton Trading";
  // Set once for all rows, so a transparent field has this colour too and must still show no
  // background.
  pclChamp->m_nFond = 0x336699;
  // Sets the three things that vary by row, prints, and returns a reference into the last recorded
  // element. The next print may invalidate it, so a value needed later has to be copied first.
  const auto Imprime = [&](size_t i) -> const klvm::STStylePage& {
    pclChamp->m_nCadrageH = astAllures[i].nCadrageH;
    pclChamp->m_bTransparent = astAllures[i].bTransparent;
    pclChamp->m_nPolice = anPolices[i];
    Html().vImprimeChamp(nullptr, 0, pclChamp, 0, 0, nullptr);
    return Dernier().stStyle;
  };
  std::vector<double> adLignes(std::size(astAllures));
  // The first round records the line heights and the second compares with them, after the other
  // looks have been printed in between.
  for (int nTour = 0; nTour < 2; ++nTour) {
    for (size_t i = 0; i < std::size(astAllures); ++i) {
      const STAllure& a = astAllures[i];
      const klvm::STStylePage& s = Imprime(i);
      EXPECT_EQ(s.sFamillePolice, a.pszFace) << i << " tour " << nTour;
      EXPECT_EQ(s.stTaillePolice.dValeur, double(a.nTaille)) << i;
      EXPECT_EQ(s.nCouleur, a.nCouleur) << i;
      EXPECT_EQ(s.nCadrageHorizontal, a.nCssH) << i;
      EXPECT_EQ(s.nCouleurFond, a.bTransparent ? klvm::STStylePage::AUCUNE : COLORREF(0x336699)) << i;
      EXPECT_GT(s.stHauteurLigne.dValeur, 0.0) << i;
      // Stored just before the comparison, so the check below can fail in the second round alone.
      if (nTour == 0) adLignes[i] = s.stHauteurLigne.dValeur;
      EXPECT_EQ(s.stHauteurLigne.dValeur, adLignes[i]) << i << ": the same font measures the same";
    }
  }
  // Row 0 is Arial at 8 points, row 2 Arial at 12 and row 8 Arial at 30, so the same face is
  // compared at three sizes.
  EXPECT_GT(adLignes[2], adLignes[0]) << "12 points is taller than 8";
  EXPECT_GT(adLignes[8], 2 * adLignes[2]) << "30 points is taller than twice 12";

  // the first font made again under its number in another face and size
  Html().nCreePoliceNom(anPolices[0], 20, 1, u"Courier New", 0, 0, 0, 1);
  // Row 0 still prints with its old font number, which now stands for Courier New at 20 points, so
  // its style must not come from what was kept for Arial at 8.
  const klvm::STStylePage& s = Imprime(0);
  EXPECT_EQ(s.sFamillePolice, u"Courier New");
  EXPECT_EQ(s.stTaillePolice.dValeur, 20.0);
  // Copied as a number because s points into the recorded elements, and the print below adds
  // another.
  const double dRefaite = s.stHauteurLigne.dValeur;
  // A second font with the same face and size gives the height to expect without relying on a
  // number worked out by hand.
  const int nCourier20 = m_clJob.nPolice(u"Courier New", 20);
  pclChamp->m_nPolice = nCourier20;
  Html().vImprimeChamp(nullptr, 0, pclChamp, 0, 0, nullptr);
  EXPECT_EQ(dRefaite, Dernier().stStyle.stHauteurLigne.dValeur) << "as high as a field of its new face and size";
  EXPECT_GT(dRefaite, adLignes[0]);
  pclChamp->Release();
}

// Fields at many places and of many sizes, more than the lengths the export keeps converted, in
// two passes the second in the other order: each element has the device units of its own
// rectangle, as the page's description converts them.
TEST_F(HtmlElementsTest, EveryFieldHasTheDeviceUnitsOfItsOwnRectangle) {
  IInfoDC* pclInfo = Html().pGetOutputDC(0, 0)->pGetInfoDC();
  ASSERT_NE(pclInfo, nullptr);
  constexpr int CHAMPS = 600;
  // Works out a rectangle from the index alone, so both passes get the same one. For i = 100 it
  // runs from 37 to 42.87 mm across and from 113 to 116.77 mm down. The remainders by 250, 97 and
  // 31 repeat at different rates, which varies how places and sizes combine.
  const auto rectangle = [](int i) {
    return std::array<double, 4>{0.37 * i, 0.0 + 1.13 * (i % 250), 0.37 * i + 5.0 + 0.29 * (i % 97),
                                 1.13 * (i % 250) + 3.0 + 0.11 * (i % 31)};
  };
  for (int nPasse = 0; nPasse < 2; ++nPasse) {
    for (int k = 0; k < CHAMPS; ++k) {
      // The second pass goes from 599 down to 0, so the fields printed last in the first pass come
      // back first and the earliest ones last.
      const int i = nPasse == 0 ? k : CHAMPS - 1 - k;
      const auto r = rectangle(i);
      auto* pclChamp = new CElementEssai(r[0], r[1], r[2], r[3]);
      pclChamp->AddRef();
      pclChamp->m_sTexte = u"field";
      Html().vImprimeChamp(nullptr, 0, pclChamp, 0, 0, nullptr);
      // The field can go at once, because the recorded element is a snapshot with its own numbers.
      pclChamp->Release();
      const klvm::STElementPage& e = Dernier();
      // The expected units come straight from the page description, with 1 for the horizontal
      // direction and 0 for the vertical. ASSERT stops at the first wrong field instead of
      // reporting hundreds.
      ASSERT_EQ(e.nXUnite, pclInfo->nMmVersUnite(1, r[0])) << i;
      ASSERT_EQ(e.nYUnite, pclInfo->nMmVersUnite(0, r[1])) << i;
      // The width is converted as a length of its own, not as the difference of two converted
      // edges, which can round to another unit.
      ASSERT_EQ(e.nLargeurUnite, pclInfo->nMmVersUnite(1, r[2] - r[0])) << i;
      ASSERT_EQ(e.nHauteurUnite, pclInfo->nMmVersUnite(0, r[3] - r[1])) << i;
    }
  }
}
