// Agenda views end to end, each printed to a PDF from a report over an SQLite data file: a week
// under its header (a title per day over its column, the period's title) with an all-day band, its
// week-number line, a single day, a day whose first and last hours are equal, and months (their weeks, the shaded
// days outside the month, the weekday titles, and appointment lines cut at the cell's bottom).
// Places are read back with pdftotext -bbox and colours from the rendered pages.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "foundation/agenda/AGENDA.h"
#include "tests/e2e/AgendaPdf.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/e2e/GraphePdf.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;
using klgrandlivre::Lance;

constexpr char16_t NOM_ETAT[] = u"VUES";
constexpr double MARGE_GAUCHE = 10, MARGE_HAUT = 10;  // the page's margins (mm)
constexpr double MODELE_HAUT = 20;                    // the template block's height

struct STRdv {
  const char* pszTitre;
  const char* pszDebut;
  const char* pszFin;
  const char* pszCategorie;
  int bJournee;
};

using klagenda::Mots;
using klagenda::STMot;

std::vector<STMot> Trouve(const std::multimap<std::string, STMot>& map, const std::string& s, int nPage) {
  std::vector<STMot> v;
  for (auto [it, fin] = map.equal_range(s); it != fin; ++it)
    if (it->second.nPage == nPage) v.push_back(it->second);
  return v;
}

// A report of one agenda field in its body block, under a template block when asked.
struct STVue {
  uint32_t nVue = 1;
  double champ[4] = {5, 205, 0, 190};  // top, bottom, left, right in the body block
  double dLargeurHeures = 15.5;        // not a whole number of millimetres
  uint32_t nPremiereMinute = 8 * 60, nDerniereMinute = 18 * 60;
  uint32_t bBande = 0;
  double dHauteurBande = 10;
  bool bModele = true;
  uint32_t bSemaine = 0;  // the week-number line
};

def::Etat Definition(const STVue& v) {
  def::Etat e;
  e.nom = NOM_ETAT;
  e.type = 9;    // agenda
  e.source = 5;  // data file
  e.nomSource = u"RDV";
  e.rubriqueParcours = u"Id";
  const double geometrie[10] = {297, 210, MARGE_GAUCHE, 10, MARGE_HAUT, 10, 0, 0, 1, 1};
  std::copy(std::begin(geometrie), std::end(geometrie), std::begin(e.geometrie));
  if (v.bModele) {
    def::Bloc m;
    m.element.nom = u"Entete";
    m.element.type = 32;
    m.element.rect = {0, MODELE_HAUT, 0, 190};
    m.element.hauteurVariable = 0;
    e.blocs.push_back(m);
  }
  def::Bloc b;
  b.element.nom = u"Corps";
  b.element.type = 4;
  b.element.rect = {0, v.champ[1] + 5, 0, 190};
  b.element.hauteurVariable = 0;
  def::Champ c;
  c.element.nom = u"AGD";
  c.element.type = 30;
  c.element.rect = {v.champ[0], v.champ[1], v.champ[2], v.champ[3]};
  c.element.hauteurVariable = 0;
  c.agenda.textes = {{0, u"Titre"}, {3, u"Debut"}, {4, u"Fin"}, {9, u"Categorie"}, {101, u"Journee"}};
  c.agenda.vue = v.nVue;
  c.agenda.premiereMinute = v.nPremiereMinute;
  c.agenda.derniereMinute = v.nDerniereMinute;
  c.agenda.mode = static_cast<uint32_t>(std::lround(v.dLargeurHeures * 1000));  // thousandths of a mm
  c.agenda.bandeJourneeEntiere = v.bBande;
  c.agenda.parametre21 = static_cast<uint32_t>(std::lround(v.dHauteurBande * 1000));
  c.agenda.parametre17 = v.bSemaine;
  b.champs = {c};
  e.blocs.push_back(b);
  return e;
}

