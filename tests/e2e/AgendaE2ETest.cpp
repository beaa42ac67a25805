// An agenda report end to end: two weeks of appointments in an SQLite data file (a daily stand-up
// repeated by its rule among them) printed as a week agenda to a PDF, one week a page; each
// appointment's title stands in its day's column at its hour, and its band has its category's
// colour.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "foundation/agenda/AGENDA.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "tests/e2e/AgendaPdf.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;
using klgrandlivre::Lance;

constexpr char16_t NOM_ETAT[] = u"SEMAINES";
// The page's margins and the field within the body block (mm).
constexpr double MARGE_GAUCHE = 10, MARGE_HAUT = 10;
constexpr double CHAMP_HAUT = 5, CHAMP_BAS = 255, CHAMP_GAUCHE = 0, CHAMP_DROITE = 190;
constexpr double LARGEUR_HEURES = 15;  // the hour column
constexpr int PREMIERE_HEURE = 8, DERNIERE_HEURE = 18;

struct STRdv {
  const char* pszTitre;
  const char* pszDebut;
  const char* pszFin;
  const char* pszCategorie;
  const char* pszRegle;
};

// Monday 8 January 2024 to Sunday 21 January: two weeks.
const STRdv RDV[] = {
    {"Revue", "20240108090000", "20240108100000", "Travail", nullptr},
    {"Dentiste", "20240110143000", "20240110153000", "Perso", nullptr},
    {"Point", "20240111080000", "20240111083000", "Equipe", "QUOTIDIEN;2"},
    {"Bilan", "20240119160000", "20240119170000", "Travail", nullptr},
};

