// Frames a report lays out, read back from the PDF's pixels (pdftoppm): the ledger's framed column
// labels on the first and the last page of a report held for "Page n of N" (also once its held
// commands went to the spill file), labels framed each in a colour of its own on every held page
// and a second print after them with its own, each label's border, a rounded frame whose corner stays outside the line and its
// background, and a planning's grid and booking framed down to its end time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "examples/data/PLANNING.h"
#include "examples/data/VENTES.h"
#include "examples/definition/EtatGrandLivre.h"
#include "examples/definition/EtatPlanning.h"
#include "tests/e2e/AgendaPdf.h"

namespace {

namespace fs = std::filesystem;
using klagenda::CPage;
using klagenda::STMot;

constexpr int DPI = 300;
constexpr double PIXEL = 25.4 / DPI;

// The ledger's label frame colour as the page shows it.
constexpr uint32_t CADRE = uint32_t(def::GRANDLIVRE_CADRE_COULEUR);

class CadresE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    m_che = fs::temp_directory_path() / ("klprint-cadres-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_che);
    fs::create_directories(m_che);
  }
  void TearDown() override { fs::remove_all(m_che); }

  // Prints the report over the base to a PDF, with the spill bound given (bytes) or the one the
  // environment sets; its path.
  std::string Imprime(const def::Etat& e, const std::string& sBase, const char* pszBorne = nullptr) {
    const char* pszAvant = std::getenv("KLPRINT_SPILL_BOUND");
    const std::string sAvant = pszAvant != nullptr ? pszAvant : "";
    if (pszBorne != nullptr) setenv("KLPRINT_SPILL_BOUND", pszBorne, 1);
    const std::string sPdf = ImprimeSelonEnvironnement(e, sBase);
    if (pszBorne == nullptr) return sPdf;
    if (pszAvant != nullptr) setenv("KLPRINT_SPILL_BOUND", sAvant.c_str(), 1);
    else unsetenv("KLPRINT_SPILL_BOUND");
    return sPdf;
  }
  std::string ImprimeSelonEnvironnement(const def::Etat& e, const std::string& sBase) {
    const std::string sPdf = (m_che / "report.pdf").string();
    std::string sErreur;
    EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_che.string(), &sErreur, e)) << sErreur;
    kldemo::CSession clSession;
    EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    EXPECT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_che.string(), sBase, sPdf, &sErreur, e.nom.c_str())) << sErreur;
    EXPECT_EQ(klgrandlivre::Lance("qpdf --check " + klgrandlivre::Cite(sPdf)).nCode, 0);
    return sPdf;
  }
  std::string BaseVentes(int nVentes) {
    const std::string sBase = (m_che / "sales.db").string();
    std::string sErreur;
    EXPECT_TRUE(VENTES_bEcritBase(sBase, nVentes, &sErreur)) << sErreur;
    return sBase;
  }

  fs::path m_che;
};

// The first pixel of the colour met from (x, y) stepping by (dx, dy) mm, as a distance in mm;
// -1 when none within dMax.
double dJusquA(const CPage& p, uint32_t nCouleur, double x, double y, double dx, double dy, double dMax) {
  for (double d = 0; d <= dMax; d += PIXEL / 2)
    if (klgraphe::bProche(p.nPixel(x + d * dx, y + d * dy), nCouleur, 40)) return d;
  return -1;
}

// The frame around a word: the inner edges of its four sides, met going out from the word.
struct STCadre {
  double dGauche = -1, dDroite = -1, dHaut = -1, dBas = -1;
};
STCadre CadreAutour(const CPage& p, const STMot& m, uint32_t nCouleur) {
  const double x = m.x(), y = m.y();
  STCadre c;
  const double dG = dJusquA(p, nCouleur, m.xMin - 0.2, y, -1, 0, 60), dD = dJusquA(p, nCouleur, m.xMax + 0.2, y, 1, 0, 60);
  const double dH = dJusquA(p, nCouleur, x, m.yMin - 0.2, 0, -1, 15), dB = dJusquA(p, nCouleur, x, m.yMax + 0.2, 0, 1, 15);
  if (dG >= 0) c.dGauche = m.xMin - 0.2 - dG;
  if (dD >= 0) c.dDroite = m.xMax + 0.2 + dD;
  if (dH >= 0) c.dHaut = m.yMin - 0.2 - dH;
  if (dB >= 0) c.dBas = m.yMax + 0.2 + dB;
  return c;
}

