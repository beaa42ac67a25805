// The stand-in host's page object for the PDF and XML exports: which format each module writes,
// which page a pushed page format applies to, and the margins that place the elements.
#include <gtest/gtest.h>

#include <filesystem>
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
      if (i < PAGES) ASSERT_TRUE(m_pclPage->bNouvellePage());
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

}  // namespace
