// Plannings end to end: bookings of three rooms in an SQLite data file printed as a week planning
// to PDF, the rooms as columns or as rows (and a month of rows). Words are found where the layout
// puts them (pdftotext -bbox, within 0.5 mm): rooms, day titles, hour labels at their minutes,
// each booking in its room's column or row at its day and hour; pixels show the booking's colour
// ending exactly at its column's edge, the weekend's colours and the day separators. Rows head
// every page with their day titles and hours, and Mondays with their week.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "examples/data/PLANNING.h"
#include "examples/definition/EtatPlanning.h"
#include "foundation/agenda/AGENDA.h"
#include "foundation/conversions/COULEUR.h"
#include "report/model/agenda/CStyleAgendaEtat.h"
#include "tests/e2e/AgendaPdf.h"

namespace {

namespace fs = std::filesystem;
using G = def::GeometriePlanning;
using klagenda::STMot;

constexpr double HEURES = G::DERNIERE_HEURE - G::PREMIERE_HEURE;
constexpr double GAUCHE = G::MARGE_GAUCHE + G::CHAMP_GAUCHE;
constexpr double LARGEUR_AXE = G::CHAMP_DROITE - G::CHAMP_GAUCHE - G::LARGEUR_ENTETE;

class PlanningE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    m_che = fs::temp_directory_path() / ("klprint-planning-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_che);
    fs::create_directories(m_che);
  }
  void TearDown() override { fs::remove_all(m_che); }

  // Prints the planning over a new data file, with the further SQL run on it; the PDF's path.
  // With bSemaines, the agenda's week option is on.
  std::string Imprime(bool bColonnes, uint32_t nVue = 1, const char* pszSQL = nullptr, bool bSemaines = false) {
    const std::string sBase = (m_che / "planning.db").string(), sPdf = (m_che / "planning.pdf").string();
    std::string sErreur;
    EXPECT_TRUE(PLANNING_bEcritBase(sBase, &sErreur)) << sErreur;
    if (pszSQL != nullptr) {
      sqlite3* p = nullptr;
      EXPECT_EQ(sqlite3_open(sBase.c_str(), &p), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(p, pszSQL, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(p);
    }
    def::Etat e = def::EtatPlanning(bColonnes, nVue);
    if (bSemaines) e.blocs.back().champs.front().agenda.parametre17 = 1;
    EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_che.string(), &sErreur, e)) << sErreur;
    kldemo::CSession clSession;
    EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    EXPECT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_che.string(), sBase, sPdf, &sErreur, e.nom.c_str())) << sErreur;
    EXPECT_EQ(klgrandlivre::Lance("qpdf --check " + klgrandlivre::Cite(sPdf)).nCode, 0);
    m_mapMots = klagenda::Mots(sPdf);
    return sPdf;
  }
  // The words of the text, in the order of the page.
  std::vector<STMot> Mots(const std::string& s) const {
    std::vector<STMot> v;
    for (auto [it, fin] = m_mapMots.equal_range(s); it != fin; ++it) v.push_back(it->second);
    std::sort(v.begin(), v.end(), [](const STMot& a, const STMot& b) { return a.yMin < b.yMin || (a.yMin == b.yMin && a.xMin < b.xMin); });
    return v;
  }
  bool bMotA(const std::string& s, double x, double y) const {
    for (const STMot& m : Mots(s))
      if (std::abs(m.xMin - x) <= 0.5 && std::abs(m.yMin - y) <= 0.5) return true;
    return false;
  }

  fs::path m_che;
  std::multimap<std::string, STMot> m_mapMots;
};

std::string Utf8(const char16_t* psz) { return klgrandlivre::Utf8(psz); }
double dCentreX(const STMot& m) { return (m.xMin + m.xMax) / 2; }
double dCentreY(const STMot& m) { return (m.yMin + m.yMax) / 2; }
COLORREF nCouleurStyle(int nPartie) {
  CStyleAgendaEtat* pcl = new CStyleAgendaEtat();
  const COLORREF n = pcl->nGetCouleur(nPartie, nullptr);
  pcl->Release();
  return n;
}