// The ledger's column labels with their columns' widths.
struct STLabel {
  const char* psz;
  double dLargeur;
};
constexpr STLabel LABELS[6] = {{"Date", 25}, {"Customer", 53}, {"Product", 43}, {"Qty", 13}, {"Price", 23}, {"Amount", 23}};

// Each label's box in the ledger definition is 6 mm high, its column's width wide, its line of
// the definition's width inside the box: the four sides are where the box is, and thin, in the
// label's colour (anColeurs in the labels' order; the ledger's own colour without it), on a
// page whose text holds the label once.
void VerifieEntetes(const std::string& sPdf, const fs::path& che, int nPage, const std::vector<int>& anLabels = {1, 2, 5},
                    const uint32_t* anCouleurs = nullptr) {
  SCOPED_TRACE("page " + std::to_string(nPage));
  const CPage p(sPdf, che, nPage, DPI);
  const auto mapMots = klagenda::Mots(sPdf);
  for (const int i : anLabels) {
    const STLabel& l = LABELS[i];
    const uint32_t nCouleur = anCouleurs != nullptr ? anCouleurs[i] : CADRE;
    SCOPED_TRACE(l.psz);
    const STMot* pm = nullptr;
    int nFois = 0;
    for (auto [it, fin] = mapMots.equal_range(l.psz); it != fin; ++it)
      if (it->second.nPage == nPage) pm = &it->second, ++nFois;
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(nFois, 1);
    const STCadre c = CadreAutour(p, *pm, nCouleur);
    ASSERT_GE(c.dGauche, 0);
    ASSERT_GE(c.dDroite, 0);
    ASSERT_GE(c.dHaut, 0);
    ASSERT_GE(c.dBas, 0);
    EXPECT_NEAR(c.dDroite - c.dGauche, l.dLargeur - 2 * def::GRANDLIVRE_CADRE_EPAISSEUR, 0.3);
    EXPECT_NEAR(c.dBas - c.dHaut, 6 - 2 * def::GRANDLIVRE_CADRE_EPAISSEUR, 0.3);
    // a line of its width, white inside it
    const double e = def::GRANDLIVRE_CADRE_EPAISSEUR;
    EXPECT_TRUE(klgraphe::bProche(p.nPixel(pm->x(), c.dHaut + e + 0.2), 0xFFFFFF, 40));
    EXPECT_TRUE(klgraphe::bProche(p.nPixel(pm->x(), c.dBas - e - 0.2), 0xFFFFFF, 40));
    EXPECT_TRUE(klgraphe::bProche(p.nPixel(c.dDroite - e - 0.2, pm->y()), 0xFFFFFF, 40));
  }
}

int nPagesPdf(const std::string& sPdf) {
  const auto st = klgrandlivre::Lance("pdfinfo " + klgrandlivre::Cite(sPdf) + " | grep Pages");
  return std::atoi(st.sTexte.substr(st.sTexte.find_last_of(' ') + 1).c_str());
}

TEST_F(CadresE2E, LedgerLabelsAreFramedOnTheFirstAndLastPageHeldForThePageCount) {
  const std::string sPdf = Imprime(def::EtatGrandLivre(), BaseVentes(200));
  const int nPages = nPagesPdf(sPdf);
  ASSERT_GE(nPages, 3);
  VerifieEntetes(sPdf, m_che, 1);
  VerifieEntetes(sPdf, m_che, nPages);
}

// The held commands go to the spill file and come back for drawing: their frames still show.
TEST_F(CadresE2E, LedgerLabelsStayFramedWhenTheHeldPagesWentToTheSpillFile) {
  const std::string sPdf = Imprime(def::EtatGrandLivre(), BaseVentes(200), "4096");
  VerifieEntetes(sPdf, m_che, 2);
}

// Every page of a ledger held for "Page n of N", long enough for its held pages to leave memory
// in their compact forms, shows each column label once, framed in the colour of its own at its
// size; the plain ledger printed next in the same process, all its commands spilled, shows its
// labels in the ledger's one colour: nothing of the first print's frames comes back in it.
TEST_F(CadresE2E, EveryHeldPageFramesEachLabelInItsOwnColourAndTheNextPrintInItsOwn) {
  const uint32_t COULEURS[6] = {0x0000C0, 0x00A000, 0xC00000, 0x00A0A0, 0xA000A0, 0xA0A000};
  def::Etat e = def::EtatGrandLivre();
  e.nom = u"ColouredLedger";
  for (size_t i = 1; i < e.blocs.front().champs.size(); ++i)
    e.blocs.front().champs[i].element.couleurTrait = int32_t(COULEURS[i - 1]);
  const std::string sBase = BaseVentes(800);
  const std::string sPdf = Imprime(e, sBase);
  const int nPages = nPagesPdf(sPdf);
  ASSERT_GE(nPages, 12);
  for (int nPage = 1; nPage <= nPages; ++nPage) VerifieEntetes(sPdf, m_che, nPage, {0, 1, 2, 3, 4, 5}, COULEURS);

  const std::string sSuivant = Imprime(def::EtatGrandLivre(), BaseVentes(150), "0");
  const int nSuivantes = nPagesPdf(sSuivant);
  ASSERT_GE(nSuivantes, 3);
  for (int nPage = 1; nPage <= nSuivantes; ++nPage) VerifieEntetes(sSuivant, m_che, nPage, {0, 1, 2, 3, 4, 5});
}

