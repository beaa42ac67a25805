// Breaks end to end over an SQLite data file browsed on its sequence, with no sort: the break
// item is neither the browse key nor a sort key, so the data file does not answer it by name and
// the break reads it as a field reads its item. Whatever the break is on (a text, a number, a
// date, an item of a linked file), each group prints under its own header, with its own rows,
// and closes with its own footer: the group's name, a count and a sum of its rows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/BlocEssai.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/SQLiteEssai.h"

namespace {

using kltest::BlocPleineLargeur;

constexpr char16_t NOM[] = u"BreakReport";
constexpr uint16_t CORPS = 4, HAUT_RUPTURE = 6, BAS_RUPTURE = 7, LIBELLE = 14, RUBRIQUE = 15, CALCULE = 16;
constexpr uint16_t SOMME_RUPTURE = 4, COMPTE_RUPTURE = 9;
constexpr int32_t TEXTE = 0, NUMERIQUE = 1;

// Five lots in three groups; every item a break can be on changes where the group does. The
// browse key is Seq; the shop's town is in the linked file SHOPS.
bool bEcritLots(const std::string& sChemin, std::string* psErreur) {
  return kltest::bExecuteSQL(
      sChemin,
      "CREATE TABLE LOTS(Seq INTEGER, Grp TEXT(10), Num INTEGER, Day DATE, Shop INTEGER, Item TEXT(10), Qty INTEGER);"
      "CREATE INDEX LOTS_Seq ON LOTS(Seq);"
      "INSERT INTO LOTS VALUES(1, 'north', 10, '20260105', 1, 'r1', 1);"
      "INSERT INTO LOTS VALUES(2, 'north', 10, '20260105', 1, 'r2', 2);"
      "INSERT INTO LOTS VALUES(3, 'south', 9, '20260210', 2, 'r3', 4);"
      "INSERT INTO LOTS VALUES(4, 'south', 9, '20260210', 2, 'r4', 8);"
      "INSERT INTO LOTS VALUES(5, 'west', 30, '20260315', 3, 'r5', 16);"
      "CREATE TABLE SHOPS(Id INTEGER, Town TEXT(20));"
      "CREATE INDEX SHOPS_Id ON SHOPS(Id);"
      "INSERT INTO SHOPS VALUES(1, 'Lyon'), (2, 'Nice'), (3, 'Brest');",
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, psErreur);
}

def::Champ Champ(const char16_t* pszNom, uint16_t nType, double dGauche, double dDroite) {
  def::Champ c;
  c.element.nom = pszNom;
  c.element.type = nType;
  c.element.rect = {1, 7, dGauche, dDroite};
  c.element.hauteurVariable = 0;
  c.hauteurPolice = -13;
  c.cadrageV = 5;
  c.typeValeur = TEXTE;
  return c;
}

def::Champ Rubrique(const char16_t* pszNom, const char16_t* pszRubrique, double dGauche, double dDroite) {
  def::Champ c = Champ(pszNom, RUBRIQUE, dGauche, dDroite);
  c.element.liaison = std::u16string(u"LOTS.") + pszRubrique;
  return c;
}

def::Champ Libelle(const char16_t* pszNom, const char16_t* pszTexte, double dGauche, double dDroite) {
  def::Champ c = Champ(pszNom, LIBELLE, dGauche, dDroite);
  c.texte = pszTexte;
  return c;
}

def::Champ Calcul(const char16_t* pszNom, uint16_t nCalcul, double dGauche, double dDroite) {
  def::Champ c = Rubrique(pszNom, u"Qty", dGauche, dDroite);
  c.element.type = CALCULE;
  c.typeCalcul = nCalcul;
  c.typeValeur = NUMERIQUE;
  c.masqueTexte = u"999";
  return c;
}

// A form browsed on Seq that breaks on the item: "Head" and the group's name over its rows,
// "Foot", the group's name, the count of its rows and the sum of their quantities below them.
def::Etat EtatRuptures(const std::u16string& sRubriqueRupture) {
  def::Etat e = def::EtatGrandLivre();
  e.nom = NOM;
  e.nomSource = u"LOTS";
  e.rubriqueParcours = u"Seq";
  def::Bloc enTete = BlocPleineLargeur(u"GroupHeader", HAUT_RUPTURE,
                                       {Libelle(u"Head", u"Head", 0, 30), Rubrique(u"HeadGroup", u"Grp", 30, 80)});
  def::Bloc pied = BlocPleineLargeur(u"GroupFooter", BAS_RUPTURE,
                                     {Libelle(u"Foot", u"Foot", 0, 30), Rubrique(u"FootGroup", u"Grp", 30, 80),
                                      Calcul(u"Count", COMPTE_RUPTURE, 80, 110),
                                      Calcul(u"Sum", SOMME_RUPTURE, 110, 140)});
  for (def::Bloc* p : {&enTete, &pied}) {
    p->element.liaison = sRubriqueRupture;
    p->numeroRupture = 1;
  }
  e.blocs = {enTete, BlocPleineLargeur(u"Row", CORPS, {Rubrique(u"Item", u"Item", 10, 60)}), pied};
  return e;
}

class RupturesE2E : public kltest::DossierEssaiTest {
 protected:
  RupturesE2E() : DossierEssaiTest("klprint-breaks-") {}

  // Prints the report; the PDF's lines, in words.
  std::vector<klgrandlivre::Ligne> Imprime(const def::Etat& stEtat) {
    const std::string sBase = (m_cheDossier / "lots.db").string(), sPdf = (m_cheDossier / "lots.pdf").string();
    std::filesystem::remove(sBase);
    std::string sErreur;
    EXPECT_TRUE(bEcritLots(sBase, &sErreur)) << sErreur;
    EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, stEtat)) << sErreur;
    kldemo::CSession clSession;
    EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    EXPECT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), sBase, sPdf, &sErreur, NOM)) << sErreur;
    return klgrandlivre::LignesPdf(sPdf);
  }
};

TEST_F(RupturesE2E, ABreakOnAnItemThatIsNoKeyClosesAndOpensAGroupWhereTheItemChanges) {
  using L = std::vector<klgrandlivre::Ligne>;
  const L attendu{{"Head", "north"}, {"r1"}, {"r2"}, {"Foot", "north", "2", "3"},
                  {"Head", "south"}, {"r3"}, {"r4"}, {"Foot", "south", "2", "12"},
                  {"Head", "west"},  {"r5"}, {"Foot", "west", "1", "16"}};
  for (const char16_t* pszRubrique : {u"LOTS.Grp", u"LOTS.Num", u"LOTS.Day", u"LOTS.Shop\tSHOPS.Id.Town"}) {
    SCOPED_TRACE(std::string(pszRubrique, pszRubrique + std::char_traits<char16_t>::length(pszRubrique)));
    EXPECT_EQ(Imprime(EtatRuptures(pszRubrique)), attendu);
  }
}

}  // namespace
