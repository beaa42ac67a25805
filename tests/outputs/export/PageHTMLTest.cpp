// The stand-in host's page object: document life cycle, pages, escaping of every text, and the
// placement of the HTML it writes, checked on a page drawn by headless Chromium.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "outputs/css/CStyleCSSLight.h"
#include "platform/vm/api/IPageHTML.h"
#include "platform/vm/lib/CHoteVM.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "tests/outputs/export/ExportTestSupport.h"

namespace {

using Remplissage = std::function<void(IElementPageHTML&, IPseudoElementCSS&)>;

// Drives the host's HTML page object the way an export does and checks what ends up on disk. Each
// test gets a fresh object from a registry of its own; the helpers open it on a file in a
// temporary folder and add elements, and the test ends the document before reading the result back
// as text or as a Chromium picture. Objects are counted by hand: whatever is obtained from the
// page must be given back with vLibere, and TearDown releases the page itself.
class PageHTMLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    klvm::EnregistrePageHTML(m_clPrincipal);
    m_pclPage = pclCreePage();
    ASSERT_NE(m_pclPage, nullptr);
  }
  void TearDown() override {
    // A test that released the page itself leaves null here, which prevents a second release.
    if (m_pclPage != nullptr) m_pclPage->vLibere();
  }

  // Gives null when the registry makes nothing for the kind asked. The caller owns the result and
  // ends it with vLibere.
  IPageHTML* pclCreePage(int nGenre = IPageHTML::GENRE) {
    return static_cast<IPageHTML*>(
        m_clPrincipal.pclCreeObjetModule(nGenre, IPageHTML::MODULE_HTML, IPageHTML::CLASSE, nullptr));
  }

  // Opens the document on the file with the options record filled by the caller.
  BOOL bOuvre(const std::string& sFichier, const std::function<void(STOptionsPageHTML&)>& fOptions = {}) {
    // The page hands out its options with a hold for the caller, so they are filled in place,
    // passed to the opening, and released only after it.
    IOptionsPageHTML* pclOptions = m_pclPage->pGetOptions();
    if (fOptions) fOptions(*pclOptions->pGetOptions());
    // Widens byte by byte, so the path has to be plain ASCII.
    const std::u16string s(sFichier.begin(), sFichier.end());
    const BOOL b = m_pclPage->bOuvre(s.c_str(), pclOptions);
    pclOptions->vLibere();
    return b;
  }

  // One element built as the exports build theirs: the style record is filled after it was
  // handed over, and both are released once the element joined the page.
  void Ajoute(eELEMENTPAGE eType, const Remplissage& fRemplit) {
    // The null check below leaves only this helper when it fails; the calling test runs on.
    IElementPageHTML* pclElement = m_pclPage->pCreeElement();
    ASSERT_NE(pclElement, nullptr);
    pclElement->vSetActif(1);
    pclElement->vSetType(eType);
    XCStyleCSSLight clStyle;
    pclElement->vSetStyle(clStyle.pclGetStyle());
    // The callback writes into the record the element already refers to, so it must run before
    // bAjouteElement, when the page takes the element in.
    fRemplit(*pclElement, *clStyle.pclGetStyle()->pGetPseudoElement(1));
    EXPECT_TRUE(m_pclPage->bAjouteElement(pclElement));
    pclElement->vLibere();
  }

  // The second corner is exclusive: x from 5 to 50 gives a box 45 wide. Colours are COLORREF, with
  // red in the low byte.
  void AjouteBoite(eELEMENTPAGE eType, int x1, int y1, int x2, int y2, COLORREF nFond) {
    Ajoute(eType, [&](IElementPageHTML& e, IPseudoElementCSS& css) {
      e.vSetX(x1);
      e.vSetY(y1);
      e.vSetX2(x2);
      e.vSetY2(y2);
      css.vSetCouleurFond(nFond);
    });
  }

  // Unlike the boxes, a text is placed by its corner and its size, and always in Arial 12 points.
  void AjouteTexte(const std::u16string& sTexte, int x, int y, int nLargeur, int nHauteur) {
    Ajoute(ELEMENTPAGE_TEXTE, [&](IElementPageHTML& e, IPseudoElementCSS& css) {
      e.vSetTexte(sTexte.c_str());
      e.vSetX(x);
      e.vSetY(y);
      e.vSetLargeur(nLargeur);
      e.vSetHauteur(nHauteur);
      css.vSetFamillePolice(u"Arial");
      css.vSetTaillePolice(IPseudoElementCSS::UNITCSS_PT, 12.0);
    });
  }

  klvm::CVMPrincipal m_clPrincipal;
  // Owned by the fixture; TearDown runs before the members are destroyed, so a page that finishes
  // its file on release still has its registry and folder.
  IPageHTML* m_pclPage = nullptr;
  kltest::CDossierTemporaire m_clDossier;
};

