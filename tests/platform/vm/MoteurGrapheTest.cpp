// The stand-in chart engine: its stored series, its value axis steps and chart kinds, the chart
// drawn through a drawing support onto a painter's surface, and the pictures it writes only into
// this process's own folder.
#include "platform/vm/lib/charts/CMoteurGraphe.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "foundation/values/CAny.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CSurfaceHote.h"
#include "report/model/charts/CParcoursSerieEtat.h"
#include "report/model/charts/CSupportDessinGraphePRN.h"
#include "tests/support/HostFixture.h"

namespace {

using klvm::STSerieStockee;

TEST(MoteurGraphe, StoredSeriesReadBackAndBadBytesAreRefused) {
  STSerieStockee st;
  st.sNom = u"Ventes \u00e9t\u00e9";
  st.sRubrique = u"MONTANT";
  st.sSpecification = u"1\t0";
  st.sBloc = u"PIED";
  st.nCouleur = 0x0000FF;
  const std::vector<uint8_t> v = st.Octets();
  STSerieStockee lu;
  ASSERT_TRUE(lu.bLit(v.data(), v.size()));
  EXPECT_EQ(lu.sNom, st.sNom);
  EXPECT_EQ(lu.sBloc, u"PIED");
  EXPECT_EQ(lu.nGenre, 6u);
  EXPECT_EQ(lu.nCouleur, 0x0000FFu);
  for (size_t n : {size_t(0), size_t(4), v.size() - 1}) EXPECT_FALSE(STSerieStockee().bLit(v.data(), n)) << n;
  std::vector<uint8_t> w = v;
  w[0] ^= 1;
  EXPECT_FALSE(STSerieStockee().bLit(w.data(), w.size()));
  w = v;
  w[8] = 0xFF;  // a text longer than the bytes
  EXPECT_FALSE(STSerieStockee().bLit(w.data(), w.size()));
}

TEST(MoteurGraphe, AxisStepsAndChartKinds) {
  struct Cas {
    double dMax;
    double dPas;
  };
  const Cas tabCas[] = {{95, 20}, {100, 20}, {1, 0.2}, {0, 1}, {33342, 10000}, {7, 2}, {0.03, 0.01}};
  for (const Cas& c : tabCas) EXPECT_DOUBLE_EQ(klvm::GRAPHE_dPasAxe(c.dMax, 5), c.dPas) << c.dMax;
  using klvm::eGenreDessin;
  EXPECT_EQ(klvm::GRAPHE_GenreDessin(0), eGenreDessin::Secteurs);
  EXPECT_EQ(klvm::GRAPHE_GenreDessin(1), eGenreDessin::Barres);
  EXPECT_EQ(klvm::GRAPHE_GenreDessin(2), eGenreDessin::Lignes);
  EXPECT_EQ(klvm::GRAPHE_GenreDessin(9), eGenreDessin::Aires);
  EXPECT_EQ(klvm::GRAPHE_GenreDessin(23), eGenreDessin::BarresEmpilees);
  EXPECT_EQ(klvm::GRAPHE_GenreDessin(30), eGenreDessin::Barres);  // another kind: the nearest, bars
}

// Values the walker serves: one per record of the block CORPS.
TEST(MoteurGraphe, DateCategoriesFollowTheDateAxisMasks) {
  struct Cas {
    const char16_t *sJour, *sMois, *sAnnee, *sAttendu;
  };
  const Cas tabCas[] = {{u"JJ", u"MMMM", u"AAAA", u"04 June 2026"}, {u"J", u"MMM", u"AA", u"4 Jun 26"},
                        {u"", u"", u"", u"04 June 2026"},           {u"JJ", u"MM", u"AAAA", u"04 06 2026"}};
  for (const Cas& c : tabCas) EXPECT_EQ(klvm::GRAPHE_sDate(u"20260604", c.sJour, c.sMois, c.sAnnee), c.sAttendu);
  EXPECT_EQ(klvm::GRAPHE_sDate(u"20261304", u"JJ", u"MM", u"AAAA"), u"20261304");  // no such month: as it is
  EXPECT_EQ(klvm::GRAPHE_sDate(u"2026", u"JJ", u"MM", u"AAAA"), u"2026");
}

class Evaluateur final : public IEvaluateurSerie {
 public:
  bool bEvalue(const WCHAR*, CAny& cl) override {
    uint8_t azZone[VALEUR_TAILLE_ZONE] = {};
    std::memcpy(azZone, &dValeur, sizeof dValeur);
    cl.SetValeurBrute(TYPE_R8, azZone);
    return true;
  }
  double dValeur = 0;
};

class MoteurGrapheDessin : public kltest::ValeursHoteTest {
 protected:
  void SetUp() override {
    klvm::EnregistreMoteurGraphe(principal);
    auto* pclModule = static_cast<IModuleGraphe*>(
        principal.pclCreeObjetModule(IModuleGraphe::GENRE, IModuleGraphe::MODULE, IModuleGraphe::CLASSE, nullptr));
    ASSERT_NE(pclModule, nullptr);
    passerelle = pclModule->pclGetPasserelleSansVM(nullptr);
    pclModule->vLibere();
    ASSERT_NE(passerelle, nullptr);
  }
  void TearDown() override {
    if (instance != nullptr) passerelle->LibereInstance(instance);
    passerelle->vLibere();
    parcours->vRelease();
  }
  // An instance of the type with one red series fed the values, one record each.
  void Instance(int nType, const std::vector<double>& valeurs) {
    instance = passerelle->pclNouvelleInstance(u"G", nType);
    uint8_t* p = nullptr;
    ASSERT_TRUE(instance->bGetRecord376(&p));
    std::memcpy(p + 4, &nType, 4);  // the instance's own record
    STSerieStockee st;
    st.sNom = u"S";
    st.sRubrique = u"X";
    st.sSpecification = u"0\t0";
    st.sBloc = u"CORPS";
    st.nCouleur = 0x0000FF;
    const std::vector<uint8_t> v = st.Octets();
    const uintptr_t anSupport[8] = {6, 0, 0, 0, 0, 0, reinterpret_cast<uintptr_t>(static_cast<IParcoursSeriePerso*>(parcours))};
    ISerie* pclSerie = passerelle->pclSerieDepuisDonnees(v.data(), uint32_t(v.size()), anSupport, instance, 1252);
    ASSERT_NE(pclSerie, nullptr);
    EXPECT_EQ(parcours->nGetNbSeries(), 1u);  // the series declared itself to the walker
    instance->DebutSetSeries();
    ASSERT_TRUE(instance->bSetSerie(0, pclSerie));
    pclSerie->vLibere();
    Evaluateur ev;
    for (double d : valeurs) {
      ev.dValeur = d;
      parcours->AlimenteSeries(u"CORPS", &ev, nullptr, nullptr);
    }
  }
  // Another chart in the same test: a new instance and a new walker.
  void Recommence() {
    passerelle->LibereInstance(instance);
    instance = nullptr;
    parcours->vRelease();
    parcours = new CParcoursSerieEtat;
  }
  klvm::CVMPrincipal principal;
  IPasserelleGraphe* passerelle = nullptr;
  IInstanceGraphe* instance = nullptr;
  CParcoursSerieEtat* parcours = new CParcoursSerieEtat;
};

TEST_F(MoteurGrapheDessin, DrawsBarsThroughTheSupportOntoASurface) {
  Instance(1, {1, 2, 4});
  auto* pclSurface = new klvm::CSurfaceHote(600, 400);
  auto* pclSupport = new CSupportDessinGraphePRN;
  pclSupport->SetEchelles(4.0, 4.0);  // 150 x 100 mm
  pclSupport->SetCible(pclSurface, RECT{0, 0, 600, 400});
  IDessinGraphe* pclDessin = instance->pclGetObjetDessin();
  pclDessin->SetSupport(pclSupport);
  ASSERT_TRUE(pclDessin->bDessine());
  // bar heights: the red columns standing on the lowest red row
  cairo_surface_t* s = pclSurface->pGetSurface();
  cairo_surface_flush(s);
  const uint8_t* px = cairo_image_surface_get_data(s);
  const int nPas = cairo_image_surface_get_stride(s);
  auto bRouge = [&](int x, int y) {
    const uint32_t c = *reinterpret_cast<const uint32_t*>(px + y * nPas + x * 4);
    return (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) < 60 && (c & 0xFF) < 60;
  };
  int yBas = -1;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x)
      if (bRouge(x, y)) yBas = std::max(yBas, y);
  ASSERT_GT(yBas, 0);
  std::vector<int> hauteurs;
  for (int x = 0; x < 600;) {
    if (!bRouge(x, yBas - 1)) {
      ++x;
      continue;
    }
    const int x0 = x;
    while (x < 600 && bRouge(x, yBas - 1)) ++x;
    int y = yBas;
    while (y > 0 && bRouge((x0 + x) / 2, y - 1)) --y;
    hauteurs.push_back(yBas + 1 - y);
  }
  ASSERT_EQ(hauteurs.size(), 3u);
  EXPECT_NEAR(double(hauteurs[0]) / hauteurs[2], 0.25, 0.02);
  EXPECT_NEAR(double(hauteurs[1]) / hauteurs[2], 0.5, 0.02);
  pclDessin->SetSupport(nullptr);
  EXPECT_FALSE(pclDessin->bDessine());  // without a support nothing is drawn
  passerelle->RendObjetDessin(pclDessin);
  pclSupport->Release();
  pclSurface->vLibere();
}