// Prints the view of the appointments into a PDF of a folder of its own, removed at the end.
class CImpression {
 public:
  CImpression(const STVue& v, const std::vector<STRdv>& tabRdv)
      : m_cheDossier(fs::temp_directory_path() / ("klprint-vues-" + std::to_string(::getpid()) + "-" + std::to_string(s_n++))) {
    fs::remove_all(m_cheDossier);
    fs::create_directories(m_cheDossier);
    const std::string sBase = (m_cheDossier / "agenda.db").string();
    m_sPdf = (m_cheDossier / "agenda.pdf").string();
    std::string sErreur;
    if (!bEcritBase(sBase, tabRdv)) {
      ADD_FAILURE() << "data file";
      return;
    }
    if (!kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, Definition(v))) {
      ADD_FAILURE() << sErreur;
      return;
    }
    kldemo::CSession clSession;
    if (!clSession.bPrete()) {
      ADD_FAILURE() << clSession.sGetErreur();
      return;
    }
    m_bImprime = kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), sBase, m_sPdf, &sErreur, NOM_ETAT);
    EXPECT_TRUE(m_bImprime) << sErreur;
    EXPECT_EQ(Lance("qpdf --check " + Cite(m_sPdf)).nCode, 0);
  }
  ~CImpression() { fs::remove_all(m_cheDossier); }
  CImpression(const CImpression&) = delete;
  CImpression& operator=(const CImpression&) = delete;

  bool bImprime() const { return m_bImprime; }
  const std::string& sPdf() const { return m_sPdf; }
  int nPages() const {
    std::smatch m;
    const std::string s = Lance("pdfinfo " + Cite(m_sPdf)).sTexte;
    return std::regex_search(s, m, std::regex("Pages: +(\\d+)")) ? std::stoi(m[1]) : 0;
  }
  // The colour (0xRRGGBB) at a place of a page, rendered at 144 dpi.
  uint32_t nPixel(int nPage, double xMm, double yMm) {
    auto it = m_mapPages.find(nPage);
    if (it == m_mapPages.end())
      it = m_mapPages.emplace(nPage, klgraphe::Page(m_sPdf, nPage, 144, (m_cheDossier / ("p" + std::to_string(nPage))).string()))
               .first;
    const klgraphe::Image& im = it->second;
    const int x = static_cast<int>(xMm / 25.4 * 144), y = static_cast<int>(yMm / 25.4 * 144);
    return x >= 0 && y >= 0 && x < im.w && y < im.h ? im.rgb(x, y) : 0xFFFFFFFFu;
  }

 private:
  static bool bEcritBase(const std::string& sBase, const std::vector<STRdv>& tabRdv) {
    sqlite3* p = nullptr;
    if (sqlite3_open(sBase.c_str(), &p) != SQLITE_OK) return false;
    std::string sSQL =
        "CREATE TABLE RDV(Id INTEGER, Titre TEXT, Debut TEXT, Fin TEXT, Categorie TEXT, Journee INTEGER);"
        "CREATE INDEX RDV_Id ON RDV(Id);";
    int i = 1;
    for (const STRdv& r : tabRdv)
      sSQL += "INSERT INTO RDV VALUES (" + std::to_string(i++) + ",'" + r.pszTitre + "','" + r.pszDebut + "','" + r.pszFin +
              "','" + r.pszCategorie + "'," + std::to_string(r.bJournee) + ");";
    const bool b = sqlite3_exec(p, sSQL.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(p);
    return b;
  }

  static inline int s_n = 0;
  fs::path m_cheDossier;
  std::string m_sPdf;
  bool m_bImprime = false;
  std::map<int, klgraphe::Image> m_mapPages;
};

// COLORREF (0xBBGGRR) as the page's 0xRRGGBB.
uint32_t nRGB(uint32_t n) { return (n & 0xFF) << 16 | (n & 0xFF00) | (n >> 16 & 0xFF); }

