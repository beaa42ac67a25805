// A table report end to end over an SQLite data file: two groups of rows, each under a group
// header that repeats on each page. When the second header lands at the foot of a page with no
// room left for a row below it, the table option that keeps rows with their header takes the
// header to the next page with its first row; without it the header stays alone at the foot.
// Read back with pdftotext -bbox: the page and height of every word.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/SQLiteEssai.h"

namespace {

constexpr char16_t NOM[] = u"KeptHeaderTable";
constexpr uint16_t HAUT_DE_PAGE = 2, CORPS = 4, HAUT_RUPTURE = 6, LIBELLE = 14, RUBRIQUE = 15;
constexpr uint32_t GARDE_AVEC_ENTETE = 0x1, REPETE = 0x2;
// The second group's rows: more than a page of them.
constexpr int NB_SECOND = 30;

bool bEcritLignes(const std::string& sChemin, int nPremier, std::string* psErreur) {
  std::string sSql = "CREATE TABLE LINES(Grp TEXT(10), Label TEXT(10)); CREATE INDEX LINES_Grp ON LINES(Grp);";
  for (int i = 1; i <= nPremier; ++i) sSql += "INSERT INTO LINES VALUES('Alpha', 'a" + std::to_string(i) + "');";
  for (int i = 1; i <= NB_SECOND; ++i) sSql += "INSERT INTO LINES VALUES('Beta', 'b" + std::to_string(i) + "');";
  return kltest::bExecuteSQL(sChemin, sSql, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, psErreur);
}

def::Champ Champ(const char16_t* pszNom, uint16_t nType, def::Rect r) {
  def::Champ c;
  c.element.nom = pszNom;
  c.element.type = nType;
  c.element.rect = r;
  c.element.hauteurVariable = 0;
  c.hauteurPolice = -13;
  c.cadrageV = 5;
  c.typeValeur = 0;
  return c;
}

def::Bloc Bloc(const char16_t* pszNom, uint16_t nType, double dHauteur, def::Champ c) {
  def::Bloc b;
  b.element.nom = pszNom;
  b.element.type = nType;
  b.element.rect = {0, dHauteur, 0, 190};
  b.element.hauteurVariable = 0;
  b.champs = {std::move(c)};
  return b;
}

// A 10 mm page top, an 8 mm group header repeated on each page, 10 mm rows.
def::Etat EtatTableau(uint32_t nOptionsTable) {
  def::Etat e = def::EtatGrandLivre();
  e.nom = NOM;
  e.type = 2;  // table
  e.nomSource = u"LINES";
  e.rubriqueParcours = u"Grp";
  e.mot6 = nOptionsTable;
  def::Champ titre = Champ(u"Title", LIBELLE, {1, 8, 0, 120});
  titre.texte = u"KeptHeaderTable";
  def::Champ groupe = Champ(u"Group", RUBRIQUE, {1, 7, 0, 60});
  groupe.element.liaison = u"LINES.Grp";
  def::Bloc enTete = Bloc(u"GroupHeader", HAUT_RUPTURE, 8, groupe);
  enTete.element.liaison = u"LINES.Grp";
  enTete.numeroRupture = 1;
  enTete.enTeteRepete = 1;
  def::Champ ligne = Champ(u"Label", RUBRIQUE, {1, 9, 10, 60});
  ligne.element.liaison = u"LINES.Label";
  e.blocs = {Bloc(u"PageTop", HAUT_DE_PAGE, 10, titre), enTete, Bloc(u"Row", CORPS, 10, ligne)};
  return e;
}

struct STMot {
  int nPage;
  double dHaut;  // points from the top of the page
};

// Every word of the document with its page (from 1) and top; a word met twice keeps its first place
// and is counted.
struct STMots {
  std::map<std::string, STMot> tabPlaces;
  std::map<std::string, int> tabCompte;
  int nPages = 0;
  double dPlusBas = 0.0;  // the top of the lowest word of any page
};

STMots Lit(const std::string& sPdf) {
  STMots st;
  const auto stTexte = klgrandlivre::Lance("pdftotext -bbox " + klgrandlivre::Cite(sPdf) + " -");
  EXPECT_EQ(stTexte.nCode, 0) << stTexte.sTexte;
  const std::regex re(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
  std::istringstream f(stTexte.sTexte);
  for (std::string s; std::getline(f, s);) {
    if (s.find("<page ") != std::string::npos) ++st.nPages;
    std::smatch m;
    if (!std::regex_search(s, m, re)) continue;
    st.tabPlaces.try_emplace(m[2], STMot{st.nPages, std::stod(m[1])});
    ++st.tabCompte[m[2]];
    st.dPlusBas = std::max(st.dPlusBas, std::stod(m[1]));
  }
  return st;
}

class TableauEnTeteE2E : public kltest::DossierEssaiTest {
 protected:
  TableauEnTeteE2E() : DossierEssaiTest("klprint-keptheader-") {}

  // Prints the table over nPremier rows of the first group; the words of the PDF.
  STMots Imprime(int nPremier, uint32_t nOptionsTable) {
    const std::string sNom = std::to_string(nPremier) + "-" + std::to_string(nOptionsTable);
    const std::string sBase = (m_cheDossier / (sNom + ".db")).string();
    const std::string sPdf = (m_cheDossier / (sNom + ".pdf")).string();
    std::string sErreur;
    EXPECT_TRUE(bEcritLignes(sBase, nPremier, &sErreur)) << sErreur;
    EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, EtatTableau(nOptionsTable)))
        << sErreur;
    kldemo::CSession clSession;
    EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    EXPECT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), sBase, sPdf, &sErreur, NOM)) << sErreur;
    STMots st = Lit(sPdf);
    // nothing lost nor printed twice
    for (int i = 1; i <= nPremier; ++i) EXPECT_EQ(st.tabCompte["a" + std::to_string(i)], 1) << "a" << i;
    for (int i = 1; i <= NB_SECOND; ++i) EXPECT_EQ(st.tabCompte["b" + std::to_string(i)], 1) << "b" << i;
    return st;
  }
};

