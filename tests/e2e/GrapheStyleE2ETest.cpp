// A chart whose records set its colours and its value axis' maximum and whose style sets its
// title's font: the engine draws them so, as the PDF shows them rasterised and as text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "examples/definition/ChampGraphe.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/e2e/GraphePdf.h"

namespace {

namespace fs = std::filesystem;

constexpr int NB_VENTES = 4;
constexpr int DPI = 150;
constexpr uint32_t ROUGE = 0x000000FF;       // colour words are 0x00BBGGRR
constexpr uint32_t JAUNE = 0x0000FFFF;       // the plot area
constexpr uint32_t CYAN_CLAIR = 0x00FFFFC0;  // the chart's background
constexpr double MAXIMUM = 400.0;
constexpr char16_t TITRE[] = u"Styled totals";

void Mot(std::vector<uint8_t>& r, uint32_t nOctet, uint32_t n) { std::memcpy(r.data() + nOctet, &n, 4); }

def::Etat EtatGrapheStyle() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = u"StyledChart";
  for (def::Bloc& b : e.blocs) {
    if (b.element.nom != u"ReportEnd") continue;
    b.element.rect.bas = 100;
    def::Champ c = def::ChampGraphe(u"Styled", {12, 92, 0, 120}, def::GRAPHE_BARRES, TITRE,
                                    {{u"Total", u"Subtotal", 1, u"RegionFooter", 0, ROUGE}}, {u"", u"Region", 1, u"RegionFooter"});
    def::SectionGraphe& s = c.graphe.section;
    // the 376-byte record up to the legend's background: every colour unset but two
    s.r376.assign(104, 0);
    Mot(s.r376, 0, 376);
    Mot(s.r376, 4, def::GRAPHE_BARRES);
    for (uint32_t o = 76; o < 104; o += 4) Mot(s.r376, o, 0xFF000000);
    Mot(s.r376, 76, JAUNE);
    Mot(s.r376, 84, CYAN_CLAIR);
    // the 176-byte record up to the maximum: minimum automatic, maximum fixed
    s.r176.assign(32, 0);
    Mot(s.r176, 0, 176);
    Mot(s.r176, 4, 1);
    Mot(s.r176, 16, 0);
    std::memcpy(s.r176.data() + 24, &MAXIMUM, 8);
    c.graphe.policesStyle = {u"Liberation Serif"};
    c.graphe.hauteursStyle = {-40};
    b.champs.push_back(c);
  }
  return e;
}

class GrapheStyleE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_che = fs::temp_directory_path() / ("klprint-styledchart-" + std::to_string(::getpid()));
    fs::remove_all(s_che);
    fs::create_directories(s_che);
    const std::string sBase = (s_che / "sales.db").string();
    s_sPdf = (s_che / "styled.pdf").string();
    s_bPret = VENTES_bEcritBase(sBase, NB_VENTES, &s_sErreur) &&
              kldemo::bEcritDefinitionGrandLivre(s_che.string(), &s_sErreur, EtatGrapheStyle());
    if (!s_bPret) return;
    kldemo::CSession clSession;
    s_bPret = clSession.bPrete() && kldemo::bImprimeGrandLivre(clSession, s_che.string(), sBase, s_sPdf, &s_sErreur, u"StyledChart");
  }
  static void TearDownTestSuite() { fs::remove_all(s_che); }
  void SetUp() override { ASSERT_TRUE(s_bPret) << s_sErreur; }

  static inline fs::path s_che;
  static inline std::string s_sPdf, s_sErreur;
  static inline bool s_bPret = false;
};

TEST_F(GrapheStyleE2E, ColoursAndTheFixedMaximumShowInThePixels) {
  const klgraphe::Image im = klgraphe::Page(s_sPdf, 1, DPI, (s_che / "page").string());
  ASSERT_GT(im.w, 0);
  // the plot area: the box of its yellow
  int y0 = im.h, y1 = -1, nFond = 0;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      const uint32_t c = im.rgb(x, y);
      if (klgraphe::bProche(c, 0xFFFF00, 12)) y0 = std::min(y0, y), y1 = std::max(y1, y);
      if (klgraphe::bProche(c, 0xC0FFFF, 12)) ++nFond;
    }
  ASSERT_GT(y1, y0);
  EXPECT_GT(nFond, DPI * DPI / 4) << "the chart's background";
  // the tallest region's total against the fixed maximum, not the axis the values would give
  double dMax = 0;
  for (int i = 1; i <= NB_VENTES; ++i) dMax = std::max(dMax, double(VENTES_stVente(i).nMontant) / 100.0);
  const std::vector<double> hauteurs = klgraphe::HauteursBarres(im, 0xFF0000, 0, im.w);
  ASSERT_EQ(hauteurs.size(), size_t(NB_VENTES));
  const double hMax = *std::max_element(hauteurs.begin(), hauteurs.end());
  EXPECT_NEAR(hMax / (y1 - y0 + 1), dMax / MAXIMUM, 0.02);
}

TEST_F(GrapheStyleE2E, TheTitleTakesTheStylesFont) {
  const auto stPolices = klgrandlivre::Lance("pdffonts " + klgrandlivre::Cite(s_sPdf));
  ASSERT_EQ(stPolices.nCode, 0);
  EXPECT_NE(stPolices.sTexte.find("LiberationSerif"), std::string::npos) << stPolices.sTexte;
  // the title's words stand taller than the legend's name of the series
  const auto st = klgrandlivre::Lance("pdftotext -bbox " + klgrandlivre::Cite(s_sPdf) + " -");
  ASSERT_EQ(st.nCode, 0);
  auto Hauteur = [&](const std::string& sMot) {
    const size_t i = st.sTexte.find(">" + sMot + "<");
    if (i == std::string::npos) return -1.0;
    const size_t d = st.sTexte.rfind("<word", i);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (std::sscanf(st.sTexte.c_str() + d, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1, &y1) != 4) return -1.0;
    return y1 - y0;
  };
  const double hTitre = Hauteur("Styled"), hLegende = Hauteur("Total");
  ASSERT_GT(hTitre, 0);
  ASSERT_GT(hLegende, 0);
  // 40 pixels at 96 dpi: 30 points
  EXPECT_NEAR(hTitre, 30.0, 6.0);
  EXPECT_GT(hTitre, hLegende * 2.5);
}

}  // namespace