// The label block framed: each label's border runs around it at the label's size.
TEST_F(CadresE2E, EachLabelIsFramedAtTheLabelsSize) {
  def::Etat e = def::EtatEtiquettesVentes();
  def::Element& bloc = e.blocs.front().element;
  bloc.epaisseur = 0.3;
  bloc.cotes = 15;
  bloc.couleurTrait = 0x00008000;  // green
  const std::string sPdf = Imprime(e, BaseVentes(7));
  const CPage p(sPdf, m_che, 1, DPI);
  const auto mapMots = klagenda::Mots(sPdf);
  int nLabels = 0;
  for (const auto& [s, m] : mapMots) {
    if (m.nPage != 1 || s.find(',') == std::string::npos) continue;  // the amounts
    SCOPED_TRACE(s);
    const STCadre c = CadreAutour(p, m, 0x008000);
    ASSERT_GE(c.dGauche, 0);
    ASSERT_GE(c.dDroite, 0);
    ASSERT_GE(c.dHaut, 0);
    ASSERT_GE(c.dBas, 0);
    EXPECT_NEAR(c.dDroite - c.dGauche, def::ETIQUETTES_LARGEUR - 2 * bloc.epaisseur, 0.3);
    EXPECT_NEAR(c.dBas - c.dHaut, def::ETIQUETTES_HAUTEUR - 2 * bloc.epaisseur, 0.3);
    ++nLabels;
  }
  EXPECT_EQ(nLabels, 7);
}

// The title framed with rounded corners of 8 mm and a background: the sheet's corner of the box
// stays white (neither line nor background), the line runs along the top's middle and through
// the arc, the background fills the middle.
TEST_F(CadresE2E, ARoundedFrameKeepsItsCornerOutsideItsLineAndBackground) {
  def::Etat e = def::EtatGrandLivre();
  def::Champ& titre = e.blocs.front().champs.front();
  titre.element.rect = {0, 20, 10, 110};
  titre.element.epaisseur = 0.6;
  titre.element.cotes = 15;
  titre.element.couleurTrait = 0x000000C0;  // red
  titre.element.fondTransparent = 0;
  titre.element.couleurFond = titre.couleurFond = 0x00A0FFA0;  // light green
  titre.transparent = 0;
  titre.element.coin1 = titre.element.coin2 = 16;  // stored as twice the radius
  // the column labels below it
  for (size_t i = 1; i < e.blocs.front().champs.size(); ++i) {
    e.blocs.front().champs[i].element.rect.haut += 22;
    e.blocs.front().champs[i].element.rect.bas += 22;
  }
  e.blocs.front().element.rect.bas = 45;
  const std::string sPdf = Imprime(e, BaseVentes(5));
  const CPage p(sPdf, m_che, 1, DPI);
  // the box from the top margin (10 mm) and the left margin (10 mm) on
  const double g = 10 + 10, h = 10, d = 10 + 110, b = 10 + 20, r = 8;
  auto bRouge = [&](double x, double y) { return klgraphe::bProche(p.nPixel(x, y), 0x0000C0, 60); };
  auto bVert = [&](double x, double y) { return klgraphe::bProche(p.nPixel(x, y), 0xA0FFA0, 40); };
  EXPECT_TRUE(bRouge((g + d) / 2, h + 0.3)) << "top side";
  EXPECT_TRUE(bRouge((g + d) / 2, b - 0.3)) << "bottom side";
  EXPECT_TRUE(bRouge(g + 0.3, (h + b) / 2)) << "left side";
  EXPECT_TRUE(bRouge(d - 0.3, (h + b) / 2)) << "right side";
  EXPECT_TRUE(bVert(g + 30, (h + b) / 2 + 3)) << "background";
  // the corner itself: a square frame would have its line there
  for (const auto& [x, y] : {std::pair{g + 0.5, h + 0.5}, {d - 0.5, h + 0.5}, {g + 0.5, b - 0.5}, {d - 0.5, b - 0.5}}) {
    EXPECT_TRUE(klgraphe::bProche(p.nPixel(x, y), 0xFFFFFF, 30)) << x << " " << y;
  }
  // the arc at 45 degrees from the corner's centre, just inside the radius
  const double a = r * (1 - std::sqrt(0.5));
  bool bArc = false;
  for (double k = -0.4; k <= 0.4 && !bArc; k += PIXEL) bArc = bRouge(g + a + 0.3 + k, h + a + 0.3 + k);
  EXPECT_TRUE(bArc) << "the line follows the corner's arc";
  // between the arc and the box's corner nothing is painted
  EXPECT_TRUE(klgraphe::bProche(p.nPixel(g + a / 2, h + a / 2), 0xFFFFFF, 30));
}

