// A paragraph justified with the printer output's real text metrics, drawn word by word on a PDF
// page at the places the justifier gave: every full line starts at the left margin and ends at
// the right one on the rasterised page; the last line stays ragged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vm/lib/page/CDessinPdf.h"
#include "outputs/justification/CTailleTexte.h"
#include "outputs/justification/CTextJustifier.h"
#include "tests/outputs/export/pdf/OutilsExport.h"
#include "tests/outputs/printer/PrinterFixture.h"
#include "tests/support/TexteUtf16.h"
#include "tests/support/CSortieParseurMuette.h"

namespace {

// A fresh folder for the test's files, removed with them at the end of the scope.
class CDossierEssai {
 public:
  CDossierEssai() {
    char szModele[] = "/tmp/kl_justifie_XXXXXX";
    if (const char* psz = mkdtemp(szModele)) m_sChemin = psz;
  }
  ~CDossierEssai() {
    if (!m_sChemin.empty()) std::filesystem::remove_all(m_sChemin);
  }
  std::string sFichier(const std::string& sNom) const { return m_sChemin + "/" + sNom; }

 private:
  std::string m_sChemin;
};

constexpr double MM_PAR_PIXEL = 25.4 / 96;
constexpr double GAUCHE_MM = 30.0, HAUT_MM = 40.0, LARGEUR_MM = 110.0;

// The printer output as the justifier measures it: millimetres of the output's text layout in
// 96-dpi pixels.
class CSortieMesure : public CSortieParseurMuette {
 public:
  explicit CSortieMesure(CPrinter& clSortie) : m_clSortie(clSortie) {}
  int nMmVersUnite(int, double dMm) override { return static_cast<int>(dMm / MM_PAR_PIXEL + 0.5); }
  double dMesureTexteUtile(LPCWSTR pszTexte, BOOL bLargeur, int nPolice) override {
    return m_clSortie.dMesureTexteUtile(pszTexte, bLargeur, nPolice);
  }
  int nGetTypeSortie() override { return 1; }

 private:
  CPrinter& m_clSortie;
};

struct STLigne {
  int nPremierMot = 0, nDernierMot = 0;
  double dHautMm = 0.0, dBasMm = 0.0;
};

// Leftmost and rightmost dark pixel of a band of the page, in millimetres; {-1, -1} when blank.
std::pair<double, double> EtendueEncre(const kltest::CPageRasterisee& clPage, double dHautMm, double dBasMm) {
  int nMin = clPage.nLargeur(), nMax = -1;
  for (int y = clPage.nPx(dHautMm); y <= clPage.nPx(dBasMm); ++y)
    for (int x = 0; x < clPage.nLargeur(); ++x)
      if ((clPage.nPixel(x, y) & 0xFF) < 128) {
        nMin = std::min(nMin, x);
        nMax = std::max(nMax, x);
      }
  if (nMax < 0) return {-1.0, -1.0};
  return {clPage.dMm(nMin), clPage.dMm(nMax)};
}

class JustifiedPdf : public kltest::PrinterTest {};

TEST_F(JustifiedPdf, FullLinesTouchBothMarginsOnThePrintedPage) {
  const WCHAR* pszTexte =
      u"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore "
      u"et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut "
      u"aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse "
      u"cillum dolore eu fugiat nulla pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa.";
  CSortieMesure clMesure(*m_pclSortie);
  CTailleTexte clTaille(&clMesure, POLICE_ARIAL_10);
  CTextJustifier clJustifieur;
  const int32_t anLimites[2] = {static_cast<int32_t>(LARGEUR_MM / MM_PAR_PIXEL), 100000};
  ASSERT_EQ(JUST_Justifie(&clJustifieur, pszTexte, &clTaille, anLimites), 1);

  CDossierEssai clDossier;
  std::string sPdf;
  klvm::CDessinPdf clPdf([&](std::string_view s) { sPdf.append(s); });
  clPdf.vNouvellePage(210.0, 297.0);
  std::vector<STLigne> tabLignes;
  for (int i = 0; i < clJustifieur.nGetNbMots(); ++i) {
    const STMotJustifie* pMot = clJustifieur.pGetMot(i);
    const double dHaut = HAUT_MM + pMot->y * MM_PAR_PIXEL;
    if (tabLignes.empty() || dHaut > tabLignes.back().dHautMm)
      tabLignes.push_back({i, i, dHaut, dHaut + pMot->nHauteurLigne * MM_PAR_PIXEL});
    tabLignes.back().nDernierMot = i;
    klvm::STTextePdf stTexte;
    stTexte.sTexte = kltest::sUtf8(pMot->pszTexte);
    stTexte.bCoupe = false;
    clPdf.vTexte({GAUCHE_MM + pMot->x * MM_PAR_PIXEL, dHaut, 0.0, 0.0}, stTexte);
  }
  ASSERT_TRUE(clPdf.bTermine());
  ASSERT_GE(tabLignes.size(), 4u);
  const std::string sChemin = clDossier.sFichier("justifie.pdf");
  std::ofstream(sChemin, std::ios::binary) << sPdf;

  kltest::CPageRasterisee clPage(sChemin, 1, 300, clDossier.sFichier("page"));
  ASSERT_TRUE(clPage.bValide());
  // the box is a whole number of pixels wide; ink stops short of a glyph's advance by its side
  // bearing, and each word's width is rounded to a pixel
  const double dDroiteBoite = GAUCHE_MM + anLimites[0] * MM_PAR_PIXEL;
  constexpr double TOLERANCE_MM = 0.75;
  for (size_t k = 0; k < tabLignes.size(); ++k) {
    // the band keeps clear of the neighbouring lines' ascenders and descenders
    const double dMarge = (tabLignes[k].dBasMm - tabLignes[k].dHautMm) * 0.2;
    const auto [dGauche, dDroite] = EtendueEncre(clPage, tabLignes[k].dHautMm + dMarge, tabLignes[k].dBasMm - dMarge);
    ASSERT_GE(dGauche, 0.0) << "line " << k << " printed nothing";
    EXPECT_NEAR(dGauche, GAUCHE_MM, TOLERANCE_MM) << "line " << k;
    if (k + 1 < tabLignes.size()) {
      EXPECT_NEAR(dDroite, dDroiteBoite, TOLERANCE_MM) << "line " << k;
    } else {
      EXPECT_LT(dDroite, GAUCHE_MM + LARGEUR_MM * 0.8) << "the last line is not spread";
    }
  }
}

}  // namespace
