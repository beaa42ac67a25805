// The stand-in host's page object for the PDF and XML exports: which format each module writes,
// which page a pushed page format applies to, and the margins that place the elements.
#include <gtest/gtest.h>

#include <cairo-pdf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "outputs/css/CStyleCSSLight.h"
#include "platform/vm/api/IPageHTML.h"
#include "platform/vm/api/STFormatPageHote.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "tests/outputs/export/pdf/OutilsExport.h"

namespace {

using kltest::stExecute;

STFormatPageHote stFormat() {
  STFormatPageHote st{};
  st.nTaille = STFormatPageHote::TAILLE;
  st.nVersion = STFormatPageHote::VERSION;
  return st;
}

STFormatPageHote stPaysage(bool bPaysage) {
  STFormatPageHote st = stFormat();
  st.bOrientationDonnee = 1;
  st.bPaysage = bPaysage;
  return st;
}

class PagePdfTest : public ::testing::Test {
 protected:
  void SetUp() override { klvm::EnregistrePageHTML(m_clPrincipal); }
  void TearDown() override {
    if (m_pclPage != nullptr) m_pclPage->vLibere();
  }

  void Cree(int nModule) {
    m_pclPage = static_cast<IPageHTML*>(
        m_clPrincipal.pclCreeObjetModule(IPageHTML::GENRE, nModule, IPageHTML::CLASSE, nullptr));
    ASSERT_NE(m_pclPage, nullptr) << nModule;
  }
  void Ouvre(const std::string& sFichier) {
    IOptionsPageHTML* pclOptions = m_pclPage->pGetOptions();
    const std::u16string s(sFichier.begin(), sFichier.end());
    ASSERT_TRUE(m_pclPage->bOuvre(s.c_str(), pclOptions));
    pclOptions->vLibere();
  }
  // A red box of the rectangle (page units).
  void AjouteBoite(int x1, int y1, int x2, int y2) {
    IElementPageHTML* pclElement = m_pclPage->pCreeElement();
    pclElement->vSetActif(1);
    pclElement->vSetType(ELEMENTPAGE_RECTANGLE);
    pclElement->vSetX(x1);
    pclElement->vSetY(y1);
    pclElement->vSetX2(x2);
    pclElement->vSetY2(y2);
    XCStyleCSSLight clStyle;
    pclElement->vSetStyle(clStyle.pclGetStyle());
    clStyle.pclGetStyle()->pGetPseudoElement(1)->vSetCouleurFond(0x0000FF);
    EXPECT_TRUE(m_pclPage->bAjouteElement(pclElement));
    pclElement->vLibere();
  }
  // A black text in a box of the page (page units).
  void AjouteTexte(const std::u16string& sTexte, int x, int y) {
    IElementPageHTML* pclElement = m_pclPage->pCreeElement();
    pclElement->vSetActif(1);
    pclElement->vSetType(ELEMENTPAGE_TEXTE);
    pclElement->vSetX(x);
    pclElement->vSetY(y);
    pclElement->vSetLargeur(100000);
    pclElement->vSetHauteur(10000);
    pclElement->vSetTexte(sTexte.c_str());
    XCStyleCSSLight clStyle;
    pclElement->vSetStyle(clStyle.pclGetStyle());
    EXPECT_TRUE(m_pclPage->bAjouteElement(pclElement));
    pclElement->vLibere();
  }
  void Termine() {
    EXPECT_TRUE(m_pclPage->bTermine());
    m_pclPage->vLibere();
    m_pclPage = nullptr;
  }
  // Runs of spaces as one, as pdfinfo aligns its columns.
  static std::string sInfo(const std::string& sPdf) {
    std::string s;
    for (char c : stExecute("pdfinfo -f 1 -l 9 '" + sPdf + "'").sSortie) {
      if (c != ' ' || s.empty() || s.back() != ' ') s += c;
    }
    return s;
  }

