// Charts of ten regions as a reader takes them in: a bar chart whose ten category labels stay at
// a readable size however narrow their slots, and a pie whose ten sectors each have a colour of
// their own. Read back from the PDF with pdftotext -bbox and pdftoppm.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "examples/data/VENTES.h"
#include "examples/definition/ChampGraphe.h"
#include "tests/e2e/AgendaPdf.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/e2e/GraphePdf.h"

namespace {

namespace fs = std::filesystem;

constexpr int NB_VENTES = 20;  // every one of the ten regions, twice
constexpr int DPI = 150;
constexpr char16_t TITRE_BARRES[] = u"Bars of the ten regions";
constexpr char16_t TITRE_SECTEURS[] = u"Their shares";
constexpr double SIX_POINTS = 6 * 25.4 / 72;  // mm
const char* const REGIONS[VENTES_NB_REGIONS] = {"Atlantic", "Baltic", "Central", "Danube", "Eastern",
                                                "Fjords",   "Highlands", "Islands", "Lowlands", "Northern"};

def::Etat EtatDixRegions() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = u"TenRegions";
  for (def::Bloc& b : e.blocs) {
    if (b.element.nom != u"ReportEnd") continue;
    b.element.rect.bas = 100;
    const def::SerieGraphe serie{u"Subtotal", u"Subtotal", 1, u"RegionFooter"};
    const def::SerieGraphe libelles{u"", u"Region", 1, u"RegionFooter"};
    b.champs.push_back(def::ChampGraphe(u"Bars", {12, 92, 0, 100}, def::GRAPHE_BARRES, TITRE_BARRES, {serie}, libelles));
    b.champs.push_back(def::ChampGraphe(u"Pie", {12, 92, 104, 190}, def::GRAPHE_SECTEURS, TITRE_SECTEURS, {serie}, libelles));
  }
  return e;
}

class GrapheLisibleE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_che = fs::temp_directory_path() / ("klprint-tenregions-" + std::to_string(::getpid()));
    fs::remove_all(s_che);
    fs::create_directories(s_che);
    const std::string sBase = (s_che / "sales.db").string();
    s_sPdf = (s_che / "regions.pdf").string();
    s_bPret = VENTES_bEcritBase(sBase, NB_VENTES, &s_sErreur) &&
              kldemo::bEcritDefinitionGrandLivre(s_che.string(), &s_sErreur, EtatDixRegions());
    if (!s_bPret) return;
    kldemo::CSession clSession;
    s_bPret = clSession.bPrete() && kldemo::bImprimeGrandLivre(clSession, s_che.string(), sBase, s_sPdf, &s_sErreur, u"TenRegions");
    if (s_bPret) s_mots = klagenda::Mots(s_sPdf);
  }
  static void TearDownTestSuite() { fs::remove_all(s_che); }
  void SetUp() override { ASSERT_TRUE(s_bPret) << s_sErreur; }

  // The first word of a chart's title: where the chart stands.
  static const klagenda::STMot* Titre(const char16_t* psz) {
    const std::string s = klgrandlivre::Utf8(psz);
    const auto it = s_mots.find(s.substr(0, s.find(' ')));
    return it == s_mots.end() ? nullptr : &it->second;
  }

  static inline fs::path s_che;
  static inline std::string s_sPdf, s_sErreur;
  static inline bool s_bPret = false;
  static inline std::multimap<std::string, klagenda::STMot> s_mots;
};

TEST_F(GrapheLisibleE2E, TenCategoryLabelsAreAllShownAtSixPointsOrMore) {
  const klagenda::STMot* pTitre = Titre(TITRE_BARRES);
  ASSERT_NE(pTitre, nullptr);
  for (const char* pszRegion : REGIONS) {
    // the label under its bar: on the chart's page, below its title, left of the pie
    const klagenda::STMot* pLibelle = nullptr;
    for (auto [it, fin] = s_mots.equal_range(pszRegion); it != fin; ++it)
      if (it->second.nPage == pTitre->nPage && it->second.yMin > pTitre->yMax && it->second.yMax < pTitre->yMin + 85 &&
          it->second.xMax < pTitre->xMin + 70)
        pLibelle = &it->second;
    ASSERT_NE(pLibelle, nullptr) << pszRegion;
    // the size of a level word is its box's height, of an upright one its width
    const double dTaille = std::min(pLibelle->xMax - pLibelle->xMin, pLibelle->yMax - pLibelle->yMin);
    EXPECT_GE(dTaille, SIX_POINTS * 0.95) << pszRegion;
  }
}

TEST_F(GrapheLisibleE2E, TenSectorsHaveTenColours) {
  const klagenda::STMot* pTitre = Titre(TITRE_SECTEURS);
  ASSERT_NE(pTitre, nullptr);
  const klgraphe::Image im = klgraphe::Page(s_sPdf, pTitre->nPage, DPI, (s_che / "page").string());
  ASSERT_GT(im.w, 0);
  const double dPx = DPI / 25.4;
  // the disc: the rows below the title where a run of coloured pixels is wider than a legend
  // square, in the pie's half of the page
  const int xA = int((pTitre->xMin - 40) * dPx), xB = std::min(im.w, int((pTitre->xMin + 90) * dPx));
  const int yA = int(pTitre->yMax * dPx), yB = std::min(im.h, int((pTitre->yMax + 80) * dPx));
  auto bCouleur = [&](uint32_t c) {
    const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b}) > 20 || (std::max({r, g, b}) < 200 && std::min({r, g, b}) > 60);
  };
  int x0 = im.w, x1 = -1, y0 = im.h, y1 = -1;
  for (int y = yA; y < yB; ++y) {
    int nRun = 0, xDebut = 0;
    for (int x = std::max(0, xA); x <= xB; ++x) {
      if (x < xB && bCouleur(im.rgb(x, y))) {
        if (nRun++ == 0) xDebut = x;
        continue;
      }
      if (nRun > dPx * 8) x0 = std::min(x0, xDebut), x1 = std::max(x1, x - 1), y0 = std::min(y0, y), y1 = std::max(y1, y);
      nRun = 0;
    }
  }
  ASSERT_GT(x1, x0);
  // the colours met going round the disc, each counted once; a colour held for a few steps
  // only, so that the blend along a sector's edge is not one
  const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, r = (x1 - x0) / 2.0 * 0.6;
  std::vector<uint32_t> couleurs;
  uint32_t nPrecedente = 0xFFFFFF;
  int nTenue = 0;
  for (int i = 0; i < 1440; ++i) {
    const double a = i * M_PI / 720;
    const uint32_t c = im.rgb(int(cx + r * std::cos(a)), int(cy + r * std::sin(a)));
    nTenue = klgraphe::bProche(c, nPrecedente, 6) ? nTenue + 1 : 0;
    nPrecedente = c;
    if (nTenue < 4 || !bCouleur(c)) continue;
    if (std::none_of(couleurs.begin(), couleurs.end(), [&](uint32_t k) { return klgraphe::bProche(k, c, 20); }))
      couleurs.push_back(c);
  }
  EXPECT_EQ(couleurs.size(), size_t(VENTES_NB_REGIONS));
}

}  // namespace