// SetUp has already proved that kind zero works; here another kind must give null rather than some
// default object.
TEST_F(PageHTMLTest, IsMadeForKindZeroOnly) {
  EXPECT_EQ(pclCreePage(1), nullptr);
  IOptionsPageHTML* pclOptions = m_pclPage->pGetOptions();
  const STOptionsPageHTML& st = *pclOptions->pGetOptions();
  // the PDF export fills its later words only from version 27 on
  EXPECT_GE(st.nVersion, 27);
  EXPECT_EQ(pclOptions->nGetVersion(), st.nVersion);
  EXPECT_EQ(st.nCouleurFond, 0xFFFFFFu);
  pclOptions->vLibere();
}

// Uses a complete host without registering the page class by hand, which shows that the host does
// so itself.
TEST(PageHTMLHostTest, TheHostHandsOutTheHtmlPageObject) {
  klvm::CHoteVM clHote;
  auto* pclPage = static_cast<IPageHTML*>(
      clHote.clPrincipal().pclCreeObjetModule(IPageHTML::GENRE, IPageHTML::MODULE_HTML, IPageHTML::CLASSE, nullptr));
  ASSERT_NE(pclPage, nullptr);
  IElementPageHTML* pclElement = pclPage->pCreeElement();
  ASSERT_NE(pclElement, nullptr);
  EXPECT_GE(pclElement->nGetVersion(), 2);
  pclElement->vLibere();
  pclPage->vLibere();
}

TEST_F(PageHTMLTest, WritesEachPageInOrderWithTheBackgroundOfTheOptions) {
  const std::string sFichier = m_clDossier.sFichier("doc.htm");
  // A refused opening must leave the page usable, as the next line opens the same object.
  EXPECT_FALSE(m_pclPage->bOuvre(u"", nullptr));
  // COLORREF 0x0000FF is red, hence the #ff0000 looked for in the file.
  ASSERT_TRUE(bOuvre(sFichier, [](STOptionsPageHTML& st) { st.nCouleurFond = 0x0000FF; }));
  AjouteTexte(u"first page", 10, 10, 100, 20);
  EXPECT_EQ(m_pclPage->nGetNombrePages(), 1);
  ASSERT_TRUE(m_pclPage->bNouvellePage());
  AjouteBoite(ELEMENTPAGE_RECTANGLE, 5, 6, 50, 60, 0x00FF00);
  EXPECT_EQ(m_pclPage->nGetNombrePages(), 2);
  ASSERT_TRUE(m_pclPage->bTermine());
  // A document ends once; a second end reports failure.
  EXPECT_FALSE(m_pclPage->bTermine());

  const std::string s = kltest::sLitFichier(sFichier);
  const size_t nPage1 = s.find("id=\"kl-page-1\"");
  const size_t nTexte = s.find("first page");
  const size_t nPage2 = s.find("id=\"kl-page-2\"");
  // Corners become a size: 50 - 5 = 45 wide and 60 - 6 = 54 high.
  const size_t nBoite = s.find("left:5px;top:6px;width:45px;height:54px;background-color:#00ff00");
  ASSERT_NE(nPage1, std::string::npos);
  ASSERT_NE(nPage2, std::string::npos);
  EXPECT_LT(nPage1, nTexte);
  EXPECT_LT(nTexte, nPage2);
  EXPECT_LT(nPage2, nBoite) << s;
  EXPECT_NE(s.find("background-color:#ff0000"), std::string::npos) << "page background (red) missing";
  // The last eight characters are the seven of the closing tag and a line feed, so nothing follows
  // the end of the document.
  EXPECT_EQ(s.substr(s.size() - 8), "</html>\n");
}

TEST_F(PageHTMLTest, ElementsBeforeTheOpeningJoinTheFirstPage) {
  // a report lays out its first page before it opens its export
  AjouteTexte(u"laid out early", 0, 0, 100, 20);
  const std::string sFichier = m_clDossier.sFichier("rapport.htm");
  ASSERT_TRUE(bOuvre(sFichier));
  AjouteTexte(u"after opening", 0, 30, 100, 20);
  ASSERT_TRUE(m_pclPage->bTermine());
  const std::string s = kltest::sLitFichier(sFichier);
  // Opening must not start another page when elements are already waiting, and the count stays
  // readable after the end.
  EXPECT_EQ(m_pclPage->nGetNombrePages(), 1);
  EXPECT_LT(s.find("laid out early"), s.find("after opening"));
  EXPECT_EQ(s.find("kl-page-2"), std::string::npos);
}