bool bEcritBase(const std::string& sBase) {
  sqlite3* p = nullptr;
  if (sqlite3_open(sBase.c_str(), &p) != SQLITE_OK) return false;
  std::string sSQL =
      "CREATE TABLE RDV(Id INTEGER, Titre TEXT, Debut TEXT, Fin TEXT, Categorie TEXT, Regle TEXT);"
      "CREATE INDEX RDV_Id ON RDV(Id);";
  int i = 1;
  for (const STRdv& r : RDV) {
    sSQL += "INSERT INTO RDV VALUES (" + std::to_string(i++) + ",'" + r.pszTitre + "','" + r.pszDebut + "','" + r.pszFin +
            "','" + r.pszCategorie + "'," + (r.pszRegle ? "'" + std::string(r.pszRegle) + "'" : "NULL") + ");";
  }
  const bool b = sqlite3_exec(p, sSQL.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(p);
  return b;
}

// The template block of agenda elements (type 32): one label.
constexpr double HAUTEUR_GABARIT = 8;
def::Bloc BlocGabarit() {
  def::Bloc b;
  b.element.nom = u"Gabarit";
  b.element.type = 32;
  b.element.rect = {0, HAUTEUR_GABARIT, 0, 190};
  b.element.hauteurVariable = 0;
  def::Champ c;
  c.element.nom = u"LIB_Gabarit";
  c.element.type = 14;
  c.element.rect = {1, 7, 0, 60};
  c.element.hauteurVariable = 0;
  c.hauteurPolice = -13;
  c.cadrageV = 5;
  c.texte = u"Modele";
  b.champs = {c};
  return b;
}

def::Etat Definition() {
  def::Etat e;
  e.nom = NOM_ETAT;
  e.type = 9;    // agenda
  e.source = 5;  // data file
  e.nomSource = u"RDV";
  e.rubriqueParcours = u"Id";
  const double geometrie[10] = {297, 210, MARGE_GAUCHE, 10, MARGE_HAUT, 10, 0, 0, 1, 1};
  std::copy(std::begin(geometrie), std::end(geometrie), std::begin(e.geometrie));
  def::Bloc b;
  b.element.nom = u"Corps";
  b.element.type = 4;
  b.element.rect = {0, 260, 0, 190};
  b.element.hauteurVariable = 0;
  def::Champ c;
  c.element.nom = u"AGD";
  c.element.type = 30;
  c.element.rect = {CHAMP_HAUT, CHAMP_BAS, CHAMP_GAUCHE, CHAMP_DROITE};
  c.element.hauteurVariable = 0;
  c.agenda.textes = {{0, u"Titre"}, {3, u"Debut"}, {4, u"Fin"}, {9, u"Categorie"}, {100, u"Regle"}};
  c.agenda.vue = 1;
  c.agenda.premiereMinute = PREMIERE_HEURE * 60;
  c.agenda.derniereMinute = DERNIERE_HEURE * 60;
  c.agenda.mode = static_cast<uint32_t>(LARGEUR_HEURES * 1000);  // the hour column, thousandths of a mm
  b.champs = {c};
  e.blocs = {b};
  return e;
}

using klagenda::Mots;
using klagenda::STMot;

// The grid's geometry, as the agenda lays a week out.
double dLargeurJour() { return (CHAMP_DROITE - CHAMP_GAUCHE - LARGEUR_HEURES) / 7; }
double dMmParMinute() { return (CHAMP_BAS - CHAMP_HAUT) / ((DERNIERE_HEURE - PREMIERE_HEURE) * 60.0); }
// The page position of the appointment's band: its day's column, its start's minute, inset by 1 mm.
struct STPlace {
  double x, y;
};
STPlace Place(int nJourSemaine, int nHeure, int nMinute) {
  const double x = MARGE_GAUCHE + CHAMP_GAUCHE + LARGEUR_HEURES + nJourSemaine * dLargeurJour() + 1.0;
  const double y = MARGE_HAUT + CHAMP_HAUT + ((nHeure - PREMIERE_HEURE) * 60 + nMinute) * dMmParMinute() + 1.0;
  return {x, y};
}

// The colour of the pixel at a place of a page, rendered at 72 dpi.
uint32_t nPixel(const std::string& sPdf, const fs::path& cheDossier, int nPage, double xMm, double yMm) {
  const std::string sImage = (cheDossier / ("page" + std::to_string(nPage))).string();
  Lance("pdftoppm -r 72 -f " + std::to_string(nPage) + " -l " + std::to_string(nPage) + " -singlefile " + Cite(sPdf) + " " +
        Cite(sImage));
  std::ifstream f(sImage + ".ppm", std::ios::binary);
  std::string sMagique;
  int w = 0, h = 0, nMax = 0;
  f >> sMagique >> w >> h >> nMax;
  f.get();
  const int x = static_cast<int>(xMm / 25.4 * 72), y = static_cast<int>(yMm / 25.4 * 72);
  if (sMagique != "P6" || x < 0 || y < 0 || x >= w || y >= h) return 0xFFFFFFFF;
  f.seekg(static_cast<std::streamoff>((y * w + x) * 3), std::ios::cur);
  unsigned char rgb[3] = {};
  f.read(reinterpret_cast<char*>(rgb), 3);
  return rgb[0] | rgb[1] << 8 | rgb[2] << 16;  // as a COLORREF
}

// Prints the definition over the appointments into a PDF of a fresh folder, which also holds
// the other definitions given; the folder.
fs::path Imprime(const def::Etat& d, const char* pszNom, std::string& sPdf, const std::vector<def::Etat>& tabAutres = {}) {
  const fs::path cheDossier = fs::temp_directory_path() / (std::string(pszNom) + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  const std::string sBase = (cheDossier / "agenda.db").string();
  sPdf = (cheDossier / "agenda.pdf").string();
  EXPECT_TRUE(bEcritBase(sBase));
  std::string sErreur;
  EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur, d)) << sErreur;
  for (const def::Etat& e : tabAutres) EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur, e)) << sErreur;
  kldemo::CSession clSession;
  EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
  EXPECT_TRUE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, sPdf, &sErreur, NOM_ETAT)) << sErreur;
  return cheDossier;
}