TEST(AgendaVuesE2E, AWeekHasItsDayTitlesOverItsColumnsThePeriodTitleAndAnAllDayBand) {
  STVue v;
  v.bBande = 1;
  // Monday 8 January 2024: a timed appointment, and a show over Tuesday and Wednesday
  CImpression cl(v, {{"Revue", "20240108090000", "20240108100000", "Travail", 0},
                     {"Salon", "20240109000000", "20240110235959", "Perso", 1}});
  ASSERT_TRUE(cl.bImprime());
  EXPECT_EQ(cl.nPages(), 1);
  const auto map = Mots(cl.sPdf());
  const double dLargeurJour = (v.champ[3] - v.champ[2] - v.dLargeurHeures) / 7;
  auto xColonne = [&](int i) { return MARGE_GAUCHE + v.champ[2] + v.dLargeurHeures + i * dLargeurJour; };

  // each day's title, its day number among its words, stands in its column at the template's bottom
  double dHautTitres = 1e9;
  for (int i = 0; i < 7; ++i) {
    const std::string sJour = (i + 8 < 10 ? "0" : "") + std::to_string(i + 8);
    SCOPED_TRACE("day " + sJour);
    std::vector<STMot> tab = Trouve(map, sJour, 1);
    std::erase_if(tab, [](const STMot& m) { return m.yMin < MARGE_HAUT + MODELE_HAUT - 8; });  // the period's title
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_GT(tab[0].xMin, xColonne(i));
    EXPECT_LT(tab[0].xMax, xColonne(i + 1));
    EXPECT_LT(tab[0].yMax, MARGE_HAUT + MODELE_HAUT + 0.5);
    EXPECT_GT(tab[0].yMin, MARGE_HAUT + MODELE_HAUT - 8);
    dHautTitres = std::min(dHautTitres, tab[0].yMin);
  }
  // the period's title ("8 - 14 janvier 2024" or as the messages word it) above the title row
  const auto tabAnnee = Trouve(map, "2024", 1);
  const auto itPeriode = std::find_if(tabAnnee.begin(), tabAnnee.end(), [&](const STMot& m) { return m.yMax < dHautTitres; });
  ASSERT_NE(itPeriode, tabAnnee.end());
  EXPECT_GT(itPeriode->xMin, xColonne(0));

  // the grid starts under the template; the band over its first 10 mm
  const double yGrille = MARGE_HAUT + v.champ[0] + MODELE_HAUT;
  const auto tabSalon = Trouve(map, "Salon", 1);
  ASSERT_EQ(tabSalon.size(), 1u);
  // the title's label starts 1 mm into the inset band, its text 0.5 mm further
  EXPECT_NEAR(tabSalon[0].xMin, xColonne(1) + 2.5, 0.3);
  EXPECT_LT(tabSalon[0].yMax, yGrille + v.dHauteurBande);
  EXPECT_GT(tabSalon[0].yMin, yGrille);
  // the show's band colours Wednesday's column of the band too, not Thursday's
  const uint32_t nPerso = nRGB(AGENDA_nCouleurCategorie(u"Perso", 0));
  EXPECT_TRUE(klgraphe::bProche(cl.nPixel(1, xColonne(2) + dLargeurJour / 2, yGrille + 2.0), nPerso));
  EXPECT_FALSE(klgraphe::bProche(cl.nPixel(1, xColonne(3) + dLargeurJour / 2, yGrille + 2.0), nPerso));

  // the timed appointment below the band, at its hour, in Monday's exact column: the hour
  // column's 15.5 mm counts whole, for the grid as for the appointments
  const double dMmParMinute = (v.champ[1] - v.champ[0] - v.dHauteurBande) / 600.0;
  const auto tabRevue = Trouve(map, "Revue", 1);
  ASSERT_EQ(tabRevue.size(), 1u);
  EXPECT_NEAR(tabRevue[0].xMin, xColonne(0) + 2.5, 0.3);
  EXPECT_NEAR(tabRevue[0].yMin, yGrille + v.dHauteurBande + 60 * dMmParMinute + 1.5, 0.5);
}

TEST(AgendaVuesE2E, ADayHasOneTitleAndNoPeriodTitleAndEqualHoursLayNothingOfTheScale) {
  struct {
    uint32_t nPremiere, nDerniere;
    bool bRevue;
  } const cas[] = {{8 * 60, 18 * 60, true}, {9 * 60, 9 * 60, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nPremiere == c.nDerniere ? "equal hours" : "8 to 18");
    STVue v;
    v.nVue = 0;
    v.nPremiereMinute = c.nPremiere;
    v.nDerniereMinute = c.nDerniere;
    v.dLargeurHeures = 25;  // room for the hour labels
    CImpression cl(v, {{"Revue", "20240108090000", "20240108100000", "Travail", 0}});
    ASSERT_TRUE(cl.bImprime());
    EXPECT_EQ(cl.nPages(), 1);
    const auto map = Mots(cl.sPdf());
    // one title over the one column, no period title
    const auto tabJour = Trouve(map, "08", 1);
    ASSERT_EQ(tabJour.size(), 1u);
    EXPECT_GT(tabJour[0].xMin, MARGE_GAUCHE + v.dLargeurHeures);
    EXPECT_EQ(Trouve(map, "2024", 1).size(), 1u);
    EXPECT_EQ(Trouve(map, "Revue", 1).size(), c.bRevue ? 1u : 0u);
    EXPECT_EQ(Trouve(map, "12:00", 1).size(), c.bRevue ? 1u : 0u);
    if (!c.bRevue) continue;
    // the hour grid: each hour's label in the hour column, three hours' height apart
    const auto tab9 = Trouve(map, "9:00", 1), tab12 = Trouve(map, "12:00", 1);
    ASSERT_EQ(tab9.size(), 1u);
    const double dMmParMinute = (v.champ[1] - v.champ[0]) / 600.0;
    EXPECT_NEAR(tab12[0].yMin - tab9[0].yMin, 180 * dMmParMinute, 0.5);
    EXPECT_GT(tab9[0].yMin, MARGE_HAUT + v.champ[0] + MODELE_HAUT + 60 * dMmParMinute - 0.5);
    EXPECT_LT(tab12[0].xMax, MARGE_GAUCHE + v.champ[2] + v.dLargeurHeures);
  }
}

}  // namespace