TEST_F(PageHTMLTest, GivingUpLeavesTheEarlierFileAndReleasingWithoutEndKeepsIt) {
  const std::string sAbandon = m_clDossier.sFichier("abandon.htm");
  { std::ofstream(sAbandon) << "earlier"; }
  ASSERT_TRUE(bOuvre(sAbandon));
  AjouteTexte(u"one", 0, 0, 10, 10);
  m_pclPage->bNouvellePage();
  // Two pages are under way by now, yet the target keeps its old content: the new document takes
  // the name only when it ends.
  EXPECT_EQ(kltest::sLitFichier(sAbandon), "earlier") << "nothing shows under the name before the end";
  m_pclPage->vAbandonne();
  EXPECT_EQ(kltest::sLitFichier(sAbandon), "earlier");
  EXPECT_EQ(kltest::sListeDossier(m_clDossier.s()), "abandon.htm") << "no temporary file is left";
  EXPECT_FALSE(m_pclPage->bTermine());
  std::filesystem::remove(sAbandon);

  // The abandoned page can no longer be ended, so a new one takes its place in the fixture and the
  // old one is released here.
  IPageHTML* pclAutre = pclCreePage();
  std::swap(pclAutre, m_pclPage);
  pclAutre->vLibere();
  const std::string sGarde = m_clDossier.sFichier("garde.htm");
  ASSERT_TRUE(bOuvre(sGarde));
  AjouteTexte(u"kept", 0, 0, 10, 10);
  // Release without bTermine completes the file, closing tag included, whereas vAbandonne drops
  // it.
  m_pclPage->vLibere();
  m_pclPage = nullptr;
  const std::string s = kltest::sLitFichier(sGarde);
  EXPECT_NE(s.find(">kept</div>"), std::string::npos) << s;
  EXPECT_NE(s.find("</html>"), std::string::npos);
}

TEST_F(PageHTMLTest, OpeningFailsWhenTheFolderIsMissingOrTheNameIsAFolder) {
  // Cleared so that the ENOENT below can only come from this opening. The helper releases the
  // options before returning, so errno has to survive that release too.
  errno = 0;
  EXPECT_FALSE(bOuvre(m_clDossier.sFichier("missing/doc.htm")));
  EXPECT_EQ(errno, ENOENT);
  std::filesystem::create_directory(m_clDossier.sFichier("dossier.htm"));
  EXPECT_FALSE(bOuvre(m_clDossier.sFichier("dossier.htm")));
  // No reset is needed before this case, since a leftover ENOENT would not match.
  EXPECT_EQ(errno, EISDIR);
  // Only the folder made by the test is listed: failed openings leave no temporary file.
  EXPECT_EQ(kltest::sListeDossier(m_clDossier.s()), "dossier.htm");
}

TEST_F(PageHTMLTest, EveryTextAndAttributeShowsLiterally) {
  const std::string sFichier = m_clDossier.sFichier("echappe.htm");
  ASSERT_TRUE(bOuvre(sFichier));
  // The CR LF pair must give a single line break, not two.
  AjouteTexte(u"a<b>&\"'</b>\r\nline two", 0, 0, 200, 40);
  Ajoute(ELEMENTPAGE_LIEN_TEXTE, [](IElementPageHTML& e, IPseudoElementCSS& css) {
    e.vSetTexte(u"<link>");
    e.vSetTexteAnnexe1(u"http://example.invalid/?a=\"b\"&c='d'");
    e.vSetTexteAnnexe2(u"_blank");
    e.vSetTexteLien(u"tip\"<>");
    // This value sits in a CSS string inside an HTML attribute, so it is escaped twice: the inner
    // quote becomes \27 with a space ending the escape, and the quotes around the whole name
    // become &#39;.
    css.vSetFamillePolice(u"Ar'ial\"</style><script>");
  });
  Ajoute(ELEMENTPAGE_IMAGE, [](IElementPageHTML& e, IPseudoElementCSS&) {
    // An image name is a URL, so it is percent-encoded: the space gives %20 and the double quote
    // %22.
    e.vSetNomFichierImage(u"IMG a\"b<c>.gif");
    e.vSetLargeur(10);
    e.vSetHauteur(10);
  });
  Ajoute(ELEMENTPAGE_STYLE, [](IElementPageHTML& e, IPseudoElementCSS&) {
    // Entities are not decoded inside a style element, so each < becomes the CSS escape \3C
    // instead, and the text cannot close the element early.
    e.vSetContenuStyle(u".x{color:red}</style><script>alert(1)</script>");
  });
  ASSERT_TRUE(m_pclPage->bTermine());
  const std::string s = kltest::sLitFichier(sFichier);

  // Rows marked false must appear nowhere in the file, whichever element could have let them
  // through.
  struct {
    const char* psz;
    bool bPresent;
  } const aCas[] = {
      {">a&lt;b&gt;&amp;&quot;&#39;&lt;/b&gt;<br>line two</div>", true},
      {"<b>", false},
      {"href=\"http://example.invalid/?a=&quot;b&quot;&amp;c=&#39;d&#39;\"", true},
      {"target=\"_blank\" rel=\"noopener noreferrer\"", true},
      {"title=\"tip&quot;&lt;&gt;\"", true},
      {">&lt;link&gt;</a>", true},
      {"font-family:&#39;Ar\\27 ial\\22 \\3C /style\\3E \\3C script\\3E &#39;", true},
      {"src=\"IMG%20a%22b%3Cc%3E.gif\"", true},
      {".x{color:red}\\3C /style>\\3C script>", true},
      {"<script>", false},
  };
  for (const auto& cas : aCas) {
    EXPECT_EQ(s.find(cas.psz) != std::string::npos, cas.bPresent) << cas.psz << "\n" << s;
  }
}