// The engine draws with the surface's own state: a restriction of the surface cuts the chart.
TEST_F(MoteurGrapheDessin, ARestrictedSurfaceCutsTheChart) {
  Instance(1, {4, 4, 4});
  auto* pclSurface = new klvm::CSurfaceHote(600, 400);
  auto* pclSupport = new CSupportDessinGraphePRN;
  pclSupport->SetEchelles(4.0, 4.0);
  pclSupport->SetCible(pclSurface, RECT{0, 0, 600, 400});
  IDessinGraphe* pclDessin = instance->pclGetObjetDessin();
  pclDessin->SetSupport(pclSupport);
  pclSurface->vSauveEtat();
  pclSurface->vRestreint(RECT{0, 0, 250, 400}, ISurfaceHote::RESTREINT_INTERSECTION);
  ASSERT_TRUE(pclDessin->bDessine());
  pclSurface->vRestaureEtat();
  cairo_surface_t* s = pclSurface->pGetSurface();
  cairo_surface_flush(s);
  const uint8_t* px = cairo_image_surface_get_data(s);
  const int nPas = cairo_image_surface_get_stride(s);
  int nDedans = 0, nDehors = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) {
      const uint32_t c = *reinterpret_cast<const uint32_t*>(px + y * nPas + x * 4);
      if ((c & 0xFFFFFF) != 0xFFFFFF) ++(x < 250 ? nDedans : nDehors);
    }
  EXPECT_GT(nDedans, 1000);
  EXPECT_EQ(nDehors, 0);
  passerelle->RendObjetDessin(pclDessin);
  pclSupport->Release();
  pclSurface->vLibere();
}

