// Cross-table reports end to end over SQLite data files: a row item that is empty (NULL) for a
// record that comes after the named rows makes a row of its own; a row item that is neither the
// file's browse key nor a sort key is read as every other item the grid shows; a grid wider than
// the page is scaled to it and the host's model hears of each field scaled.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "platform/vm/api/IMainModel.h"
#include "platform/vm/lib/CMainModel.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/BlocEssai.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/SQLiteEssai.h"

namespace {

using kltest::BlocPleineLargeur;

constexpr char16_t NOM[] = u"GridReport";
constexpr uint16_t HAUT_DE_PAGE = 2, CORPS = 4, RUBRIQUE = 15;
constexpr int32_t TEXTE = 0, NUMERIQUE = 1;

struct STCase {
  int nSeq;
  std::optional<std::string> sLigne;  // NULL when none
  std::string sColonne;
  int nValeur;
  std::string sUnite = "u";
};

bool bEcritGrille(const std::string& sChemin, std::string* psErreur, const std::vector<STCase>& tabCases) {
  std::string sSql =
      "CREATE TABLE GRID(Seq INTEGER, RowName TEXT(20), Col TEXT(20), Val INTEGER, Unit TEXT(5));"
      "CREATE INDEX GRID_Seq ON GRID(Seq);";
  for (const STCase& c : tabCases)
    sSql += "INSERT INTO GRID VALUES(" + std::to_string(c.nSeq) + ", " + (c.sLigne ? "'" + *c.sLigne + "'" : "NULL") +
            ", '" + c.sColonne + "', " + std::to_string(c.nValeur) + ", '" + c.sUnite + "');";
  return kltest::bExecuteSQL(sChemin, sSql, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, psErreur);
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

// Row headers from 0 to 40 mm, the model column from 40 to 60 mm.
def::Etat EtatGrille() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = NOM;
  e.type = 6;  // cross table
  e.nomSource = u"GRID";
  e.rubriqueParcours = u"Seq";
  // sorted on the row item descending: an empty (NULL) row value comes after the named rows
  e.tris = {{u"GRID.RowName", u"", 0, {}}};
  e.blocs = {BlocPleineLargeur(u"Header", HAUT_DE_PAGE, {Rubrique(u"RUBH1", u"Col", {1, 7, 40, 60}, TEXTE)}),
             BlocPleineLargeur(u"Body", CORPS,
                  {Rubrique(u"RUBV", u"RowName", {1, 7, 0, 40}, TEXTE),
                   Rubrique(u"RUBC1", u"Val", {1, 7, 40, 60}, NUMERIQUE)})};
  return e;
}

class TableCroiseeE2E : public kltest::DossierEssaiTest {
 protected:
  TableCroiseeE2E() : DossierEssaiTest("klprint-grid-") {}

  // Prints the report over the records; the PDF's lines. With pEchelles, the scales the host's
  // model was told of.
  std::vector<klgrandlivre::Ligne> Imprime(const def::Etat& stEtat, const std::vector<STCase>& tabCases,
                                           std::vector<double>* pEchelles = nullptr) {
    const std::string sBase = (m_cheDossier / "grid.db").string();
    const std::string sPdf = (m_cheDossier / "grid.pdf").string();
    std::filesystem::remove(sBase);
    std::string sErreur;
    EXPECT_TRUE(bEcritGrille(sBase, &sErreur, tabCases)) << sErreur;
    EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, stEtat)) << sErreur;
    kldemo::CSession clSession;
    EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    EXPECT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), sBase, sPdf, &sErreur, NOM)) << sErreur;
    if (pEchelles != nullptr) {
      IServiceModele* pclService = clSession.clHote().clModele().pclPrendService();
      auto* pclModele = dynamic_cast<klvm::CServiceModeleVM*>(pclService);
      EXPECT_NE(pclModele, nullptr) << "the stand-in host has its own model service";
      if (pclModele != nullptr) *pEchelles = pclModele->tabGetEchelles();
      if (pclService != nullptr) pclService->Release();
    }
    return klgrandlivre::LignesPdf(sPdf);
  }
};

TEST_F(TableCroiseeE2E, AnEmptyRowValueFromTheDataFileIsARowOfItsOwnAndTheGridPrintsWhole) {
  using L = std::vector<klgrandlivre::Ligne>;
  EXPECT_EQ(Imprime(EtatGrille(), {{1, "north", "a", 1}, {2, std::nullopt, "a", 3}, {3, "south", "a", 5}}),
            (L{{"a"}, {"south", "5"}, {"north", "1"}, {"3"}}));
}

// Browsed on its sequence and sorted on nothing, the data file answers the read by name for none
// of the grid's items: the row names, headers, cells and a plain item of the row all show.
TEST_F(TableCroiseeE2E, OverADataFileBrowsedOnAnotherItemEveryItemOfTheGridShows) {
  def::Etat e = EtatGrille();
  e.tris.clear();
  e.blocs[1].champs.push_back(Rubrique(u"Unit", u"Unit", {1, 7, 150, 180}, TEXTE));
  using L = std::vector<klgrandlivre::Ligne>;
  EXPECT_EQ(Imprime(e, {{1, "north", "a", 1, "kg"}, {2, "north", "b", 2, "kg"}, {3, "south", "a", 5, "t"},
                        {4, "south", "b", 6, "t"}}),
            (L{{"a", "b"}, {"north", "1", "2", "kg"}, {"south", "5", "6", "t"}}));
}

// Six columns of 40 mm after 40 mm of row names: 280 mm on a page 190 mm wide. Every field of
// the grid (those with a column number) narrows by 190 / 280 and the host's model of each is
// scaled by as much; a grid that fits tells the model nothing.
TEST_F(TableCroiseeE2E, AGridWiderThanThePageIsScaledToItAndTheHostsModelOfEachFieldFollows) {
  def::Etat e = EtatGrille();
  for (def::Bloc& b : e.blocs)
    for (def::Champ& c : b.champs) {
      c.option2 = 1;  // a column number: the fields of the grid
      if (c.element.rect.gauche == 40) c.element.rect.droite = 80;
    }
  for (const auto& [nColonnes, dEchelle] : {std::pair{6, 190.0 / 280.0}, std::pair{3, 1.0}}) {
    SCOPED_TRACE(nColonnes);
    std::vector<STCase> tabCases;
    for (int i = 0; i < nColonnes; ++i)
      tabCases.push_back({i + 1, "north", std::string(1, static_cast<char>('a' + i)), i + 1});
    std::vector<double> tabEchelles;
    const auto tabLignes = Imprime(e, tabCases, &tabEchelles);
    ASSERT_EQ(tabLignes.size(), 2u);
    EXPECT_EQ(tabLignes[0].size(), size_t(nColonnes)) << "every column header shows";
    EXPECT_EQ(tabLignes[1].size(), size_t(nColonnes) + 1) << "the row name and every cell";
    std::vector<double> tabReduites;
    for (double d : tabEchelles)
      if (d != 1.0) tabReduites.push_back(d);
    if (dEchelle == 1.0) {
      EXPECT_TRUE(tabReduites.empty());
      continue;
    }
    // the row name, and a header and a cell of each column
    ASSERT_EQ(tabReduites.size(), size_t(1 + 2 * nColonnes));
    for (double d : tabReduites) EXPECT_NEAR(d, dEchelle, 1e-9);
  }
}

}  // namespace