namespace {

TEST(AgendaVuesE2E, AMonthHasItsWeeksShadedDaysWeekdayTitlesAndLinesCutAtTheCellBottom) {
  STVue v;
  v.nVue = 2;
  v.champ[0] = 5;
  v.champ[1] = 70;   // five weeks of 13 mm: two appointment lines and a half under the day number
  v.champ[3] = 182;  // cells 26 mm wide
  // a show from before February to its 2nd, four appointments on Wednesday 14 February
  CImpression cl(v, {{"Salon", "20240130090000", "20240202170000", "Perso", 0},
                     {"Alpha", "20240214080000", "20240214090000", "Travail", 0},
                     {"Beta", "20240214100000", "20240214110000", "Travail", 0},
                     {"Gamma", "20240214120000", "20240214130000", "Travail", 0},
                     {"Delta", "20240214140000", "20240214150000", "Travail", 0}});
  ASSERT_TRUE(cl.bImprime());
  // January then February, one block under the other
  ASSERT_EQ(cl.nPages(), 1);
  const auto map = Mots(cl.sPdf());
  const double dLargeur = 26, dHauteur = (v.champ[1] - v.champ[0]) / 5;
  auto yBloc = [&](int nMois) { return MARGE_HAUT + nMois * (MODELE_HAUT + v.champ[1] - v.champ[0]); };
  auto yGrille = [&](int nMois) { return yBloc(nMois) + MODELE_HAUT + v.champ[0]; };
  auto Unique = [&](const std::string& s, double yMin, double yMax) -> std::optional<STMot> {
    std::vector<STMot> tab = Trouve(map, s, 1);
    std::erase_if(tab, [&](const STMot& m) { return m.yMin < yMin || m.yMax > yMax; });
    if (tab.size() != 1) return std::nullopt;
    return tab[0];
  };

  struct {
    const char* pszMois;
    const char* pszJours[7];
    int nJoursMois;
  } const mois[] = {{"January", {"Mon.", "Tue.", "Wed.", "Thu.", "Fri.", "Sat.", "Sun."}, 31},
                    {"February", {"Thu.", "Fri.", "Sat.", "Sun.", "Mon.", "Tue.", "Wed."}, 29}};
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(mois[m].pszMois);
    // the month's title at the bottom of its box, just above the weekday titles; the weekdays
    // from the period's first day, one over each column, at the template's bottom
    const auto titre = Unique(mois[m].pszMois, yBloc(m), yBloc(m) + MODELE_HAUT);
    ASSERT_TRUE(titre.has_value());
    for (int k = 0; k < 7; ++k) {
      const auto jour = Unique(mois[m].pszJours[k], yBloc(m) + MODELE_HAUT - 4, yBloc(m) + MODELE_HAUT + 0.5);
      ASSERT_TRUE(jour.has_value()) << mois[m].pszJours[k];
      EXPECT_NEAR(jour->x(), MARGE_GAUCHE + (k + 0.5) * dLargeur, 0.5) << mois[m].pszJours[k];
      EXPECT_LE(titre->yMax, jour->yMin) << mois[m].pszJours[k];
      EXPECT_LT(jour->yMin - titre->yMax, 2.0) << mois[m].pszJours[k];
    }
    // five weeks: the month's last day in the fifth row, then the next month's first days,
    // shaded, to the end of the row
    const int nDerniere = mois[m].nJoursMois - 1;
    const int nRangee = nDerniere / 7;
    ASSERT_EQ(nRangee, 4);
    for (int c = nDerniere % 7; c < 7; ++c) {
      const std::string sJour = std::to_string(c == nDerniere % 7 ? mois[m].nJoursMois : c - nDerniere % 7);
      const auto numero = Unique(sJour, yGrille(m) + nRangee * dHauteur, yGrille(m) + (nRangee + 1) * dHauteur);
      ASSERT_TRUE(numero.has_value()) << sJour;
      // the number at the cell's top right
      EXPECT_NEAR(numero->xMax, MARGE_GAUCHE + (c + 1) * dLargeur - 0.5, 0.3) << sJour;
      EXPECT_NEAR(numero->yMin, yGrille(m) + nRangee * dHauteur + 0.5, 0.3) << sJour;
      // the number shows over the shading: some of its pixels are ink
      bool bEncre = false;
      for (double x = numero->xMin; x <= numero->xMax && !bEncre; x += 0.1)
        for (double y = numero->yMin; y <= numero->yMax && !bEncre; y += 0.1) bEncre = (cl.nPixel(1, x, y) & 0xFF) < 0x90;
      EXPECT_TRUE(bEncre) << sJour;
      const uint32_t nFond = cl.nPixel(1, MARGE_GAUCHE + (c + 0.5) * dLargeur, yGrille(m) + (nRangee + 0.7) * dHauteur);
      EXPECT_TRUE(klgraphe::bProche(nFond, c == nDerniere % 7 ? 0xFFFFFFu : nRGB(0xF9EDE3), 6)) << sJour << std::hex << " " << nFond;
    }
  }