// The categories of a chart whose label values are dates show through the date masks.
TEST_F(MoteurGrapheDessin, DateLabelsShowThroughTheMasks) {
  Instance(1, {5});
  STSerieStockee st;
  st.sRubrique = u"D";
  st.sSpecification = u"0\t0";
  st.sBloc = u"LIBELLES";
  const std::vector<uint8_t> v = st.Octets();
  const uintptr_t anSupport[8] = {6, 0, 0, 0, 0, 0, reinterpret_cast<uintptr_t>(static_cast<IParcoursSeriePerso*>(parcours))};
  ISerie* pclExtra = passerelle->pclExtraDepuisDonnees(v.data(), uint32_t(v.size()), anSupport, instance, 1252);
  ASSERT_NE(pclExtra, nullptr);
  ASSERT_TRUE(instance->bSetExtra(pclExtra));
  pclExtra->vLibere();
  ASSERT_TRUE(instance->bSetTexte(21, u"MMM"));
  class Dates final : public IEvaluateurSerie {
   public:
    bool bEvalue(const WCHAR*, CAny& cl) override {
      // the raw zone is read whole: the text padded to its size
      const char16_t azDate[VALEUR_TAILLE_ZONE / sizeof(char16_t)] = u"20260604";
      cl.SetValeurBrute(TYPE_DATEW, azDate);
      return true;
    }
  } ev;
  parcours->AlimenteSeries(u"LIBELLES", &ev, nullptr, nullptr);
  IDessinGraphe* pclDessin = instance->pclGetObjetDessin();
  const WCHAR* psz = pclDessin->pszExporte(u"dates", 80, 60);
  ASSERT_NE(psz, nullptr);
  std::ifstream f{std::filesystem::path(std::u16string(psz))};
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_NE(ss.str().find(">04 Jun 2026<"), std::string::npos) << ss.str();
  passerelle->RendObjetDessin(pclDessin);
}

