// Text measures and layout of the printer output, against pango's own layout.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <string>

#include "foundation/containers/CTStringArray.h"
#include "foundation/sync/CSemaphore.h"
#include "tests/outputs/printer/PrinterFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

using kltest::PrinterTest;

constexpr const char16_t* LOREM =
    u"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et "
    u"dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex "
    u"ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu "
    u"fugiat nulla pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt "
    u"mollit anim id est laborum.";

int nLongueur(const char16_t* psz) { return int(std::u16string(psz).size()); }

// The height in device units, and the line count, of pango's own layout of the text at a font
// size and a width in device units, with the painter's font options.
struct STMesurePango {
  int nHauteur;
  int nLignes;
};

STMesurePango MesurePango(const std::u16string& sTexte, double dTaillePixels, int nLargeur) {
  PangoContext* pContexte = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* pOptions = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pContexte, pOptions);
  cairo_font_options_destroy(pOptions);
  pango_context_set_round_glyph_positions(pContexte, FALSE);
  PangoFontDescription* pPolice = pango_font_description_from_string("Arial");
  pango_font_description_set_absolute_size(pPolice, dTaillePixels * PANGO_SCALE);
  PangoLayout* pLayout = pango_layout_new(pContexte);
  pango_layout_set_font_description(pLayout, pPolice);
  pango_layout_set_width(pLayout, nLargeur * PANGO_SCALE);
  pango_layout_set_wrap(pLayout, PANGO_WRAP_WORD_CHAR);
  const std::string s = kltest::sUtf8(sTexte);
  pango_layout_set_text(pLayout, s.c_str(), int(s.size()));
  PangoRectangle rc;
  pango_layout_get_extents(pLayout, nullptr, &rc);
  const STMesurePango st{int(std::ceil(double(rc.height) / PANGO_SCALE)), pango_layout_get_line_count(pLayout)};
  g_object_unref(pLayout);
  pango_font_description_free(pPolice);
  g_object_unref(pContexte);
  return st;
}

TEST_F(PrinterTest, AParagraphMeasuresAsPangoLaysItOut) {
  IInfoDC* pclInfo = m_pclSortie->pGetInfoDC();
  ASSERT_NE(pclInfo, nullptr);
  // text is measured at the exact size of its points, not at a whole number of device units
  const double dTaille = pclInfo->nGetResolutionY() * 10 / 72.0;
  pclInfo->vRelease();
  const int nLargeur = m_pclSortie->nMmVersUnite(1, 50.0);
  const STMesurePango stPango = MesurePango(LOREM, dTaille, nLargeur);
  ASSERT_GE(stPango.nLignes, 6);  // the paragraph does wrap in 50 mm

  int nPlaces = -1;
  const double dHauteur = m_pclSortie->dMesureTexteDansLargeur(POLICE_ARIAL_10, LOREM, 1, 50.0, 0.0, 1, 0, &nPlaces);
  EXPECT_NEAR(dHauteur / MM_PAR_UNITE, stPango.nHauteur, 1.0);
  EXPECT_EQ(nPlaces, nLongueur(LOREM));
  // the zone measure lays out the same way
  EXPECT_NEAR(m_pclSortie->dMesureTexteZone(POLICE_ARIAL_10, LOREM, 50.0), dHauteur, 1e-9);
  // one line of the font is the height of pango's line
  EXPECT_NEAR(dHauteurLigne(POLICE_ARIAL_10) / MM_PAR_UNITE, MesurePango(u" ", dTaille, nLargeur).nHauteur, 1.0);
}