// Each booking's body is framed down to its end time: Montage from 9:00 to 12:00 has its frame's
// bottom at 12:00, white inside above it, and its sides all the way; the grid's lines part the
// rows of an empty column.
TEST_F(CadresE2E, APlanningBookingIsFramedOverItsWholeTimeSpan) {
  const std::string sBase = (m_che / "planning.db").string();
  std::string sErreur;
  ASSERT_TRUE(PLANNING_bEcritBase(sBase, &sErreur)) << sErreur;
  const std::string sPdf = Imprime(def::EtatPlanning(true, 1), sBase);
  const CPage p(sPdf, m_che, 1, DPI);
  const auto mapMots = klagenda::Mots(sPdf);
  auto mot = [&](const char* psz, int nIndex) {
    std::vector<STMot> v;
    for (auto [i, fin] = mapMots.equal_range(psz); i != fin; ++i) v.push_back(i->second);
    std::sort(v.begin(), v.end(), [](const STMot& a, const STMot& b) { return a.yMin < b.yMin; });
    return v.at(size_t(nIndex));
  };
  // Monday's hour labels give the rows: the 11:30 row ends at 12:00
  const STMot m9 = mot("9:00", 0), m1130 = mot("11:30", 0);
  const double dPas = (m1130.y() - m9.y()) / 5;
  const double yFin = m1130.y() + dPas / 2;
  const STMot montage = mot("Montage", 0);
  const double x = montage.xMin + 10;  // inside the booking, right of its title
  // the frame is the first dark pixel going down from the body's middle
  auto bSombre = [&](double xx, double yy) {
    const uint32_t n = p.nPixel(xx, yy);
    return (n & 0xFF) < 0xD0 && (n >> 8 & 0xFF) < 0xD0 && (n >> 16 & 0xFF) < 0xD0;
  };
  double yBas = -1;
  for (double y = montage.yMax + 3; y < yFin + 3 && yBas < 0; y += PIXEL / 2)
    if (bSombre(x, y)) yBas = y;
  ASSERT_GT(yBas, 0) << "no frame under the booking";
  EXPECT_NEAR(yBas, yFin, 1.2) << "the frame ends at the booking's end time";
  EXPECT_TRUE(klgraphe::bProche(p.nPixel(x, (montage.yMax + yFin) / 2), 0xFFFFFF, 20)) << "white body";
  // its left side from the title down to the end
  double xGauche = -1;
  for (double xx = montage.xMin; xx > montage.xMin - 4 && xGauche < 0; xx -= PIXEL / 2)
    if (bSombre(xx, (montage.yMax + yFin) / 2)) xGauche = xx;
  ASSERT_GT(xGauche, 0) << "no left side";
  for (double y = montage.yMax + 1; y < yFin - 1; y += 1.0)
    EXPECT_TRUE(bSombre(xGauche, y) || bSombre(xGauche + PIXEL, y) || bSombre(xGauche - PIXEL, y)) << y;
  // the grid: in the empty Bureau column a line between each two rows, white in the rows
  const double xBureau = mot("Bureau", 0).x();
  for (int i = 0; i < 5; ++i) {
    const double yLigne = m9.y() + (i + 0.5) * dPas;
    bool bLigne = false;
    for (double y = yLigne - 0.5; y <= yLigne + 0.5 && !bLigne; y += PIXEL / 2)
      bLigne = !klgraphe::bProche(p.nPixel(xBureau, y), 0xFFFFFF, 6);
    EXPECT_TRUE(bLigne) << "grid line " << i;
    EXPECT_TRUE(klgraphe::bProche(p.nPixel(xBureau, m9.y() + i * dPas), 0xFFFFFF, 6)) << "row " << i;
  }
}

}  // namespace