TEST_F(MoteurGrapheDessin, PicturesStayInTheProcessFolderWhateverTheName) {
  Instance(0, {3, 1});
  IDessinGraphe* pclDessin = instance->pclGetObjetDessin();
  const WCHAR* psz = pclDessin->pszExporte(u"../../etc/passwd", 80, 60);
  ASSERT_NE(psz, nullptr);
  const std::filesystem::path p(std::string(psz, psz + std::char_traits<char16_t>::length(psz)));
  EXPECT_EQ(p.filename().string().find('/'), std::string::npos);
  EXPECT_EQ(p.parent_path().filename().string().rfind("klvm-graphes-", 0), 0u) << p;
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_NE(ss.str().find("<svg"), std::string::npos);
  EXPECT_NE(ss.str().find("<path"), std::string::npos);  // two sectors
  const WCHAR* psz2 = pclDessin->pszExporte(u"../../etc/passwd", 80, 60);
  ASSERT_NE(psz2, nullptr);
  EXPECT_NE(std::u16string(psz2), p.u16string());  // never over another picture
  EXPECT_EQ(pclDessin->pszExporte(u"x", 0, 60), nullptr);
  passerelle->RendObjetDessin(pclDessin);
}

// The picture the engine writes for the chart, as SVG text.
std::string Svg(IDessinGraphe* pclDessin) {
  const WCHAR* psz = pclDessin->pszExporte(u"svg", 100, 80);
  if (psz == nullptr) return {};
  std::ifstream f{std::filesystem::path(std::u16string(psz))};
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The value axis' tick labels, bottom first.
std::vector<std::string> Graduations(const std::string& sSvg) {
  std::vector<std::string> tab;
  const std::regex re(R"re(text-anchor="end" fill="[^"]*">([^<]*)</text>)re");
  for (auto it = std::sregex_iterator(sSvg.begin(), sSvg.end(), re); it != std::sregex_iterator(); ++it)
    tab.push_back((*it)[1].str());
  return tab;
}

// Axis labels carry the decimals their step needs and no more, and an all-zero chart reads 0.
TEST_F(MoteurGrapheDessin, AxisLabelsHaveNoNeedlessDecimals) {
  struct Cas {
    std::vector<double> valeurs;
    std::vector<std::string> graduations;
  } tabCas[] = {
      {{0, 0, 0}, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {{0.5, 2}, {"0", "0.5", "1", "1.5", "2"}},
      {{40, 100}, {"0", "20", "40", "60", "80", "100"}},
  };
  for (const Cas& c : tabCas) {
    Instance(1, c.valeurs);
    IDessinGraphe* pclDessin = instance->pclGetObjetDessin();
    EXPECT_EQ(Graduations(Svg(pclDessin)), c.graduations);
    passerelle->RendObjetDessin(pclDessin);
    Recommence();
  }
}

// A value that is no finite number is left out: the axis stays that of the others, and the
// picture is whole and small.
TEST_F(MoteurGrapheDessin, ValuesThatAreNoFiniteNumberAreMissing) {
  for (int nType : {1, 2, 9, 0}) {  // bars, lines, areas, pie
    Instance(nType, {HUGE_VAL, 4, -HUGE_VAL, NAN, 2});
    IDessinGraphe* pclDessin = instance->pclGetObjetDessin();
    const std::string sSvg = Svg(pclDessin);
    ASSERT_FALSE(sSvg.empty()) << nType;
    EXPECT_LT(sSvg.size(), 20000u) << nType;
    EXPECT_EQ(sSvg.find("inf"), std::string::npos) << nType;
    EXPECT_EQ(sSvg.find("nan"), std::string::npos) << nType;
    if (nType != 0) EXPECT_EQ(Graduations(sSvg).back(), "4") << nType;
    else EXPECT_EQ(std::count(sSvg.begin(), sSvg.end(), 'Z'), 2) << sSvg;  // two sectors
    passerelle->RendObjetDessin(pclDessin);
    Recommence();
  }
}

}  // namespace
