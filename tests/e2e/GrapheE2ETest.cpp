// Charts end to end: a report over an SQLite data file whose report end holds a bar chart and a
// pie chart of each region's subtotal, fed by the record loop at each break footer. The PDF is
// read back as a user would: its text with pdftotext, its pixels rendered with pdftoppm.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/e2e/GraphePdf.h"
#include "examples/definition/ChampGraphe.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;
using klgrandlivre::Lance;

constexpr int NB_VENTES = 4;  // four records, four regions
constexpr int DPI = 150;
constexpr uint32_t ROUGE = 0x000000FF;  // a colour word: red
constexpr char16_t TITRE_SECTEURS[] = u"Share of each region";
// The engine's first colours, which the pie's sectors take in order.
constexpr uint32_t PALETTE[4] = {0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2};

def::Etat EtatGraphes() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = u"SalesCharts";
  for (def::Bloc& b : e.blocs) {
    if (b.element.nom != u"ReportEnd") continue;
    b.element.rect.bas = 100;
    const def::SerieGraphe serie{def::GRANDLIVRE_GRAPHE_SERIE, u"Subtotal", 1, u"RegionFooter", 0, ROUGE};
    const def::SerieGraphe libelles{u"", u"Region", 1, u"RegionFooter"};
    b.champs.push_back(def::ChampGraphe(u"Bars", {12, 92, 0, 100}, def::GRAPHE_BARRES, def::GRANDLIVRE_GRAPHE_TITRE,
                                        {serie}, libelles));
    b.champs.push_back(def::ChampGraphe(u"Pie", {12, 92, 104, 190}, def::GRAPHE_SECTEURS, TITRE_SECTEURS, {serie}, libelles));
  }
  return e;
}

using klgraphe::bProche;
using klgraphe::Image;

class GrapheE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_che = fs::temp_directory_path() / ("klprint-charts-" + std::to_string(::getpid()));
    fs::remove_all(s_che);
    fs::create_directories(s_che);
    s_sBase = (s_che / "sales.db").string();
    s_sPdf = (s_che / "charts.pdf").string();
    s_bPret = VENTES_bEcritBase(s_sBase, NB_VENTES, &s_sErreur) &&
              kldemo::bEcritDefinitionGrandLivre(s_che.string(), &s_sErreur, EtatGraphes());
    if (!s_bPret) return;
    kldemo::CSession clSession;
    s_bPret = clSession.bPrete() &&
              kldemo::bImprimeGrandLivre(clSession, s_che.string(), s_sBase, s_sPdf, &s_sErreur, u"SalesCharts");
    if (!s_bPret) return;
    // the region totals in browse order
    for (int i = 1; i <= NB_VENTES; ++i) {
      const STVente v = VENTES_stVente(i);
      s_totaux[v.sRegion] += double(v.nMontant) / 100.0;
    }
  }
  static void TearDownTestSuite() { fs::remove_all(s_che); }
  void SetUp() override { ASSERT_TRUE(s_bPret) << s_sErreur; }

  static Image Page() { return klgraphe::Page(s_sPdf, 1, DPI, (s_che / "page").string()); }

  static inline fs::path s_che;
  static inline std::string s_sBase, s_sPdf, s_sErreur;
  static inline bool s_bPret = false;
  static inline std::map<std::string, double> s_totaux;
};

TEST_F(GrapheE2E, TitlesLegendAndCategoryLabelsAreTextOfThePdf) {
  ASSERT_EQ(s_totaux.size(), size_t(NB_VENTES));
  const auto st = Lance("pdftotext -layout " + Cite(s_sPdf) + " -");
  ASSERT_EQ(st.nCode, 0) << st.sTexte;
  for (const std::string& s : {klgrandlivre::Utf8(def::GRANDLIVRE_GRAPHE_TITRE), klgrandlivre::Utf8(TITRE_SECTEURS),
                               klgrandlivre::Utf8(def::GRANDLIVRE_GRAPHE_SERIE)})
    EXPECT_NE(st.sTexte.find(s), std::string::npos) << s << "\n" << st.sTexte;
  for (const auto& [sRegion, d] : s_totaux) {
    // each region shows under its bar and in the pie's legend
    size_t n = 0;
    for (size_t i = st.sTexte.find(sRegion); i != std::string::npos; i = st.sTexte.find(sRegion, i + 1)) ++n;
    EXPECT_GE(n, 3u) << sRegion;  // its header, its bar, its legend entry
  }
}

TEST_F(GrapheE2E, BarsStandInRegionOrderWithTheirTotalsRatios) {
  const Image im = Page();
  ASSERT_GT(im.w, 0);
  const std::vector<double> hauteurs = klgraphe::HauteursBarres(im, 0xFF0000, 0, im.w / 2);
  ASSERT_EQ(hauteurs.size(), s_totaux.size());
  const double hMax = *std::max_element(hauteurs.begin(), hauteurs.end());
  double dMax = 0;
  for (const auto& [s, d] : s_totaux) dMax = std::max(dMax, d);
  size_t i = 0;
  for (const auto& [sRegion, d] : s_totaux) {  // the map is in the browse order: by region
    EXPECT_NEAR(hauteurs[i] / hMax, d / dMax, 0.02) << sRegion;
    ++i;
  }
}

TEST_F(GrapheE2E, PieSectorsHaveTheTotalsAngles) {
  const Image im = Page();
  ASSERT_GT(im.w, 0);
  // the disc: the bounding box of the sector colours in the right half, legend squares aside
  // (they stand right of the disc, past the gap that the largest run of each row ends at)
  int x0 = im.w, x1 = -1, y0 = im.h, y1 = -1;
  for (int y = 0; y < im.h; ++y) {
    int nRun = 0, xDebut = 0, nMeilleur = 0, xA = 0, xB = 0;
    for (int x = im.w / 2; x <= im.w; ++x) {
      bool bPie = false;
      if (x < im.w)
        for (uint32_t c : PALETTE) bPie = bPie || bProche(im.rgb(x, y), c);
      if (bPie) {
        if (nRun++ == 0) xDebut = x;
      } else {
        if (nRun > nMeilleur) nMeilleur = nRun, xA = xDebut, xB = x - 1;
        nRun = 0;
      }
    }
    // a row of the disc is far wider than a legend square
    if (nMeilleur > DPI / 25.4 * 6) {
      x0 = std::min(x0, xA), x1 = std::max(x1, xB), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  ASSERT_GT(x1, x0);
  const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, r = (x1 - x0) / 2.0 * 0.6;
  EXPECT_NEAR(x1 - x0, y1 - y0, (x1 - x0) * 0.03);  // a round disc (its narrow top and bottom rows aside)
  // the angle each colour takes on a circle inside the disc, from 12 o'clock clockwise
  std::vector<double> angles(4, 0.0);
  constexpr int PAS = 1440;
  for (int k = 0; k < PAS; ++k) {
    const double a = -M_PI / 2 + 2 * M_PI * k / PAS;
    const uint32_t c = im.rgb(int(std::lround(cx + r * std::cos(a))), int(std::lround(cy + r * std::sin(a))));
    for (int j = 0; j < 4; ++j)
      if (bProche(c, PALETTE[j])) angles[j] += 360.0 / PAS;
  }
  double dTotal = 0;
  for (const auto& [s, d] : s_totaux) dTotal += d;
  size_t j = 0;
  for (const auto& [sRegion, d] : s_totaux) {
    EXPECT_NEAR(angles[j], d / dTotal * 360.0, 2.0) << sRegion;
    ++j;
  }
}

}  // namespace