TEST_F(PrinterTest, MeasuresFollowTheirRectangles) {
  // an unknown font: 0.0 for the width measure, font 0 for the others
  EXPECT_EQ(m_pclSortie->dMesureTexteDansLargeur(77, u"abc", 1, 50.0, 0.0, 1, 0, nullptr), 0.0);
  EXPECT_GT(m_pclSortie->dMesureTexteZone(77, u"abc", 50.0), 0.0);
  // a text that places nothing measures 0.0 in a zone
  EXPECT_EQ(m_pclSortie->dMesureTexteZone(POLICE_ARIAL_10, u"", 50.0), 0.0);
  // a rectangle of three lines holds the characters of three lines
  const double dLigne = dHauteurLigne(POLICE_ARIAL_10);
  const int nTrois = m_pclSortie->nNbCaracteresDansRectangle(POLICE_ARIAL_10, LOREM, 0.0, 0.0, 50.0, 3.5 * dLigne);
  const int nUne = m_pclSortie->nNbCaracteresDansRectangle(POLICE_ARIAL_10, LOREM, 0.0, 0.0, 50.0, 1.5 * dLigne);
  EXPECT_GT(nUne, 10);
  EXPECT_GT(nTrois, 2 * nUne);
  EXPECT_LT(nTrois, nLongueur(LOREM));
  // a maximum height below one line places nothing
  int nPlaces = -1;
  EXPECT_EQ(m_pclSortie->dMesureTexteDansLargeur(POLICE_ARIAL_10, LOREM, 1, 50.0, dLigne / 2, 1, 0, &nPlaces), 0.0);
  EXPECT_EQ(nPlaces, 0);
  // one line, whatever its length, without the multi-line flag
  EXPECT_NEAR(m_pclSortie->dMesureTexteDansLargeur(POLICE_ARIAL_10, LOREM, 0, 50.0, 0.0, 1, 0, nullptr), dLigne, 1e-9);
  EXPECT_NEAR(m_pclSortie->dMesureTexteSimple(u"one line", POLICE_ARIAL_10), dLigne, 1e-9);
}

TEST_F(PrinterTest, WidthOfATextIsItsLayoutCappedAtTwiceTheWidth) {
  const double dCourt = m_pclSortie->dMesureLargeurTexte(u"Hello", POLICE_ARIAL_10, 0, 100.0);
  const double dDouble = m_pclSortie->dMesureLargeurTexte(u"HelloHello", POLICE_ARIAL_10, 0, 100.0);
  EXPECT_GT(dCourt, 5.0);
  EXPECT_NEAR(dDouble, 2 * dCourt, 2 * MM_PAR_UNITE);
  EXPECT_DOUBLE_EQ(m_pclSortie->dMesureLargeurTexte(LOREM, POLICE_ARIAL_10, 0, 20.0), 40.0);
  EXPECT_NEAR(m_pclSortie->dMesureTexteUtile(u"Hello", 1, POLICE_ARIAL_10), dCourt, 1e-9);
}