TEST_F(TableauEnTeteE2E, ARowKeptWithItsHeaderTakesTheHeaderToTheNextPage) {
  // the first group grows a row at a time until the second header is left alone at the foot of
  // the first page
  int nSeul = 0;
  for (int n = 18; n <= 30 && nSeul == 0; ++n) {
    const STMots st = Imprime(n, 0);
    ASSERT_EQ(st.tabPlaces.count("Beta"), 1u);
    if (st.tabPlaces.at("Beta").nPage < st.tabPlaces.at("b1").nPage) nSeul = n;
  }
  ASSERT_NE(nSeul, 0) << "no count of rows leaves the header alone at the foot of a page";

  STMots st = Imprime(nSeul, GARDE_AVEC_ENTETE);
  const STMot enTete = st.tabPlaces.at("Beta"), ligne = st.tabPlaces.at("b1");
  EXPECT_EQ(enTete.nPage, ligne.nPage) << "the header is on the page of its first row";
  EXPECT_EQ(enTete.nPage, 2);
  EXPECT_LT(enTete.dHaut, ligne.dHaut) << "above it";
  EXPECT_GT(enTete.dHaut, st.tabPlaces.at("KeptHeaderTable").dHaut) << "below the page top";
  EXPECT_EQ(st.tabPlaces.at("a" + std::to_string(nSeul)).nPage, 1) << "the first group's rows stay where they were";
  EXPECT_EQ(st.tabCompte["KeptHeaderTable"], st.nPages) << "one page top a page";
  // no row passes the bottom margin (10 mm)
  EXPECT_LT(st.dPlusBas, (297.0 - 10.0 - 5.0) * 72.0 / 25.4);
}

// A row taller than a page goes on over the next one: that page's top comes with the kept group
// header merged below it; a table that keeps no header starts the page with its top alone.
TEST_F(TableauEnTeteE2E, ThePageARowGoesOnOverStartsWithThePageTopAndTheKeptHeader) {
  for (const uint32_t bRepete : {1u, 0u}) {
    SCOPED_TRACE(bRepete);
    def::Etat e = EtatTableau(REPETE);
    e.blocs[1].enTeteRepete = bRepete;
    e.blocs[2].element.rect.bas = 400;  // the row
    const std::string sNom = "long" + std::to_string(bRepete);
    const std::string sBase = (m_cheDossier / (sNom + ".db")).string(), sPdf = (m_cheDossier / (sNom + ".pdf")).string();
    std::string sErreur;
    ASSERT_TRUE(bEcritLignes(sBase, 1, &sErreur)) << sErreur;
    ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, e)) << sErreur;
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), sBase, sPdf, &sErreur, NOM)) << sErreur;
    const auto st = klgrandlivre::Lance("pdftotext -layout -f 2 -l 2 " + klgrandlivre::Cite(sPdf) + " -");
    ASSERT_EQ(st.nCode, 0) << st.sTexte;
    std::vector<std::string> tabLignes;
    std::istringstream flux(st.sTexte);
    for (std::string s; std::getline(flux, s);)
      if (const auto l = klgrandlivre::Mots(s); !l.empty()) tabLignes.push_back(klgrandlivre::Texte(l));
    ASSERT_GE(tabLignes.size(), 2u) << st.sTexte;
    EXPECT_EQ(tabLignes[0], "KeptHeaderTable");
    if (bRepete != 0)
      EXPECT_EQ(tabLignes[1], "Alpha") << "the group a1 belongs to, right below the page top";
    else
      EXPECT_EQ(std::count(tabLignes.begin(), tabLignes.end(), "Alpha"), 0) << st.sTexte;
  }
}

}  // namespace