// Whether the word stands on the page with its top within 0.5 mm of y (and left of x when given).
bool bMotEn(const std::multimap<std::string, STMot>& map, const std::string& sMot, int nPage, double y, double x = -1) {
  for (auto [it, fin] = map.equal_range(sMot); it != fin; ++it)
    if (it->second.nPage == nPage && std::abs(it->second.yMin - y) <= 0.5 && (x < 0 || std::abs(it->second.xMin - x) <= 0.5))
      return true;
  return false;
}

TEST(AgendaE2E, TwoWeeksPrintAWeekAPageWithEachAppointmentAtItsDayAndHour) {
  std::string sPdf;
  const fs::path cheDossier = Imprime(Definition(), "klprint-agenda-", sPdf);
  EXPECT_EQ(Lance("qpdf --check " + Cite(sPdf)).nCode, 0);
  const auto stInfo = Lance("pdfinfo " + Cite(sPdf));
  EXPECT_TRUE(std::regex_search(stInfo.sTexte, std::regex("Pages: +2\n"))) << stInfo.sTexte;

  const auto mapMots = Mots(sPdf);
  struct {
    const char* pszTitre;
    int nPage, nJour, nHeure, nMinute;
    const char16_t* pszCategorie;
  } const attendus[] = {
      {"Revue", 1, 0, 9, 0, u"Travail"},    {"Dentiste", 1, 2, 14, 30, u"Perso"}, {"Point", 1, 3, 8, 0, u"Equipe"},
      {"Point", 1, 4, 8, 0, u"Equipe"},     {"Bilan", 2, 4, 16, 0, u"Travail"},
  };
  for (const auto& a : attendus) {
    SCOPED_TRACE(std::string(a.pszTitre) + " page " + std::to_string(a.nPage) + " day " + std::to_string(a.nJour));
    const STPlace p = Place(a.nJour, a.nHeure, a.nMinute);
    bool bTrouve = false;
    auto [it, fin] = mapMots.equal_range(a.pszTitre);
    for (; it != fin; ++it) {
      const STMot& m = it->second;
      // the title's label starts 1 mm into the band, and its text the label's 0.5 mm margin further
      if (m.nPage == a.nPage && std::abs(m.xMin - (p.x + 1.5)) <= 0.5 && std::abs(m.yMin - (p.y + 0.5)) <= 0.5)
        bTrouve = true;
    }
    EXPECT_TRUE(bTrouve) << "expected near x " << p.x + 1.5 << " y " << p.y + 0.5;
    // the band's colour under the appointment's right part, away from the title
    const COLORREF nAttendu = AGENDA_nCouleurCategorie(a.pszCategorie, 0);
    const uint32_t nLu = nPixel(sPdf, cheDossier, a.nPage, p.x + dLargeurJour() - 4.0, p.y + 1.0);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(static_cast<int>((nLu >> (8 * k)) & 0xFF), static_cast<int>((nAttendu >> (8 * k)) & 0xFF), 8)
          << std::hex << nLu << " against " << nAttendu;
  }
  // the stand-up repeats twice only: not on the Saturday
  int nPoints = 0;
  for (auto [it, fin] = mapMots.equal_range("Point"); it != fin; ++it) ++nPoints;
  EXPECT_EQ(nPoints, 2);
  fs::remove_all(cheDossier);
}