TEST_F(PageHTMLTest, DecorationsCombineAndFontSizesFollowThePageResolution) {
  const std::string sFichier = m_clDossier.sFichier("police.htm");
  ASSERT_TRUE(bOuvre(sFichier));
  Ajoute(ELEMENTPAGE_TEXTE, [](IElementPageHTML& e, IPseudoElementCSS& css) {
    e.vSetTexte(u"styled");
    css.vSetTaillePolice(IPseudoElementCSS::UNITCSS_PT, 36.0);
    // The two decoration bits are set together and both must reach the one text-decoration
    // property.
    css.vSetDecoration(2 | 8);
    css.vSetGraisse(2);
    css.vSetStylePolice(2);
    css.vSetCadrageHorizontal(3);
    css.vSetCadrageVertical(7);
  });
  ASSERT_TRUE(m_pclPage->bTermine());
  const std::string s = kltest::sLitFichier(sFichier);
  // 36 points at 100 units per inch
  EXPECT_NE(s.find("font-size:50px;font-weight:700;font-style:italic;text-decoration:underline line-through;"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("text-align:right;justify-content:flex-end"), std::string::npos) << s;
}

// Boxes, an ellipse and a line placed in page units land on the same screen pixels.
TEST_F(PageHTMLTest, ChromiumDrawsElementsAtTheirPageUnits) {
  if (kltest::sChromium().empty()) GTEST_SKIP() << "chromium is not installed";
  const std::string sFichier = m_clDossier.sFichier("geometrie.htm");
  ASSERT_TRUE(bOuvre(sFichier));
  AjouteBoite(ELEMENTPAGE_RECTANGLE, 100, 50, 200, 150, 0x0000FF);  // red
  AjouteBoite(ELEMENTPAGE_ELLIPSE, 250, 50, 350, 150, 0xFF0000);    // blue
  // Four units thick and centred on y = 200, the line covers rows 198 to 201; the points at 197
  // and 203 must stay white.
  Ajoute(ELEMENTPAGE_LIGNE, [](IElementPageHTML& e, IPseudoElementCSS& css) {
    e.vSetX(50);
    e.vSetY(200);
    e.vSetX2(350);
    e.vSetY2(200);
    e.vSetEpaisseur(4);
    css.vSetCouleur(0x00FF00);
  });
  ASSERT_TRUE(m_pclPage->bTermine());

  cairo_surface_t* pImage = kltest::pCaptureChromium(sFichier, 400, 300);
  ASSERT_NE(pImage, nullptr);
  // Expected colours are 0xRRGGBB, the reverse of the COLORREF values above. Points sit on both
  // sides of the edges: 199 is inside the red box and 200 outside. For the ellipse, centred on
  // (300, 100) with radius 50, (300, 52) is 48 away and blue, while (252, 52) is about 68 away and
  // white.
  struct {
    int x, y;
    uint32_t nCouleur;
  } const aPoints[] = {
      {100, 50, 0xFF0000}, {199, 149, 0xFF0000}, {99, 50, 0xFFFFFF}, {100, 49, 0xFFFFFF}, {200, 149, 0xFFFFFF},
      {199, 150, 0xFFFFFF}, {300, 100, 0x0000FF}, {252, 52, 0xFFFFFF}, {300, 52, 0x0000FF}, {50, 200, 0x00FF00},
      {349, 201, 0x00FF00}, {200, 197, 0xFFFFFF}, {200, 203, 0xFFFFFF}, {49, 200, 0xFFFFFF}, {350, 200, 0xFFFFFF},
  };
  for (const auto& pt : aPoints) {
    EXPECT_TRUE(kltest::bProche(kltest::nPixel(pImage, pt.x, pt.y), pt.nCouleur))
        << "(" << pt.x << ", " << pt.y << ") is " << std::hex << kltest::nPixel(pImage, pt.x, pt.y);
  }
  // The capture belongs to the test, which has to destroy it.
  cairo_surface_destroy(pImage);
}

}  // namespace
