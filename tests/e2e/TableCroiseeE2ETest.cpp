// A cross-table report end to end over an SQLite data file whose row item is empty (NULL) for a
// record that comes after the named rows: the PDF holds every row of the grid, the empty one as a
// row of its own, and the report component reports no error.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

namespace fs = std::filesystem;

constexpr char16_t NOM[] = u"GridReport";
constexpr uint16_t HAUT_DE_PAGE = 2, CORPS = 4, RUBRIQUE = 15;
constexpr int32_t TEXTE = 0, NUMERIQUE = 1;

struct STCase {
  int nSeq;
  std::optional<std::string> sLigne;  // NULL when none
  std::string sColonne;
  int nValeur;
};
// Sorted on the row item descending, so that the empty (NULL) row value comes after the named
// rows. One column: the columns' own values are not what this shows.
const STCase CASES[] = {{1, "north", "a", 1}, {2, std::nullopt, "a", 3}, {3, "south", "a", 5}};

bool bEcritGrille(const std::string& sChemin, std::string* psErreur) {
  sqlite3* p = nullptr;
  if (sqlite3_open(sChemin.c_str(), &p) != SQLITE_OK) {
    *psErreur = "cannot create " + sChemin;
    sqlite3_close(p);
    return false;
  }
  std::string sSql =
      "CREATE TABLE GRID(Seq INTEGER, RowName TEXT(20), Col TEXT(20), Val INTEGER);"
      "CREATE INDEX GRID_Seq ON GRID(Seq);";
  for (const STCase& c : CASES)
    sSql += "INSERT INTO GRID VALUES(" + std::to_string(c.nSeq) + ", " + (c.sLigne ? "'" + *c.sLigne + "'" : "NULL") +
            ", '" + c.sColonne + "', " + std::to_string(c.nValeur) + ");";
  char* pszErreur = nullptr;
  const bool b = sqlite3_exec(p, sSql.c_str(), nullptr, nullptr, &pszErreur) == SQLITE_OK;
  if (!b) *psErreur = pszErreur != nullptr ? pszErreur : "sqlite";
  sqlite3_free(pszErreur);
  sqlite3_close(p);
  return b;
}

def::Champ Rubrique(const char16_t* pszNom, const char16_t* pszRubrique, def::Rect r, int32_t nType) {
  def::Champ c;
  c.element.nom = pszNom;
  c.element.type = RUBRIQUE;
  c.element.rect = r;
  c.element.hauteurVariable = 0;
  c.element.liaison = std::u16string(u"GRID.") + pszRubrique;
  c.hauteurPolice = -13;
  c.cadrageV = 5;
  c.typeValeur = nType;
  if (nType == NUMERIQUE) c.masqueTexte = u"999";
  return c;
}

def::Bloc Bloc(const char16_t* pszNom, uint16_t nType, std::vector<def::Champ> tabChamps) {
  def::Bloc b;
  b.element.nom = pszNom;
  b.element.type = nType;
  b.element.rect = {0, 8, 0, 190};
  b.element.hauteurVariable = 0;
  b.champs = std::move(tabChamps);
  return b;
}

// Row headers from 0 to 40 mm, the model column from 40 to 60 mm.
def::Etat EtatGrille() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = NOM;
  e.type = 6;  // cross table
  e.nomSource = u"GRID";
  e.rubriqueParcours = u"Seq";
  e.tris = {{u"GRID.RowName", u"", 0, {}}};
  e.blocs = {Bloc(u"Header", HAUT_DE_PAGE, {Rubrique(u"RUBH1", u"Col", {1, 7, 40, 60}, TEXTE)}),
             Bloc(u"Body", CORPS,
                  {Rubrique(u"RUBV", u"RowName", {1, 7, 0, 40}, TEXTE),
                   Rubrique(u"RUBC1", u"Val", {1, 7, 40, 60}, NUMERIQUE)})};
  return e;
}

TEST(TableCroiseeE2E, AnEmptyRowValueFromTheDataFileIsARowOfItsOwnAndTheGridPrintsWhole) {
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-grid-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  const std::string sBase = (cheDossier / "grid.db").string();
  const std::string sPdf = (cheDossier / "grid.pdf").string();
  std::string sErreur;
  ASSERT_TRUE(bEcritGrille(sBase, &sErreur)) << sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur, EtatGrille())) << sErreur;
  {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    EXPECT_TRUE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, sPdf, &sErreur, NOM)) << sErreur;
  }
  using klgrandlivre::Cite;
  using klgrandlivre::Lance;
  using klgrandlivre::Ligne;
  const auto stTexte = Lance("pdftotext -layout " + Cite(sPdf) + " -");
  ASSERT_EQ(stTexte.nCode, 0) << stTexte.sTexte;
  std::vector<Ligne> tabLignes;
  std::istringstream flux(stTexte.sTexte);
  for (std::string s; std::getline(flux, s);)
    if (Ligne l = klgrandlivre::Mots(s); !l.empty()) tabLignes.push_back(l);
  EXPECT_EQ(tabLignes, (std::vector<Ligne>{{"a"}, {"south", "5"}, {"north", "1"}, {"3"}}))
      << stTexte.sTexte;
  fs::remove_all(cheDossier);
}

}  // namespace