TEST(AgendaE2E, PagesAfterTheFirstStartWithTheTemplateBlock) {
  def::Etat d = Definition();
  d.blocs.push_back(BlocGabarit());
  std::string sPdf;
  const fs::path cheDossier = Imprime(d, "klprint-agenda-gabarit-", sPdf);
  EXPECT_EQ(Lance("qpdf --check " + Cite(sPdf)).nCode, 0);
  const auto mapMots = Mots(sPdf);
  // the template block stands at the top of the second page only
  int nPage1 = 0, nPage2 = 0;
  for (auto [it, fin] = mapMots.equal_range("Modele"); it != fin; ++it) (it->second.nPage == 1 ? nPage1 : nPage2)++;
  EXPECT_EQ(nPage1, 0);
  EXPECT_EQ(nPage2, 1);
  // the agenda makes room for the template in its own area: the first week's grid starts its
  // height lower, the second's lower again by the block at the page top
  const STPlace pRevue = Place(0, 9, 0), pBilan = Place(4, 16, 0);
  EXPECT_TRUE(bMotEn(mapMots, "Revue", 1, pRevue.y + 0.5 + HAUTEUR_GABARIT, pRevue.x + 1.5));
  EXPECT_TRUE(bMotEn(mapMots, "Bilan", 2, pBilan.y + 0.5 + 2 * HAUTEUR_GABARIT, pBilan.x + 1.5));
  for (auto [it, fin] = mapMots.equal_range("Modele"); it != fin; ++it)
    EXPECT_LT(it->second.yMin, MARGE_HAUT + HAUTEUR_GABARIT) << it->second.yMin;
  fs::remove_all(cheDossier);

  // a hidden template block puts nothing at the page tops
  d.blocs.back().element.visible = 0;
  const fs::path cheCache = Imprime(d, "klprint-agenda-gabarit-cache-", sPdf);
  const auto mapCache = Mots(sPdf);
  EXPECT_EQ(mapCache.count("Modele"), 0u);
  ASSERT_EQ(mapCache.count("Bilan"), 1u);
  EXPECT_EQ(mapCache.find("Bilan")->second.nPage, 2);
  fs::remove_all(cheCache);
}

// The appointment report: a title band that takes the appointment's colour, and a label.
constexpr char16_t NOM_CARTE[] = u"CARTE";
def::Etat DefinitionCarte() {
  def::Etat e;
  e.nom = NOM_CARTE;
  e.type = 1;
  e.source = 0;
  def::Bloc b;
  b.element.nom = u"Corps";
  b.element.type = 4;
  b.element.rect = {0, 12, 0, 22};
  b.element.hauteurVariable = 0;
  auto Libelle = [](const char16_t* pszNom, const char16_t* pszTexte, def::Rect r) {
    def::Champ c;
    c.element.nom = pszNom;
    c.element.type = 14;
    c.element.rect = r;
    c.element.hauteurVariable = 0;
    c.cadrageH = 0;
    c.hauteurPolice = -11;
    c.texte = pszTexte;
    return c;
  };
  def::Champ cTitre = Libelle(u"LIB_TitreRDV", u"", {0, 5, 0, 22});
  cTitre.transparent = 0;
  cTitre.couleurFond = 0xFF000001;  // the default: the appointment's colour
  b.champs = {cTitre, Libelle(u"LIB_Carte", u"Carte", {6, 11, 0, 22})};
  e.blocs = {b};
  return e;
}

TEST(AgendaE2E, AnAppointmentReportIsPrintedIntoEachAppointmentInItsColour) {
  def::Etat d = Definition();
  d.blocs[0].champs[0].agenda.texte23 = NOM_CARTE;
  std::string sPdf;
  const fs::path cheDossier = Imprime(d, "klprint-agenda-carte-", sPdf, {DefinitionCarte()});
  EXPECT_EQ(Lance("qpdf --check " + Cite(sPdf)).nCode, 0);
  const auto mapMots = Mots(sPdf);
  struct {
    int nPage, nJour, nHeure, nMinute;
    const char16_t* pszCategorie;
  } const attendus[] = {{1, 0, 9, 0, u"Travail"}, {1, 2, 14, 30, u"Perso"}, {1, 3, 8, 0, u"Equipe"},
                        {1, 4, 8, 0, u"Equipe"}, {2, 4, 16, 0, u"Travail"}};
  // the report takes the standard drawing's place: no title, a card in each appointment, its
  // label where the report puts it inside the appointment's inset rectangle
  EXPECT_EQ(mapMots.count("Revue") + mapMots.count("Bilan") + mapMots.count("Point"), 0u);
  EXPECT_EQ(mapMots.count("Carte"), std::size(attendus));
  for (const auto& a : attendus) {
    SCOPED_TRACE("page " + std::to_string(a.nPage) + " day " + std::to_string(a.nJour));
    const STPlace p = Place(a.nJour, a.nHeure, a.nMinute);
    EXPECT_TRUE(bMotEn(mapMots, "Carte", a.nPage, p.y + 6, p.x)) << "expected near x " << p.x << " y " << p.y + 6;
    // the report's title band, left at the default colour, takes the appointment's category colour
    const COLORREF nAttendu = AGENDA_nCouleurCategorie(a.pszCategorie, 0);
    const uint32_t nLu = nPixel(sPdf, cheDossier, a.nPage, p.x + 15.0, p.y + 2.5);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(static_cast<int>((nLu >> (8 * k)) & 0xFF), static_cast<int>((nAttendu >> (8 * k)) & 0xFF), 8)
          << std::hex << nLu << " against " << nAttendu;
  }
  fs::remove_all(cheDossier);
}