  klvm::CVMPrincipal m_clPrincipal;
  IPageHTML* m_pclPage = nullptr;
  kltest::CDossierTemporaire m_clDossier;
};

TEST_F(PagePdfTest, EachExportModuleGetsItsOwnFormat) {
  struct {
    int nModule;
    const char* pszDebut;
  } const aCas[] = {{IPageHTML::MODULE_HTML, "<!DOCTYPE html>"},
                    {IPageHTML::MODULE_PDF, "%PDF-"},
                    {IPageHTML::MODULE_XML, "<?xml version=\"1.0\""}};
  for (const auto& cas : aCas) {
    Cree(cas.nModule);
    const std::string sFichier = m_clDossier.sFichier("f" + std::to_string(cas.nModule));
    Ouvre(sFichier);
    AjouteBoite(10000, 10000, 20000, 20000);
    Termine();
    EXPECT_EQ(kltest::sLitFichier(sFichier).rfind(cas.pszDebut, 0), 0u) << cas.nModule;
  }
  EXPECT_EQ(m_clPrincipal.pclCreeObjetModule(1, IPageHTML::MODULE_PDF, IPageHTML::CLASSE, nullptr), nullptr);
}

TEST_F(PagePdfTest, APageFormatAppliesFromThePageWhoseElementsFollowIt) {
  Cree(IPageHTML::MODULE_PDF);
  const std::string sPdf = m_clDossier.sFichier("formats.pdf");
  // before the opening and before any element: the first page
  const STFormatPageHote stA5 = [] {
    STFormatPageHote st = stFormat();
    st.bFormatPapierDonne = 1;
    st.nFormatPapier = 11;  // A5
    return st;
  }();
  ASSERT_TRUE(m_pclPage->bSetFormatPage(&stA5, nullptr));
  Ouvre(sPdf);
  AjouteBoite(10000, 10000, 20000, 20000);
  // after the page's first element: the next page
  const STFormatPageHote stLarge = stPaysage(true);
  ASSERT_TRUE(m_pclPage->bSetFormatPage(&stLarge, nullptr));
  AjouteBoite(30000, 30000, 40000, 40000);
  ASSERT_TRUE(m_pclPage->bNouvellePage());
  AjouteBoite(10000, 10000, 20000, 20000);
  ASSERT_TRUE(m_pclPage->bNouvellePage());
  // a page begun and not drawn on yet still takes a record
  const STFormatPageHote stHaut = stPaysage(false);
  ASSERT_TRUE(m_pclPage->bSetFormatPage(&stHaut, nullptr));
  AjouteBoite(10000, 10000, 20000, 20000);
  STFormatPageHote stFaux = stFormat();
  stFaux.nTaille = 72;
  EXPECT_FALSE(m_pclPage->bSetFormatPage(&stFaux, nullptr)) << "a record of another size";
  Termine();

  const std::string s = sInfo(sPdf);
  EXPECT_NE(s.find("Page 1 size: 419.528 x 595.276 pts"), std::string::npos) << s;
  EXPECT_NE(s.find("Page 2 size: 595.276 x 419.528 pts"), std::string::npos) << s;
  EXPECT_NE(s.find("Page 3 size: 419.528 x 595.276 pts"), std::string::npos) << s;
}

TEST_F(PagePdfTest, TheMarginsPlaceTheElements) {
  Cree(IPageHTML::MODULE_PDF);
  STFormatPageHote st = stFormat();
  st.bMargeGaucheDonnee = 1;
  st.nMargeGauche = 20000;
  st.bMargeHautDonnee = 1;
  st.nMargeHaut = 30000;
  ASSERT_TRUE(m_pclPage->bSetFormatPage(&st, nullptr));
  const std::string sPdf = m_clDossier.sFichier("marges.pdf");
  Ouvre(sPdf);
  AjouteBoite(0, 0, 10000, 10000);
  Termine();
  kltest::CPageRasterisee clPage(sPdf, 1, 150, m_clDossier.sFichier("marges"));
  ASSERT_TRUE(clPage.bValide());
  const auto bRouge = [](uint32_t n) { return n == 0xFF0000; };
  EXPECT_TRUE(bRouge(clPage.nPixelMm(25.0, 35.0))) << "the box's middle, past the margins";
  EXPECT_FALSE(bRouge(clPage.nPixelMm(18.0, 35.0)));
  EXPECT_FALSE(bRouge(clPage.nPixelMm(25.0, 28.0)));
  EXPECT_FALSE(bRouge(clPage.nPixelMm(5.0, 5.0))) << "nothing where the box would be without margins";
}

// A text is placed in its box's height by its style's vertical alignment (5 top, 6 middle,
// 7 bottom, none as top): drawn from its glyphs (one plain line) or from its layout (underlined,
// two lines), the whole text's height counts.
TEST_F(PagePdfTest, ATextSitsInItsBoxByItsVerticalAlignment) {
  Cree(IPageHTML::MODULE_PDF);
  STFormatPageHote st = stFormat();
  st.bMargeGaucheDonnee = st.bMargeHautDonnee = 1;
  st.nMargeGauche = st.nMargeHaut = 10000;
  ASSERT_TRUE(m_pclPage->bSetFormatPage(&st, nullptr));
  const std::string sPdf = m_clDossier.sFichier("cadrages.pdf");
  Ouvre(sPdf);
  enum class eLieu { Haut, Milieu, Bas };
  struct STCas {
    int nCadrage;
    const char16_t* pszTexte;
    bool bSouligne;
    eLieu eAttendu;
  };
  const STCas aCas[] = {{5, u"Aa", false, eLieu::Haut},         {0, u"Bb", false, eLieu::Haut},
                        {6, u"Cc", false, eLieu::Milieu},       {7, u"Dd", false, eLieu::Bas},
                        {7, u"Ee", true, eLieu::Bas},           {6, u"Ff", true, eLieu::Milieu},
                        {6, u"Gg\nHh", false, eLieu::Milieu}, {7, u"Ii\nJj", false, eLieu::Bas}};
  constexpr double HAUT_MM = 20.0, HAUTEUR_MM = 30.0, MARGE_MM = 10.0;
  for (size_t i = 0; i < std::size(aCas); ++i) {
    IElementPageHTML* pclElement = m_pclPage->pCreeElement();
    pclElement->vSetActif(1);
    pclElement->vSetType(ELEMENTPAGE_TEXTE);
    pclElement->vSetX(int(i) * 22000);
    pclElement->vSetY(int(HAUT_MM * 1000));
    pclElement->vSetLargeur(20000);
    pclElement->vSetHauteur(int(HAUTEUR_MM * 1000));
    pclElement->vSetTexte(aCas[i].pszTexte);
    XCStyleCSSLight clStyle;
    IPseudoElementCSS* pclProprietes = clStyle.pclGetStyle()->pGetPseudoElement(1);
    if (aCas[i].nCadrage != 0) pclProprietes->vSetCadrageVertical(aCas[i].nCadrage);
    if (aCas[i].bSouligne) pclProprietes->vSetDecoration(2);
    pclElement->vSetStyle(clStyle.pclGetStyle());
    EXPECT_TRUE(m_pclPage->bAjouteElement(pclElement));
    pclElement->vLibere();
  }
  Termine();
  const std::string sBoites = stExecute("pdftotext -bbox '" + sPdf + "' -").sSortie;
  // the words' top and bottom in mm from the page's top
  const auto fnMot = [&](const std::string& sMot, double* pdHaut, double* pdBas) {
    const size_t n = sBoites.find(">" + sMot + "<");
    if (n == std::string::npos) return false;
    double x0, y0, x1, y1;
    if (std::sscanf(sBoites.c_str() + sBoites.rfind("<word", n),
                    "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1, &y1) != 4)
      return false;
    *pdHaut = y0 * 25.4 / 72;
    *pdBas = y1 * 25.4 / 72;
    return true;
  };
  const double dHautBoite = MARGE_MM + HAUT_MM, dBasBoite = dHautBoite + HAUTEUR_MM;
  for (const STCas& c : aCas) {
    const std::u16string s(c.pszTexte);
    const size_t nLigne = s.find(u'\n');
    const std::string sPremier(s.begin(), nLigne == std::u16string::npos ? s.end() : s.begin() + long(nLigne));
    const std::string sDernier(nLigne == std::u16string::npos ? s.begin() : s.begin() + long(nLigne) + 1, s.end());
    SCOPED_TRACE(sPremier);
    double dHaut = 0, dBas = 0, dHautDernier = 0, dBasDernier = 0;
    ASSERT_TRUE(fnMot(sPremier, &dHaut, &dBas)) << sBoites;
    ASSERT_TRUE(fnMot(sDernier, &dHautDernier, &dBasDernier)) << sBoites;
    if (nLigne != std::u16string::npos) EXPECT_GE(dHautDernier, dBas - 0.1) << "the second line under the first";
    switch (c.eAttendu) {
      case eLieu::Haut: EXPECT_NEAR(dHaut, dHautBoite, 1.5); break;
      case eLieu::Milieu: EXPECT_NEAR((dHaut + dBasDernier) / 2, (dHautBoite + dBasBoite) / 2, 1.0); break;
      case eLieu::Bas: EXPECT_NEAR(dBasDernier, dBasBoite, 1.5); break;
    }
  }
}

// PDF pages are drawn on a thread of the page object's while the next ones are made: every page
// reaches the file in its order with its own format, whether the document is ended or released
// without its end; an abandoned one leaves no file, whatever was still waiting to be written.
TEST_F(PagePdfTest, PagesWrittenApartKeepTheirOrderAndFormats) {
  constexpr int PAGES = 24;
  for (const bool bTermine : {true, false}) {
    Cree(IPageHTML::MODULE_PDF);
    const std::string sPdf = m_clDossier.sFichier(bTermine ? "ordre.pdf" : "relache.pdf");
    Ouvre(sPdf);
    for (int i = 1; i <= PAGES; ++i) {
      const STFormatPageHote st = stPaysage(i % 3 == 0);
      ASSERT_TRUE(m_pclPage->bSetFormatPage(&st, nullptr));
      for (int k = 0; k < 40; ++k) AjouteTexte(u"Sheet " + std::u16string(1, u'A' + (i - 1)) + u" row", 10000, 10000 + 5000 * k);
      if (i < PAGES) {
        ASSERT_TRUE(m_pclPage->bNouvellePage());
      }
    }
    if (bTermine) {
      Termine();
    } else {
      m_pclPage->vLibere();  // released without its end
      m_pclPage = nullptr;
    }
    const std::string sInfos = sInfo(sPdf);
    EXPECT_NE(sInfos.find("Pages: " + std::to_string(PAGES)), std::string::npos) << sInfos;
    for (int i = 1; i <= 9; ++i) {
      const std::string sTaille = i % 3 == 0 ? "841.89 x 595.276" : "595.276 x 841.89";
      EXPECT_NE(sInfos.find("Page " + std::to_string(i) + " size: " + sTaille), std::string::npos) << i << sInfos;
    }
    for (int i = 1; i <= PAGES; i += 7) {
      const std::string sPage = std::to_string(i);
      const std::string sTexte = stExecute("pdftotext -f " + sPage + " -l " + sPage + " '" + sPdf + "' -").sSortie;
      EXPECT_NE(sTexte.find(std::string("Sheet ") + char('A' + (i - 1)) + " row"), std::string::npos) << i << sTexte;
    }
  }
  // abandoned with pages still waiting for the writer
  Cree(IPageHTML::MODULE_PDF);
  const std::string sAbandon = m_clDossier.sFichier("abandon.pdf");
  Ouvre(sAbandon);
  for (int i = 0; i < 6; ++i) {
    for (int k = 0; k < 40; ++k) AjouteTexte(u"Abandoned " + std::u16string(1, u'a' + k % 26), 10000, 10000 + 5000 * k);
    ASSERT_TRUE(m_pclPage->bNouvellePage());
  }
  m_pclPage->vAbandonne();
  EXPECT_FALSE(m_pclPage->bNouvellePage());
  EXPECT_FALSE(m_pclPage->bTermine());
  m_pclPage->vLibere();
  m_pclPage = nullptr;
  EXPECT_FALSE(std::filesystem::exists(sAbandon));
}

// A file the export keeps: the document's pages go over the file's pages from the one the options
// name, their top left corner on the shown top left corner of the page below, whatever its turn;
// new pages past the file's last follow it; the file's other pages keep their text.
TEST_F(PagePdfTest, AKeptFileTakesThePagesOverItsOwnFromTheNamedPage) {
  const std::string sSource = m_clDossier.sFichier("source.pdf");
  {
    cairo_surface_t* p = cairo_pdf_surface_create(sSource.c_str(), 595.276, 841.89);
    cairo_t* cr = cairo_create(p);
    for (const char* psz : {"Kept one", "Kept two"}) {
      cairo_move_to(cr, 300, 500);
      cairo_show_text(cr, psz);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(p);
  }
  struct STCas {
    const char* pszCas;
    int nQuarts;     // the kept page's turn
    int nPage;       // the kept page the first new page goes over
    int nNouvelles;  // new pages
    int nPagesApres;
  };
  const STCas aCas[] = {
      {"over the first page", 0, 1, 1, 2},     {"over a page turned a quarter", 1, 2, 1, 2},
      {"over a page turned upside down", 2, 2, 1, 2}, {"over a page turned three quarters", 3, 2, 1, 2},
      {"a page past the file's last", 0, 2, 2, 3},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    const std::string sPdf = m_clDossier.sFichier("garde.pdf");
    const std::string sRotation = "--rotate=+" + std::to_string(90 * c.nQuarts) + ":" + std::to_string(c.nPage);
    ASSERT_EQ(stExecute("qpdf " + (c.nQuarts != 0 ? sRotation : std::string()) + " '" + sSource + "' '" + sPdf + "'").nCode, 0);
    Cree(IPageHTML::MODULE_PDF);
    IOptionsPageHTML* pclOptions = m_pclPage->pGetOptions();
    pclOptions->pGetOptions()->dwOptions |= OPTION_GARDER_FICHIER;
    pclOptions->pGetOptions()->nPageGardee = c.nPage;
    const std::u16string sNom(sPdf.begin(), sPdf.end());
    ASSERT_TRUE(m_pclPage->bOuvre(sNom.c_str(), pclOptions));
    pclOptions->vLibere();
    for (int i = 0; i < c.nNouvelles; ++i) {
      if (i > 0) {
        ASSERT_TRUE(m_pclPage->bNouvellePage());
      }
      AjouteTexte(u"Stamp" + std::u16string(1, u'A' + i), 10000, 10000);
    }
    Termine();
    EXPECT_EQ(stExecute("qpdf --check '" + sPdf + "'").nCode, 0);
    EXPECT_NE(sInfo(sPdf).find("Pages: " + std::to_string(c.nPagesApres)), std::string::npos) << sInfo(sPdf);
    const std::string sAutre = c.nPage == 1 ? "2" : "1";
    const std::string sTexteAutre = stExecute("pdftotext -f " + sAutre + " -l " + sAutre + " '" + sPdf + "' -").sSortie;
    EXPECT_NE(sTexteAutre.find(c.nPage == 1 ? "Kept two" : "Kept one"), std::string::npos) << sTexteAutre;
    EXPECT_EQ(sTexteAutre.find("Stamp"), std::string::npos);
    // where the stamp shows on its page, in points from the shown top left corner
    const std::string sPage = std::to_string(c.nPage);
    const std::string sBoites =
        stExecute("pdftotext -bbox -f " + sPage + " -l " + sPage + " '" + sPdf + "' -").sSortie;
    EXPECT_NE(sBoites.find(">Kept<"), std::string::npos) << "the page's own text stays";
    const size_t n = sBoites.find(">StampA<");
    ASSERT_NE(n, std::string::npos) << sBoites;
    const size_t nDebut = sBoites.rfind("<word", n);
    double dX = -1, dY = -1;
    ASSERT_EQ(std::sscanf(sBoites.c_str() + nDebut, "<word xMin=\"%lf\" yMin=\"%lf\"", &dX, &dY), 2) << sBoites;
    EXPECT_NEAR(dX, 28.35, 6.0) << "10 mm from the shown left edge";
    EXPECT_NEAR(dY, 31.0, 8.0) << "10 mm from the shown top edge";
    if (c.nNouvelles > 1) {
      const std::string sDerniere = stExecute("pdftotext -f 3 -l 3 '" + sPdf + "' -").sSortie;
      EXPECT_NE(sDerniere.find("StampB"), std::string::npos) << sDerniere;
    }
  }
}

// A kept file that cannot take the document (damaged, or not a PDF) and a format that cannot add
// to a file: the end fails and the file stays byte for byte, with nothing left beside it.
TEST_F(PagePdfTest, AKeptFileThatCannotTakeTheDocumentStaysAsItWas) {
  const std::string sPdf = m_clDossier.sFichier("bon.pdf");
  Cree(IPageHTML::MODULE_PDF);
  Ouvre(sPdf);
  AjouteTexte(u"Kept", 10000, 10000);
  Termine();
  std::string sAbime = kltest::sLitFichier(sPdf);
  sAbime = sAbime.substr(0, sAbime.rfind("startxref")) + "startxref\n99999\n%%EOF\n";
  struct STCas {
    const char* pszCas;
    int nModule;
    std::string sContenu;
  };
  const STCas aCas[] = {
      {"a damaged PDF", IPageHTML::MODULE_PDF, sAbime},
      {"a file that is no PDF", IPageHTML::MODULE_PDF, "plain text"},
      {"an HTML page", IPageHTML::MODULE_HTML, kltest::sLitFichier(sPdf)},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    const std::string sFichier = m_clDossier.sFichier("garde");
    { std::ofstream(sFichier, std::ios::binary) << c.sContenu; }
    const std::string sListe = kltest::sListeDossier(m_clDossier.s());
    Cree(c.nModule);
    IOptionsPageHTML* pclOptions = m_pclPage->pGetOptions();
    pclOptions->pGetOptions()->dwOptions |= OPTION_GARDER_FICHIER;
    const std::u16string sNom(sFichier.begin(), sFichier.end());
    ASSERT_TRUE(m_pclPage->bOuvre(sNom.c_str(), pclOptions));
    pclOptions->vLibere();
    AjouteTexte(u"Stamp", 10000, 10000);
    EXPECT_FALSE(m_pclPage->bTermine());
    m_pclPage->vLibere();
    m_pclPage = nullptr;
    EXPECT_TRUE(kltest::sLitFichier(sFichier) == c.sContenu) << "the kept file changed";
    EXPECT_EQ(kltest::sListeDossier(m_clDossier.s()), sListe) << "a file is left beside it";
  }
}

}  // namespace