TEST_F(PlanningE2E, RoomsAsColumnsGiveTitlesHourScaleBookingsAndWeekendColours) {
  const std::string sPdf = Imprime(true);
  const double cw = LARGEUR_AXE / 3, hw = G::LARGEUR_ENTETE;
  const double gt = G::MARGE_HAUT + G::HAUTEUR_MODELE + G::CHAMP_HAUT;
  const double dJour = (G::CHAMP_BAS_COLONNES - G::CHAMP_HAUT) / 7;
  // a room's title centred over its column, at the bottom of the header area
  for (int i = 0; i < 3; ++i) {
    const std::vector<STMot> v = Mots(Utf8(def::PLANNING_SALLES[i]));
    ASSERT_EQ(v.size(), 1u) << i;
    EXPECT_NEAR(dCentreX(v[0]), GAUCHE + hw + (i + 0.5) * cw, 0.5);
    EXPECT_LE(v[0].yMax, gt + 0.5);
    EXPECT_GE(v[0].yMin, gt - 8);
  }
  // Monday's hour labels give the step, and with it the title row's height
  const char* JOURS[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  const std::vector<STMot> v9 = Mots("9:00"), v1230 = Mots("12:30");
  ASSERT_EQ(v9.size(), 7u);
  ASSERT_EQ(v1230.size(), 7u);
  const double dPas = (dCentreY(v1230[0]) - dCentreY(v9[0])) / 7;
  const double dTitre = dJour - HEURES * 2 * dPas;  // half hours
  ASSERT_GT(dTitre, 2.0);
  ASSERT_LT(dTitre, 8.0);
  const std::vector<STMot> lundi = Mots("Monday");
  ASSERT_EQ(lundi.size(), 1u);
  EXPECT_GE(lundi[0].yMin, gt);
  EXPECT_LE(lundi[0].yMax, gt + dTitre);
  for (int j = 0; j < 7; ++j) {
    // each day's title row starts its section of the grid
    const std::vector<STMot> v = Mots(JOURS[j]);
    ASSERT_EQ(v.size(), 1u) << JOURS[j];
    EXPECT_NEAR(v[0].xMin, GAUCHE + 0.5, 0.5) << JOURS[j];
    EXPECT_NEAR(v[0].yMin, lundi[0].yMin + j * dJour, 0.5) << JOURS[j];
    // an hour label in every step of the day, centred in the hour column
    struct {
      const char* psz;
      int nPas;
    } const heures[] = {{"9:00", 0}, {"10:00", 2}, {"11:30", 5}, {"12:30", 7}};
    for (const auto& h : heures) {
      const std::vector<STMot> vh = Mots(h.psz);
      ASSERT_EQ(vh.size(), 7u) << h.psz;
      EXPECT_NEAR(dCentreY(vh[j]), gt + j * dJour + dTitre + (h.nPas + 0.5) * dPas, 0.5) << h.psz << " " << JOURS[j];
      EXPECT_NEAR(dCentreX(vh[j]), GAUCHE + hw / 2, 0.5) << h.psz;
    }
  }
  // each booking in its room's column, on its day at its hour; its colour ends 1 mm inside the
  // column's edge, exactly where the grid has it
  klagenda::CPage clPage(sPdf, m_che, 1, 150);
  for (const STReservation& r : PLANNING_RESERVATIONS) {
    SCOPED_TRACE(r.pszTitre);
    const double x = GAUCHE + hw + r.nSalle * cw;
    const double y = gt + r.nJour * dJour + dTitre + ((r.nHeure - G::PREMIERE_HEURE) * 60 + r.nMinute) * dPas / 30;
    EXPECT_TRUE(bMotA(r.pszTitre, x + 2.5, y + 1.5)) << "expected near x " << x + 2.5 << " y " << y + 1.5;
    const COLORREF nCouleur = AGENDA_nCouleurCategorie(def::PLANNING_SALLES[r.nSalle], 0);
    EXPECT_TRUE(klagenda::bProche(clPage.nPixel(x + cw - 1.4, y + 2.0), nCouleur)) << std::hex << nCouleur;
    EXPECT_FALSE(klagenda::bProche(clPage.nPixel(x + cw - 0.6, y + 2.0), nCouleur));
    EXPECT_FALSE(klagenda::bProche(clPage.nPixel(x + 0.6, y + 2.0), nCouleur));
  }
  // Saturday and Sunday's room boxes in the weekend colour, the weekdays' white
  for (int j = 0; j < 7; ++j) {
    const uint32_t n = clPage.nPixel(GAUCHE + hw + 2.5 * cw, gt + j * dJour + dTitre + 3.5 * dPas);
    EXPECT_TRUE(klagenda::bProche(n, j >= 5 ? nCouleurStyle(2) : 0xFFFFFFu)) << JOURS[j] << " " << std::hex << n;
  }
}

TEST_F(PlanningE2E, RoomsAsRowsGiveNamesBookingsOnTheTimeAxisAndDaySeparators) {
  const std::string sPdf = Imprime(false);
  const double hw = G::LARGEUR_ENTETE, dHauteur = G::CHAMP_BAS_LIGNES - G::CHAMP_HAUT;
  const double w = LARGEUR_AXE / (7 * HEURES * 2), dJour = 2 * HEURES * w;
  const double m = std::min(1.0, w / 4);  // the inset of a booking
  // one row a room, one under the other
  for (int r = 0; r < 3; ++r) {
    const std::vector<STMot> v = Mots(Utf8(def::PLANNING_SALLES[r]));
    ASSERT_EQ(v.size(), 1u) << r;
    const double dHaut = G::MARGE_HAUT + G::HAUTEUR_MODELE + r * dHauteur + G::CHAMP_HAUT;
    EXPECT_NEAR(dCentreX(v[0]), GAUCHE + hw / 2, 0.5);
    EXPECT_GE(v[0].yMin, dHaut);
    EXPECT_LT(v[0].yMax, dHaut + dHauteur);
  }
  klagenda::CPage clPage(sPdf, m_che, 1, 150);
  for (const STReservation& r : PLANNING_RESERVATIONS) {
    SCOPED_TRACE(r.pszTitre);
    const double x = GAUCHE + hw + r.nJour * dJour + ((r.nHeure - G::PREMIERE_HEURE) * 60 + r.nMinute) * w / 30;
    const double y = G::MARGE_HAUT + G::HAUTEUR_MODELE + r.nSalle * dHauteur + G::CHAMP_HAUT;
    EXPECT_TRUE(bMotA(r.pszTitre, x + m + 1.5, y + m + 0.5)) << "expected near x " << x + m + 1.5 << " y " << y + m + 0.5;
    EXPECT_TRUE(klagenda::bProche(clPage.nPixel(x + 1.0, y + m + 1.0), AGENDA_nCouleurCategorie(def::PLANNING_SALLES[r.nSalle], 0)));
  }
  // a separator 2 mm wide at the start of each day, in the line colour a little darker; the
  // cells between are white
  double hls[3];
  COULEUR_RGBVersHLS(hls, nCouleurStyle(0));
  const COLORREF nSeparateur = COULEUR_HLSVersRGB(nullptr, hls[0], hls[1] * 0.96, hls[2]);
  const double y = G::MARGE_HAUT + G::HAUTEUR_MODELE + 2 * dHauteur + dHauteur / 2;  // the third row, Thursday has nothing
  for (int j = 0; j < 7; ++j) {
    if (j == 4) continue;  // the third room's booking
    EXPECT_TRUE(klagenda::bProche(clPage.nPixel(GAUCHE + hw + j * dJour + 1.0, y), nSeparateur)) << j;
    EXPECT_TRUE(klagenda::bProche(clPage.nPixel(GAUCHE + hw + j * dJour + 3.5 * w, y), 0xFFFFFF)) << j;
  }
}

// A booking in the following week makes two periods: each prints on its own page, the second
// one with the following week's bookings only.
TEST_F(PlanningE2E, TwoWeeksPrintEachWeekOnItsOwnPage) {
  Imprime(true, 1, "INSERT INTO BOOKINGS VALUES (9,'Bilan','20240116100000','20240116113000','Bureau');");
  const std::vector<STMot> tabBilan = Mots("Bilan"), tabMontage = Mots("Montage");
  ASSERT_EQ(tabBilan.size(), 1u);
  EXPECT_EQ(tabBilan[0].nPage, 2);
  ASSERT_EQ(tabMontage.size(), 1u);
  EXPECT_EQ(tabMontage[0].nPage, 1);
  // the rooms' titles head both pages
  const std::vector<STMot> tabBureau = Mots(Utf8(def::PLANNING_SALLES[1]));
  ASSERT_EQ(tabBureau.size(), 2u);
  EXPECT_EQ(tabBureau[0].nPage + tabBureau[1].nPage, 3);
  // the booking stands in its room's column, as the week before
  EXPECT_NEAR(tabBilan[0].xMin, GAUCHE + G::LARGEUR_ENTETE + LARGEUR_AXE / 3 + 2.5, 0.5);
}

// With rooms as rows, each week's page starts with the header laid in the template block: the
// day titles and the hour labels over the time axis, the rooms' rows under it; the first page's
// header stands where the second page's does.
TEST_F(PlanningE2E, RowsOverTwoWeeksHeadEachPageWithDayTitlesAndHours) {
  Imprime(false, 1, "INSERT INTO BOOKINGS VALUES (9,'Bilan','20240116100000','20240116113000','Bureau');");
  const double hw = G::LARGEUR_ENTETE, dJour = LARGEUR_AXE / 7, dBasModele = G::MARGE_HAUT + G::HAUTEUR_MODELE;
  auto DansJour = [&](const STMot& m, int j) { return m.xMin >= GAUCHE + hw + j * dJour && m.xMax <= GAUCHE + hw + (j + 1) * dJour; };
  auto SurPage = [&](const std::string& sMot, int nPage) {
    std::vector<STMot> v = Mots(sMot);
    std::erase_if(v, [&](const STMot& m) { return m.nPage != nPage; });
    std::sort(v.begin(), v.end(), [](const STMot& a, const STMot& b) { return a.xMin < b.xMin; });
    return v;
  };
  std::vector<STMot> tabTitres[2], tabHeures[2];
  for (int nPage : {1, 2}) {
    SCOPED_TRACE("page " + std::to_string(nPage));
    std::vector<STMot>& vTitres = tabTitres[nPage - 1];
    for (int j = 0; j < 7; ++j) {
      // Monday 8 to Sunday 14 January, then 15 to 21, in their days' width of the header
      char sz[12];  // room for any int: the days here take two digits
      std::snprintf(sz, sizeof(sz), "%02d", 1 + 7 * nPage + j);
      const std::vector<STMot> v = SurPage(sz, nPage);
      ASSERT_EQ(v.size(), 1u) << j;
      EXPECT_TRUE(DansJour(v[0], j)) << j << " at " << v[0].xMin;
      EXPECT_GE(v[0].yMin, G::MARGE_HAUT);
      EXPECT_LE(v[0].yMax, dBasModele);
      vTitres.push_back(v[0]);
    }
    // an hour label in each day, whole on one line at the header's bottom
    tabHeures[nPage - 1] = SurPage("10:00", nPage);
    const std::vector<STMot>& vHeures = tabHeures[nPage - 1];
    ASSERT_EQ(vHeures.size(), 7u);
    for (int j = 0; j < 7; ++j) {
      EXPECT_TRUE(DansJour(vHeures[j], j)) << j << " at " << vHeures[j].xMin;
      EXPECT_LE(vHeures[j].yMax, dBasModele + 0.5);
      EXPECT_GE(vHeures[j].yMin, dBasModele - 5);
    }
    EXPECT_TRUE(SurPage("0", nPage).empty());
    // the rooms' rows under the header
    for (const char16_t* psz : def::PLANNING_SALLES) {
      const std::vector<STMot> v = SurPage(Utf8(psz), nPage);
      ASSERT_EQ(v.size(), 1u);
      EXPECT_GE(v[0].yMin, dBasModele);
    }
  }
  for (int j = 0; j < 7; ++j) {
    EXPECT_NEAR(tabTitres[0][j].xMin, tabTitres[1][j].xMin, 0.5) << j;
    EXPECT_NEAR(tabTitres[0][j].yMin, tabTitres[1][j].yMin, 0.5) << j;
    EXPECT_NEAR(tabHeures[0][j].xMin, tabHeures[1][j].xMin, 0.5) << j;
    EXPECT_NEAR(tabHeures[0][j].yMin, tabHeures[1][j].yMin, 0.5) << j;
  }
  EXPECT_EQ(SurPage("Montage", 1).size(), 1u);
  EXPECT_EQ(SurPage("Bilan", 2).size(), 1u);
}

TEST_F(PlanningE2E, AMonthOfRowsFillsItsSaturdaysAndSundays) {
  const std::string sPdf = Imprime(false, 2);
  const double hw = G::LARGEUR_ENTETE, dHauteur = G::CHAMP_BAS_LIGNES - G::CHAMP_HAUT;
  const double w = LARGEUR_AXE / 31;  // January, one step a day
  ASSERT_EQ(Mots(Utf8(def::PLANNING_SALLES[1])).size(), 1u);
  klagenda::CPage clPage(sPdf, m_che, 1, 150);
  const double y = G::MARGE_HAUT + G::HAUTEUR_MODELE + dHauteur + dHauteur / 2;  // the second room
  const COLORREF nWeekEnd = nCouleurStyle(7);
  for (int nJour = 1; nJour <= 31; ++nJour) {
    if (nJour == 10) continue;  // the second room's booking
    const bool bWeekEnd = nJour % 7 == 6 || nJour % 7 == 0;  // 6 January 2024 is a Saturday
    const uint32_t n = clPage.nPixel(GAUCHE + hw + (nJour - 0.5) * w, y);
    EXPECT_TRUE(klagenda::bProche(n, bWeekEnd ? nWeekEnd : 0xFFFFFFu)) << "day " << nJour << " " << std::hex << n;
  }
}

// With the week option, each page's Monday title has its ISO week over it ("Week 2" for 8 January
// 2024, "Week 3" for the 15th), from the host's week function, one line up and at its left.
TEST_F(PlanningE2E, RowsWithWeeksLabelEachMondayWithItsIsoWeekOverItsTitle) {
  Imprime(false, 1, "INSERT INTO BOOKINGS VALUES (9,'Bilan','20240116100000','20240116113000','Bureau');", true);
  for (int nPage : {1, 2}) {
    SCOPED_TRACE("page " + std::to_string(nPage));
    auto SurPage = [&](const std::string& sMot) {
      std::vector<STMot> v = Mots(sMot);
      std::erase_if(v, [&](const STMot& m) { return m.nPage != nPage; });
      return v;
    };
    const std::vector<STMot> tabSemaine = SurPage("Week"), tabLundi = SurPage("Monday");
    ASSERT_EQ(tabSemaine.size(), 1u);
    ASSERT_EQ(tabLundi.size(), 1u);
    const STMot &s = tabSemaine[0], &l = tabLundi[0];
    EXPECT_NEAR(s.xMin, l.xMin, 0.5);
    EXPECT_LE(s.yMax, l.yMin + 0.5);
    EXPECT_GE(s.yMin, l.yMin - (l.yMax - l.yMin) - 1.5);
    const std::vector<STMot> tabNumero = SurPage(std::to_string(1 + nPage));
    ASSERT_TRUE(std::any_of(tabNumero.begin(), tabNumero.end(), [&](const STMot& n) {
      return std::abs(n.yMin - s.yMin) < 0.1 && n.xMin > s.xMax && n.xMin < s.xMax + 2;
    }));
  }
}

}  // namespace