TEST_F(PrinterTest, MultiLineLayoutRunsOverPagesAndStopsWhenNothingFits) {
  const double dLigne = dHauteurLigne(POLICE_ARIAL_10);
  const int nTotal = nLongueur(LOREM);
  const int nLignes = int(std::lround(
      m_pclSortie->dMesureTexteDansLargeur(POLICE_ARIAL_10, LOREM, 1, 50.0, 0.0, 1, 0, nullptr) / dLigne));
  ASSERT_GE(nLignes, 6);
  struct STCas {
    const char* pszNom;
    const char16_t* pszTexte;
    double dHauteurMax;
    int nPlaces;
    int nPagesMin, nPagesMax;
  };
  const STCas aCas[] = {
      {"fits on one page", LOREM, 100.0, nTotal, 0, 0},
      {"runs over pages of two lines", LOREM, 2.5 * dLigne, nTotal, (nLignes + 1) / 2 - 1, (nLignes + 1) / 2 - 1},
      {"an area lower than a line stops", LOREM, dLigne / 2, 0, 0, 0},
      {"a trailing line break needs no next page", u"short\r\n", 1.2 * dLigne, 5, 0, 0},
  };
  for (const STCas& c : aCas) {
    double dX = 0.0, dY = 0.0;
    int nPages = 0;
    const int n = m_pclSortie->nImprimeTexteMultiligne(nullptr, c.pszTexte, 1, 50.0, c.dHauteurMax, 1, POLICE_ARIAL_10,
                                                       0, &dX, &dY, &nPages, 0, 0, 0, 0);
    EXPECT_EQ(n, c.nPlaces) << c.pszNom;
    EXPECT_GE(nPages, c.nPagesMin) << c.pszNom;
    EXPECT_LE(nPages, c.nPagesMax) << c.pszNom;
    EXPECT_LE(dY, c.dHauteurMax) << c.pszNom;
  }
  // from a position near the bottom, the rest goes to the next page, from its top
  double dX = 0.0, dY = 100.0 - dLigne / 2;
  int nPages = 0;
  EXPECT_EQ(m_pclSortie->nImprimeTexteMultiligne(nullptr, u"two words", 1, 50.0, 100.0, 1, POLICE_ARIAL_10, 0, &dX, &dY,
                                                 &nPages, 0, 0, 0, 0),
            9);
  EXPECT_EQ(nPages, 1);
  EXPECT_NEAR(dY, dLigne, MM_PAR_UNITE);
  // without word-wrap the layout stops at the end of the area
  dX = 0.0, dY = 0.0, nPages = 0;
  const int n = m_pclSortie->nImprimeTexteMultiligne(nullptr, LOREM, 0, 50.0, 2.5 * dLigne, 1, POLICE_ARIAL_10, 0, &dX,
                                                     &dY, &nPages, 0, 0, 0, 0);
  EXPECT_GT(n, 0);
  EXPECT_LT(n, nTotal);
  EXPECT_EQ(nPages, 0);
  // a start index lays out the rest only
  dX = 0.0, dY = 0.0;
  EXPECT_EQ(m_pclSortie->nImprimeTexteMultiligne(nullptr, u"abc def", 1, 50.0, 100.0, 1, POLICE_ARIAL_10, 0, &dX, &dY,
                                                 &nPages, 4, 0, 0, 0),
            3);
}

TEST_F(PrinterTest, ALongTextOverManyPagesBreaksItsLinesAsPangoDoes) {
  // the layout hands the host a part of the rest on each page: the lines must still break
  // where they break in the whole text
  IInfoDC* pclInfo = m_pclSortie->pGetInfoDC();
  ASSERT_NE(pclInfo, nullptr);
  // text is measured at the exact size of its points, not at a whole number of device units
  const double dTaille = pclInfo->nGetResolutionY() * 10 / 72.0;
  pclInfo->vRelease();
  std::u16string sTexte;
  for (int i = 0; i < 60; ++i) sTexte += std::u16string(LOREM) + (i % 7 == 6 ? u"\n" : u" ");
  const STMesurePango stPango = MesurePango(sTexte, dTaille, m_pclSortie->nMmVersUnite(1, 50.0));
  ASSERT_GE(stPango.nLignes, 400);
  const double dLigne = dHauteurLigne(POLICE_ARIAL_10);
  constexpr int LIGNES_PAR_PAGE = 10;
  double dX = 0.0, dY = 0.0;
  int nPages = 0;
  const int n = m_pclSortie->nImprimeTexteMultiligne(nullptr, sTexte.c_str(), 1, 50.0, (LIGNES_PAR_PAGE + 0.5) * dLigne,
                                                     1, POLICE_ARIAL_10, 0, &dX, &dY, &nPages, 0, 0, 0, 0);
  EXPECT_EQ(n, int(sTexte.size()));
  EXPECT_EQ(nPages, (stPango.nLignes + LIGNES_PAR_PAGE - 1) / LIGNES_PAR_PAGE - 1);
  const int nDernieres = stPango.nLignes - nPages * LIGNES_PAR_PAGE;
  // the lines of a paragraph stand a little closer than single lines
  EXPECT_GT(dY, (nDernieres - 0.5) * dLigne) << nDernieres << " lines on the last page";
  EXPECT_LE(dY, nDernieres * dLigne) << nDernieres << " lines on the last page";
}

