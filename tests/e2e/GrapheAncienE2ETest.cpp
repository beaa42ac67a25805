// A chart field of an old report definition, which keeps the chart description of its time
// rather than engine parameters: the report over an SQLite data file prints it from that
// description, as a picture, its bars fed at each region's footer by the subtotal field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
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
constexpr uint32_t VERT = 0x0000C000;  // a colour word (0x00BBGGRR): green

def::Etat EtatGrapheAncien() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = u"OldChart";
  def::DescriptionGraphe d;
  d.type = 1;  // bars
  d.series = {{VERT, {{u"Subtotal", 1}}}};
  d.libelles = u"Region";
  d.genreLibelles = 1;
  d.bloc = u"RegionFooter";
  d.titre = u"Totals of old";
  for (def::Bloc& b : e.blocs) {
    if (b.element.nom != u"ReportEnd") continue;
    b.element.rect.bas = 100;
    b.champs.push_back(def::ChampGrapheAncien(u"OldBars", {12, 92, 0, 120}, d));
  }
  return e;
}

class GrapheAncienE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_che = fs::temp_directory_path() / ("klprint-oldchart-" + std::to_string(::getpid()));
    fs::remove_all(s_che);
    fs::create_directories(s_che);
    const std::string sBase = (s_che / "sales.db").string();
    s_sPdf = (s_che / "old.pdf").string();
    s_bPret = VENTES_bEcritBase(sBase, NB_VENTES, &s_sErreur) &&
              kldemo::bEcritDefinitionGrandLivre(s_che.string(), &s_sErreur, EtatGrapheAncien());
    if (!s_bPret) return;
    kldemo::CSession clSession;
    s_bPret = clSession.bPrete() && kldemo::bImprimeGrandLivre(clSession, s_che.string(), sBase, s_sPdf, &s_sErreur, u"OldChart");
  }
  static void TearDownTestSuite() { fs::remove_all(s_che); }
  void SetUp() override { ASSERT_TRUE(s_bPret) << s_sErreur; }

  static inline fs::path s_che;
  static inline std::string s_sPdf, s_sErreur;
  static inline bool s_bPret = false;
};

TEST_F(GrapheAncienE2E, BarsOfTheOldDescriptionShowEachRegionsTotal) {
  std::map<std::string, double> totaux;
  for (int i = 1; i <= NB_VENTES; ++i) {
    const STVente v = VENTES_stVente(i);
    totaux[v.sRegion] += double(v.nMontant) / 100.0;
  }
  const klgraphe::Image im = klgraphe::Page(s_sPdf, 1, DPI, (s_che / "page").string());
  ASSERT_GT(im.w, 0);
  const std::vector<double> hauteurs = klgraphe::HauteursBarres(im, 0x00C000, 0, im.w);
  ASSERT_EQ(hauteurs.size(), totaux.size());
  const double hMax = *std::max_element(hauteurs.begin(), hauteurs.end());
  double dMax = 0;
  for (const auto& [s, d] : totaux) dMax = std::max(dMax, d);
  size_t i = 0;
  for (const auto& [sRegion, d] : totaux) {
    EXPECT_NEAR(hauteurs[i] / hMax, d / dMax, 0.02) << sRegion;
    ++i;
  }
  // drawn as vectors: the title and the series' name made for it are text of the page
  const auto st = klgrandlivre::Lance("pdftotext " + klgrandlivre::Cite(s_sPdf) + " -");
  ASSERT_EQ(st.nCode, 0);
  for (const char* psz : {"Totals of old", "S1V1"}) EXPECT_NE(st.sTexte.find(psz), std::string::npos) << psz;
}

}  // namespace
