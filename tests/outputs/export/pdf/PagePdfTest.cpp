// The stand-in host's page object for the PDF and XML exports: which format each module writes,
// which page a pushed page format applies to, and the margins that place the elements.
#include <gtest/gtest.h>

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

}  // namespace