TEST_F(PrinterTest, SkippingLinesBreaksThePageAndPlacesTheNextLineAfterOneLine) {
  CSemaphore clSemaphore;
  ASSERT_EQ(clSemaphore.nCree(0, 1), 0);
  ASSERT_TRUE(m_pclSortie->bDebutDocument(u"doc", nullptr, 0, &clSemaphore, 0, 0));
  m_pclSortie->vReinitialisePolice();
  const double dLigne = dHauteurLigne(0);
  const double dHauteur = m_pclSortie->dGetHauteurUtile(-1);
  ASSERT_GT(dLigne, 0.0);

  EXPECT_FALSE(m_pclSortie->bSauteLignes(0));
  EXPECT_DOUBLE_EQ(m_pclSortie->dSetPositionY(-1.0), 0.0);
  EXPECT_FALSE(m_pclSortie->bSauteLignes(2));
  EXPECT_NEAR(m_pclSortie->dSetPositionY(-1.0), 2 * dLigne, MM_PAR_UNITE);

  // the first of three lines fits, the second does not: a new page, the third line one line down
  m_pclSortie->dSetPositionX(30.0);
  m_pclSortie->dSetPositionY(dHauteur - 1.5 * dLigne);
  EXPECT_TRUE(m_pclSortie->bSauteLignes(3));
  EXPECT_EQ(m_clJob.m_nPagesTerminees, 1);
  EXPECT_EQ(clSemaphore.nAttendDelai(0), 0);  // the new page gave its count back
  EXPECT_NEAR(m_pclSortie->dSetPositionY(-1.0), dLigne, MM_PAR_UNITE);
  EXPECT_DOUBLE_EQ(m_pclSortie->dSetPositionX(-1.0), 0.0);

  // the simulation counts pages the same way
  double dX = 5.0, dY = dHauteur - 1.5 * dLigne;
  int nPages = 0;
  m_pclSortie->vSauteLignesSimule(3, 0, &dX, 100.0, dHauteur, &dY, &nPages);
  EXPECT_EQ(nPages, 1);
  EXPECT_DOUBLE_EQ(dX, 0.0);
  EXPECT_NEAR(dY, 2 * dLigne, 1e-9);
}

TEST_F(PrinterTest, LinesOfTextMoveThePositionAndEndEvenWhenTheyWrap) {
  m_pclSortie->dSetPositionY(20.0);
  m_pclSortie->dSetPositionX(10.0);
  m_pclSortie->vImprimeLien(u"a link", nullptr, 0, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(m_pclSortie->dSetPositionX(-1.0), 0.0);
  EXPECT_NEAR(m_pclSortie->dSetPositionY(-1.0), 20.0, MM_PAR_UNITE);

  // the surface draws no text: a wrapping line goes on as one that does not wrap
  CTStringArray clLignes;
  m_pclSortie->vImprimeLigneTexte(nullptr, u"Hello", 1, 0, &clLignes);
  const double dLargeur = m_pclSortie->dMesureTexteUtile(u"Hello", 1, 0);
  EXPECT_NEAR(m_pclSortie->dSetPositionX(-1.0), dLargeur, MM_PAR_UNITE);
  ASSERT_EQ(clLignes.nGetNombre(), 1);
  EXPECT_EQ(std::u16string(clLignes.pGetA(0)->pszGetTexte()), u"Hello");
  m_pclSortie->vImprimeLigneTexte(nullptr, LOREM, 1, 1, nullptr);
  EXPECT_DOUBLE_EQ(m_pclSortie->dSetPositionX(-1.0), 0.0);
}

TEST_F(PrinterTest, RichMeasuresWithoutAParserAnswerNothing) {
  // the HTML and RTF parsers are a host service this platform lacks: no height, no index
  EXPECT_EQ(m_pclSortie->dMesureTexteRicheLargeur(u"plain text", -1, 0, 50.0, 0.0, 0, 0, 0), 0.0);
  EXPECT_EQ(m_pclSortie->dMesureTexteRicheParam(nullptr, 0, 0, 50.0), 0.0);
  EXPECT_EQ(m_pclSortie->nMesureTexteRicheRectangle(nullptr, 0, 0, 0.0, 0.0, 50.0, 50.0), 0);
  EXPECT_EQ(m_pclSortie->dMesureHauteurTexte(u"text", -1, 50.0), 0.0);
}

}  // namespace
