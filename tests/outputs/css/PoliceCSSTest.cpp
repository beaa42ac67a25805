// Font conversions of CSS properties: size codes to LOGFONTW heights, HTML sizes, the default
// and checked LOGFONTW, and the HTML font description.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "outputs/css/CGestCSS.h"
#include "outputs/css/CSS.h"
#include "outputs/css/STPoliceHtml.h"
#include "platform/vm/lib/fonts/CServicePolice.h"
#include "tests/outputs/css/CSSTestDoubles.h"

namespace {

using U = IPseudoElementCSS;

// Checks how stored font properties become Windows font heights, HTML size digits and complete
// font records. Heights are negative for ordinary sizes and relative ones rest on a base of 16 for
// serif and 13 otherwise, so 150 percent of 16 gives -24. vVersLogFontDefaut fills a record from
// the style without consulting the family list; vVersLogFont walks that list through a font
// service, takes the first face the service realises and falls back to a default face. A test
// double records requests and live fonts, and the last test uses the fontconfig service instead.
TEST(PoliceCSSTest, FontSizeCodesGiveLogFontHeights) {
  struct {
    int nUnite;
    BOOL bSerif;
    double dValeur;
    // Measured units scale to 96 per inch: 9 points give 9 * 96 / 72 = 12, half an inch 48. The
    // sign is flipped, so -15.9 pixels give 15; code 31 and the override unit give 0.
    int nHauteur;
  } const astCas[] = {
      {U::UNITCSS_PT, FALSE, 9.0, -12},
      {U::UNITCSS_PT, FALSE, 10.5, -14},  // floor of 14.5
      {U::UNITCSS_PX, FALSE, 15.9, -15},
      {U::UNITCSS_PX, TRUE, -15.9, 15},
      {U::UNITCSS_AUCUNE, TRUE, 99.0, -16},
      {U::UNITCSS_AUCUNE, FALSE, 0.0, -13},
      {U::UNITCSS_RELATIVE2, TRUE, 5.0, -16},
      {U::UNITCSS_CM, FALSE, 2.54, -96},
      {U::UNITCSS_MM, FALSE, 25.4, -96},
      {U::UNITCSS_IN, FALSE, 0.5, -48},
      {U::UNITCSS_PC, FALSE, 1.0, -16},
      {U::UNITCSS_POURCENT, TRUE, 150.0, -24},
      {U::UNITCSS_POURCENT, FALSE, 50.0, -6},  // -13 * 0.5 truncated
      {U::UNITCSS_TAILLE1, FALSE, 0.0, -9},
      {U::UNITCSS_TAILLE2, FALSE, 0.0, -13},
      {U::UNITCSS_TAILLE3, TRUE, 0.0, -16},
      {U::UNITCSS_TAILLE4, TRUE, 0.0, -19},
      {U::UNITCSS_TAILLE5, TRUE, 0.0, -24},
      {U::UNITCSS_TAILLE6, TRUE, 0.0, -32},
      {U::UNITCSS_TAILLE7, TRUE, 0.0, -48},
      {U::UNITCSS_PLUSGRAND, TRUE, 0.0, -24},
      {U::UNITCSS_PLUSGRAND, FALSE, 0.0, -19},
      {U::UNITCSS_PLUSPETIT, TRUE, 0.0, -16},
      {U::UNITCSS_PLUSPETIT, FALSE, 0.0, -13},
      {U::UNITCSS_PLUS1, FALSE, 0.0, -19},
      {U::UNITCSS_PLUS3, TRUE, 0.0, -48},
      {U::UNITCSS_PLUS6, TRUE, 0.0, -64},
      {U::UNITCSS_MOINS1, TRUE, 0.0, -16},
      {U::UNITCSS_MOINS6, FALSE, 0.0, -9},
      {31, TRUE, 12.0, 0},
      {U::UNITCSS_SURCHARGE, TRUE, 12.0, 0},
      {U::UNITCSS_PX, FALSE, 1e12, -INT_MAX},  // saturated, not undefined
  };
  for (const auto& st : astCas) {
    EXPECT_EQ(CSS_nTaillePoliceEnPoints(st.nUnite, st.bSerif, st.dValeur), st.nHauteur)
        << "code " << st.nUnite << " serif " << st.bSerif << " value " << st.dValeur;
  }
}

// The sign is ignored: -13 and 12 both give size 3. INT_MIN needs its own care, because its
// negation does not fit an int.
TEST(PoliceCSSTest, HtmlSizeOfPoints) {
  const std::pair<int, int> astCas[] = {{-13, 3}, {12, 3}, {11, 2}, {36, 7}, {0, 1},   {9, 1},
                                        {10, 2},  {35, 6}, {24, 6}, {23, 5}, {INT_MIN, 7}};
  for (const auto& [nTaille, nHtml] : astCas) EXPECT_EQ(CSS_nTailleHtml(nTaille), nHtml) << nTaille;
}

TEST(PoliceCSSTest, HtmlSizeDigitOfTheFontSize) {
  struct {
    U::eUNITCSS nUnite;
    double dValeur;
    WCHAR wAttendu;
  } const astCas[] = {
      {U::UNITCSS_CM, 1.0, u'6'},  // 28.3 points
      {U::UNITCSS_MM, 5.0, u'4'},  // 14.17 points, truncated to 14
      {U::UNITCSS_IN, 0.25, u'5'},
      {U::UNITCSS_PX, 16.0, u'3'},
      {U::UNITCSS_PT, 9.0, u'1'},
      {U::UNITCSS_PC, 2.0, u'6'},
      {U::UNITCSS_RELATIVE1, 0.0, u'3'},
      {U::UNITCSS_POURCENT, 200.0, u'6'},
      {U::UNITCSS_PX, 1e300, u'7'},
      {U::UNITCSS_AUCUNE, 12.0, 0},
      {U::UNITCSS_TAILLE3, 0.0, 0},
      {U::UNITCSS_MOINS2, 0.0, 0},
  };
  for (const auto& st : astCas) {
    CGestCSS cl;
    cl.vSetTaillePolice(st.nUnite, st.dValeur);
    EXPECT_EQ(cl.wGetTailleHtml(), st.wAttendu) << "code " << st.nUnite << " value " << st.dValeur;
  }
}

TEST(PoliceCSSTest, HtmlFontDescription) {
  struct {
    U::eUNITCSS nUnite;
    double dValeur;
    // Some steps have a text here although wGetTailleHtml yields 0 for TAILLE3: TAILLE1 gives 1
    // and PLUSGRAND gives +1. PLUS2 and MOINS6 leave the text empty.
    std::u16string sTaille;
  } const astCas[] = {
      {U::UNITCSS_AUCUNE, 0.0, u""},  {U::UNITCSS_TAILLE1, 0.0, u"1"},  {U::UNITCSS_TAILLE7, 0.0, u"7"},
      {U::UNITCSS_PLUSGRAND, 0.0, u"+1"}, {U::UNITCSS_PLUSPETIT, 0.0, u"-1"}, {U::UNITCSS_PLUS2, 0.0, u""},
      {U::UNITCSS_MOINS6, 0.0, u""},  {U::UNITCSS_PT, 12.0, u"3"},      {U::UNITCSS_PX, 48.0, u"7"},
  };
  for (const auto& st : astCas) {
    CGestCSS cl;
    cl.vSetTaillePolice(st.nUnite, st.dValeur);
    STPoliceHtml stPolice;
    std::memset(&stPolice, 0x55, sizeof(stPolice));
    EXPECT_TRUE(cl.bGetPoliceHtml(&stPolice));
    EXPECT_EQ(std::u16string(stPolice.szTaille), st.sTaille) << "code " << st.nUnite;
    // Index 2 is the terminator's place after a two-character size such as +1; it is cleared for
    // shorter sizes too.
    EXPECT_EQ(stPolice.szTaille[2], 0);
    EXPECT_EQ(stPolice.szFace[0], 0);
    EXPECT_EQ(stPolice.abReserve[0], 0x55);  // not written
  }

  CGestCSS cl;
  const std::u16string sLongue(250, u'x');
  cl.vSetFamillePolice(sLongue.c_str());
  cl.vSetGraisse(2);
  cl.vSetStylePolice(2);
  // Bits 2 and 8 come out under their own values in nSouligne and nBarre; 0x40 shows in neither.
  cl.vSetDecoration(2 | 8 | 0x40);
  cl.vSetJeuCaracteres(0x1CC);
  STPoliceHtml stPolice;
  cl.bGetPoliceHtml(&stPolice);
  EXPECT_EQ(std::u16string(stPolice.szFace), sLongue.substr(0, 200));
  EXPECT_EQ(stPolice.bGras, 1);
  EXPECT_EQ(stPolice.bItalique, 1);
  EXPECT_EQ(stPolice.nSouligne, 2);
  EXPECT_EQ(stPolice.nBarre, 8);
  EXPECT_EQ(stPolice.nJeuCaracteres, 0xCC);
  cl.vSetGraisse(11);  // 700 as a LOGFONTW weight, but only code 2 is bold here
  cl.vSetStylePolice(3);
  cl.bGetPoliceHtml(&stPolice);
  EXPECT_EQ(stPolice.bGras, 0);
  EXPECT_EQ(stPolice.bItalique, 0);
}

std::u16string Face(const LOGFONTW& st) { return st.lfFaceName; }

TEST(PoliceCSSTest, DefaultLogFontOfANewSet) {
  CGestCSS cl;
  LOGFONTW st;
  std::memset(&st, 0x55, sizeof(st));
  cl.vVersLogFontDefaut(&st, FALSE);
  EXPECT_EQ(Face(st), u"ms sans serif");
  EXPECT_EQ(st.lfHeight, -13);
  EXPECT_EQ(st.lfWeight, 0);
  EXPECT_EQ(st.lfItalic | st.lfUnderline | st.lfStrikeOut, 0);
  EXPECT_EQ(st.lfCharSet, 1);
  EXPECT_EQ(st.lfWidth | st.lfEscapement | st.lfQuality, 0);

  cl.vSetFamillePolice(u"Arial");  // not consulted
  cl.vSetTaillePolice(U::UNITCSS_PT, 9.0);
  // Unlike the family, the size set above is used: 9 points give -12.
  cl.vVersLogFontDefaut(&st, TRUE);
  EXPECT_EQ(Face(st), u"Times New Roman");
  EXPECT_EQ(st.lfHeight, -12);
}

// Styles 2 and 7 give italics and 1 does not. Decoration is a bit mask: 10 is 2 + 8, underline and
// strike-out, while 4 shows as neither. Weight codes 5, 9 and 13 follow (code - 4) * 100, so 9
// gives 500; 14 and the marker -1 give 0.
TEST(PoliceCSSTest, LogFontStylesDecorationAndWeights) {
  struct {
    int nStyle, nDecoration, nGraisse;
    BYTE bItalique, bSouligne, bBarre;
    LONG nPoids;
  } const astCas[] = {
      {0, 0, 0, 0, 0, 0, 0},       {1, 0, 1, 0, 0, 0, 400},    {2, 2, 2, 1, 1, 0, 700},
      {7, 8, 3, 1, 0, 1, 900},     {0, 10, 5, 0, 1, 1, 100},   {0, 4, 9, 0, 0, 0, 500},
      {0, 0, 13, 0, 0, 0, 900},    {0, 0, 14, 0, 0, 0, 0},     {0, 0, -1, 0, 0, 0, 0},
  };
  for (const auto& c : astCas) {
    CGestCSS cl;
    cl.vSetStylePolice(c.nStyle);
    cl.vSetDecoration(c.nDecoration);
    cl.vSetGraisse(c.nGraisse);
    LOGFONTW st;
    cl.vVersLogFontDefaut(&st, FALSE);
    EXPECT_EQ(st.lfItalic, c.bItalique) << c.nStyle;
    EXPECT_EQ(st.lfUnderline, c.bSouligne) << c.nDecoration;
    EXPECT_EQ(st.lfStrikeOut, c.bBarre) << c.nDecoration;
    EXPECT_EQ(st.lfWeight, c.nPoids) << c.nGraisse;
  }
}

// pszFamille may be null, meaning no family; bSerif chooses which default face ends the search.
struct STFaceCas {
  const char16_t* pszFamille;
  BOOL bSerif;
  const char16_t* pszFace;
};

TEST(PoliceCSSTest, CheckedLogFontTakesTheFirstFaceTheServiceRealises) {
  const STFaceCas astCas[] = {
      {u" 'Garamond' , Arial", FALSE, u"Garamond"},
      {u"Nulle,, ,Garamond", FALSE, u"Garamond"},
      {u"Nulle", FALSE, u"ms sans serif"},
      {u"Nulle", TRUE, u"Times New Roman"},
      {nullptr, TRUE, u"Times New Roman"},
      {nullptr, FALSE, u"ms sans serif"},
      {u"garamond", FALSE, u"garamond"},  // the service's name matches whatever the case
  };
  for (const auto& c : astCas) {
    // The list is split at commas, spaces and quotes around a name are dropped, empty names are
    // skipped, and Nulle is passed over because this service does not offer it.
    csstest::CServicePoliceTest clService({u"Garamond", u"Times New Roman", u"ms sans serif"});
    CGestCSS cl;
    cl.vSetFamillePolice(c.pszFamille);
    cl.vSetTaillePolice(U::UNITCSS_PT, 9.0);
    cl.vSetGraisse(2);
    LOGFONTW st;
    cl.vVersLogFont(&st, c.bSerif, &clService);
    EXPECT_EQ(Face(st), c.pszFace) << std::string(Face(st).begin(), Face(st).end());
    EXPECT_EQ(st.lfHeight, -12);
    EXPECT_EQ(st.lfWeight, 700);
    // The fonts created for the trials have been released, whether or not a face matched.
    EXPECT_EQ(clService.m_nPolicesVivantes, 0);
  }

  csstest::CServicePoliceTest clService({u"Garamond"});
  CGestCSS cl;
  LOGFONTW st;
  cl.vVersLogFont(&st, FALSE, &clService);  // the default list, face by face
  // Both faces fail since this service offers only Garamond, which exposes the order of the
  // built-in list.
  EXPECT_EQ(clService.m_tabDemandes, (std::vector<std::u16string>{u"Microsoft sans serif", u"ms sans serif"}));
  // With this flag even the offered Garamond is not realised, and the default face is used.
  clService.m_bSansPolice = true;
  cl.vSetFamillePolice(u"Garamond");
  cl.vVersLogFont(&st, FALSE, &clService);
  EXPECT_EQ(Face(st), u"ms sans serif");
  // Without a service no face can be tried; the serif flag alone picks the name.
  cl.vVersLogFont(&st, TRUE, nullptr);
  EXPECT_EQ(Face(st), u"Times New Roman");
}

TEST(PoliceCSSTest, LongFamilyListsAndFacesAreCut) {
  csstest::CServicePoliceTest clService({});
  CGestCSS cl;
  // a 40-character face is cut to 31 characters; a list beyond the working copy is cut too
  std::u16string sListe = std::u16string(40, u'a') + u"," + std::u16string(300, u'b') + u",Garamond";
  cl.vSetFamillePolice(sListe.c_str());
  LOGFONTW st;
  cl.vVersLogFont(&st, FALSE, &clService);
  // Two requests, not three: Garamond lay beyond the cut. The default face is then written without
  // being requested.
  ASSERT_EQ(clService.m_tabDemandes.size(), 2u);
  // lfFaceName has 32 characters, the last for the terminator, which leaves 31.
  EXPECT_EQ(clService.m_tabDemandes[0], std::u16string(31, u'a'));
  EXPECT_EQ(clService.m_tabDemandes[1], std::u16string(31, u'b'));
  EXPECT_EQ(Face(st), u"ms sans serif");
}

// The host's font service on fontconfig: faces that are installed, or bound to an installed
// metric twin, are realised under their own names; others fall through to the next face.
TEST(PoliceCSSTest, FontconfigServiceRealisesInstalledFacesAndTheirTwins) {
  klvm::CServicePolice clService;
  const STFaceCas astCas[] = {
      {u"Aucune Police Pareille, 'Courier New'", FALSE, u"Courier New"},
      {u"Arial", FALSE, u"Arial"},
      {u"liberation serif", TRUE, u"liberation serif"},
      {u"Aucune Police Pareille", TRUE, u"Times New Roman"},
  };
  for (const auto& c : astCas) {
    CGestCSS cl;
    cl.vSetFamillePolice(c.pszFamille);
    LOGFONTW st;
    cl.vVersLogFont(&st, c.bSerif, &clService);
    EXPECT_EQ(Face(st), c.pszFace) << std::string(Face(st).begin(), Face(st).end());
  }
  IPoliceTest* pclPolice = clService.pclCreePoliceTest();
  ASSERT_NE(pclPolice, nullptr);
  EXPECT_EQ(std::u16string(pclPolice->pszGetNomFace(0)), u"");
  LOGFONTW st{};
  // The record starts zeroed and copy adds no terminator, so the limit of 31 keeps the last
  // character zero. The second name, 22 characters, covers the 15 of the first; a shorter one
  // would leave a tail.
  std::u16string(u"Liberation Sans").copy(st.lfFaceName, 31);
  st.lfWeight = 700;
  pclPolice->vSetLogFont(&st);
  EXPECT_EQ(std::u16string(pclPolice->pszGetNomFace(0)), u"Liberation Sans");
  std::u16string(u"Aucune Police Pareille").copy(st.lfFaceName, 31);
  pclPolice->vSetLogFont(&st);
  const std::u16string sRepli = pclPolice->pszGetNomFace(0);
  EXPECT_FALSE(sRepli.empty());
  // The substitute reports its own name, so comparing names reveals that the requested face is
  // missing.
  EXPECT_NE(sRepli, u"Aucune Police Pareille");
  EXPECT_EQ(pclPolice->Release(), 0u);
}

}  // namespace