TEST(AgendaE2E, AReportWithoutDataSourcePrintsAWindowsAgendaControl) {
  def::Etat d = Definition();
  d.source = 13;  // no data source: the agenda control of a window
  d.nomSource = u"FEN_Semaine.AGD_Rdv";
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-agenda-fenetre-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  const std::string sPdf = (cheDossier / "agenda.pdf").string();
  std::string sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur, d)) << sErreur;
  auto* pclControle = new klvm::CControleAgendaVM(IControleAgendaHote::GENRE_AGENDA);
  struct {
    const char16_t* pszTitre;
    const char16_t* pszDebut;
    const char16_t* pszFin;
    const char16_t* pszCategorie;
  } const rdv[] = {{u"Revue", u"20240108090000000", u"20240108100000000", u"Travail"},
                   {u"Dentiste", u"20240110143000000", u"20240110153000000", u"Perso"}};
  for (const auto& r : rdv) {
    STRendezVousHote st{};
    std::copy_n(r.pszDebut, 17, st.stDebut.szTexte);
    std::copy_n(r.pszFin, 17, st.stFin.szTexte);
    st.pszTitre = r.pszTitre;
    st.pszCategorie = r.pszCategorie;
    st.nCouleur = 0xFF000001;
    ASSERT_GE(pclControle->Modele().nAjouteRendezVous(st), 0);
  }
  {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    // the calling window knows its control by its own name
    clSession.clAppels().DeclareControleAgenda(u"AGD_Rdv", pclControle);
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), (cheDossier / "none.db").string(), sPdf,
                                           &sErreur, NOM_ETAT))
        << sErreur;
  }
  EXPECT_EQ(Lance("qpdf --check " + Cite(sPdf)).nCode, 0);
  const auto stInfo = Lance("pdfinfo " + Cite(sPdf));
  EXPECT_TRUE(std::regex_search(stInfo.sTexte, std::regex("Pages: +1\n"))) << stInfo.sTexte;
  const auto mapMots = Mots(sPdf);
  struct {
    const char* pszTitre;
    int nJour, nHeure, nMinute;
  } const attendus[] = {{"Revue", 0, 9, 0}, {"Dentiste", 2, 14, 30}};
  for (const auto& a : attendus) {
    SCOPED_TRACE(a.pszTitre);
    const STPlace p = Place(a.nJour, a.nHeure, a.nMinute);
    EXPECT_TRUE(bMotEn(mapMots, a.pszTitre, 1, p.y + 0.5, p.x + 1.5)) << "expected near x " << p.x + 1.5 << " y " << p.y + 0.5;
  }
  fs::remove_all(cheDossier);
}

TEST(AgendaE2E, AControlThatIsNoAgendaStopsThePrintWith210106) {
  def::Etat d = Definition();
  d.source = 13;
  d.nomSource = u"AGD_Absent";
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-agenda-absent-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  std::string sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur, d)) << sErreur;
  kldemo::CSession clSession;
  ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
  EXPECT_FALSE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), (cheDossier / "none.db").string(),
                                          (cheDossier / "agenda.pdf").string(), &sErreur, NOM_ETAT));
  EXPECT_NE(sErreur.find("210106"), std::string::npos) << sErreur;
  EXPECT_NE(sErreur.find("AGD_Absent"), std::string::npos) << sErreur;
  fs::remove_all(cheDossier);
}

}  // namespace