  // the show in the cell of its first day in January, and in February's first cell: it began
  // before that period
  for (const auto& [m, c, r] : {std::tuple{0, 1, 4}, std::tuple{1, 0, 0}}) {
    const auto salon = Unique("Salon", yGrille(m) + r * dHauteur, yGrille(m) + (r + 1) * dHauteur);
    ASSERT_TRUE(salon.has_value()) << m;
    EXPECT_NEAR(salon->xMin, MARGE_GAUCHE + c * dLargeur + 2.5, 0.3) << m;
  }

  // 14 February, row 1 column 6: two whole lines, the third cut at the cell's bottom (too low
  // for its title), the fourth left out
  const double xCellule = MARGE_GAUCHE + 6 * dLargeur, yBas = yGrille(1) + 2 * dHauteur;
  const auto alpha = Unique("Alpha", yBas - dHauteur, yBas), beta = Unique("Beta", yBas - dHauteur, yBas);
  ASSERT_TRUE(alpha.has_value());
  ASSERT_TRUE(beta.has_value());
  EXPECT_NEAR(alpha->xMin, xCellule + 2.5, 0.3);
  EXPECT_GT(beta->yMin, alpha->yMax);
  EXPECT_TRUE(Trouve(map, "Gamma", 1).empty());
  EXPECT_TRUE(Trouve(map, "Delta", 1).empty());
  const uint32_t nTravail = nRGB(AGENDA_nCouleurCategorie(u"Travail", 0));
  EXPECT_TRUE(klgraphe::bProche(cl.nPixel(1, xCellule + dLargeur / 2, yBas - 0.4), nTravail));
  EXPECT_TRUE(klgraphe::bProche(cl.nPixel(1, xCellule + dLargeur / 2, yBas + 0.6), 0xFFFFFFu, 6));
}

// With the week option, the header has a line with the period's ISO week ("Week 2" for the week
// of 8 January 2024, from the host's week function) over the day columns, above their titles.
TEST(AgendaVuesE2E, AWeekWithWeekNumbersHasItsIsoWeekAboveTheDayTitles) {
  STVue v;
  v.bSemaine = 1;
  CImpression cl(v, {{"Revue", "20240108090000", "20240108100000", "Travail", 0}});
  ASSERT_TRUE(cl.bImprime());
  const auto map = Mots(cl.sPdf());
  const auto tabSemaine = Trouve(map, "Week", 1), tabLundi = Trouve(map, "Monday", 1);
  const auto tabPeriode = Trouve(map, "January", 1);
  ASSERT_EQ(tabSemaine.size(), 1u);
  ASSERT_EQ(tabLundi.size(), 1u);
  ASSERT_EQ(tabPeriode.size(), 1u);
  const STMot& s = tabSemaine[0];
  // its label starts at the first day column, its text 0.5 mm in
  EXPECT_NEAR(s.xMin, MARGE_GAUCHE + v.champ[2] + v.dLargeurHeures + 0.5, 0.3);
  // both it and the period title sit at the bottom of their boxes: the period title wholly
  // above the week line, the week line wholly above the day titles
  EXPECT_GE(tabPeriode[0].yMin, MARGE_HAUT);
  EXPECT_LE(tabPeriode[0].yMax, s.yMin);
  EXPECT_LE(s.yMax, tabLundi[0].yMin);
  const auto tabNumero = Trouve(map, "2", 1);
  EXPECT_TRUE(std::any_of(tabNumero.begin(), tabNumero.end(), [&](const STMot& n) {
    return std::abs(n.yMin - s.yMin) < 0.1 && n.xMin > s.xMax && n.xMin < s.xMax + 2;
  }));
  // without the option, no such line
  CImpression clSans(STVue{}, {{"Revue", "20240108090000", "20240108100000", "Travail", 0}});
  ASSERT_TRUE(clSans.bImprime());
  EXPECT_TRUE(Trouve(Mots(clSans.sPdf()), "Week", 1).empty());
}

}  // namespace
