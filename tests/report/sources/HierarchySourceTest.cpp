// The hierarchical data-file source over real SQLite files: two levels and a file linked to
// itself walked depth first, the level of each record, items of the current level only, the
// level questions of the printer, and descriptions it refuses.
#include <gtest/gtest.h>

#include "report/sources/hierarchy/CSourceFichierHierarchique.h"
#include "tests/report/sources/SourceFixture.h"

namespace {

using kltest::clLit;
using kltest::sTexte;
using Liste = std::vector<std::u16string>;

// Checks the walk of linked files that the hierarchical source builds from the text in sFichier.
// Each test creates its tables, writes that text, then opens and reads the source, so the
// description has to be set before bOuvre. Repeated calls to pclSource() within a test go on with
// the same source, which lets Parcours walk what the test has opened. Reads go down to a record's
// children before its next sibling, and nGetNiveau tells which level the current record belongs
// to.
class HierarchySource : public kltest::CBaseTest {
 protected:
  void SetUp() override {
    kltest::CBaseTest::SetUp();
    m_clEtat.nTypeEtat = 11;
    m_clEtat.nTypeSource = 5;
  }
  // Every record as "level:text of the item", depth first.
  Liste Parcours(const char16_t* pszRubrique) {
    Liste tab;
    ISourceEtat& cl = *pclSource();
    // The cap of 100 records ends a walk that would loop, so the fault shows as a list mismatch
    // and not as a hang.
    for (BOOL b = cl.bLitPremier(); b && tab.size() < 100; b = cl.bLitSuivant(1)) {
      CAny clValeur = clLit(cl, pszRubrique);
      // The level is written as one character, u'0' plus the level, so Paul at level 2 gives
      // "2:Paul"; this reads properly for levels 0 to 9 only.
      tab.push_back(std::u16string(1, char16_t(u'0' + cl.nGetNiveau())) + u":" + sTexte(clValeur));
    }
    return tab;
  }
};

TEST_F(HierarchySource, TwoLevelsGiveEachParentThenItsChildren) {
  Execute(R"(CREATE TABLE Clients(Id INTEGER, Nom TEXT); CREATE INDEX Clients_Nom ON Clients(Nom);
             INSERT INTO Clients VALUES (1, 'Bruno'), (2, 'Alain'), (3, 'Chloe');
             CREATE TABLE Commandes(Num INTEGER, IdClient INTEGER, Montant INTEGER);
             CREATE INDEX Commandes_Num ON Commandes(Num);
             INSERT INTO Commandes VALUES (12, 1, 5), (10, 2, 7), (11, 1, 9), (13, 3, 1);)");
  // A tab separates the levels. The second field is the browse key: clients come by Nom, and
  // Bruno's orders as 11 then 12 although 12 was inserted first. The last two fields link child to
  // parent: order 10 has IdClient 2, so it follows Alain, whose Id is 2.
  m_clEtat.sFichier = u"Clients;Nom;Nom\tCommandes;Num;Num;IdClient;Id";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  // the parent's item reads at level 0, the child's at level 1
  Liste tab;
  for (BOOL b = cl.bLitPremier(); b && tab.size() < 100; b = cl.bLitSuivant(1)) {
    // The item has to belong to the current level's file, as an item of the other file would read
    // as an empty value.
    CAny clValeur = clLit(cl, cl.nGetNiveau() == 0 ? u"Nom" : u"Commandes.Num");
    tab.push_back(std::u16string(1, char16_t(u'0' + cl.nGetNiveau())) + u":" + sTexte(clValeur) + u"@" + cl.pszGetNom());
  }
  EXPECT_EQ(tab, (Liste{u"0:Alain@Clients", u"1:10@Commandes", u"0:Bruno@Clients", u"1:11@Commandes",
                        u"1:12@Commandes", u"0:Chloe@Clients", u"1:13@Commandes"}));
  // every level ran with the report's execution object, held while the source lives
  EXPECT_EQ(m_clEtat.nExecutions, 1);
  EXPECT_EQ(m_pclContexte->pGetExecution(), static_cast<void*>(m_clEtat.pclDerniereExecution));
  EXPECT_EQ(m_clEtat.nExecutionsVivantes, 1);
  cl.Ferme();
  EXPECT_EQ(m_pclContexte->nGetNbPositions(), 0u);
  // Closing does not end the execution object, only the source's release does, so the test
  // releases it here and clears the pointer before counting again.
  m_pclSource->Release();
  m_pclSource = nullptr;
  EXPECT_EQ(m_clEtat.nExecutionsVivantes, 0);
}

TEST_F(HierarchySource, ItemsAndLevelQuestionsKeepToTheCurrentLevel) {
  Execute(R"(CREATE TABLE Clients(Id INTEGER, Nom TEXT); INSERT INTO Clients VALUES (1, 'Bruno'), (2, 'Alain');
             CREATE TABLE Commandes(Num INTEGER, IdClient INTEGER); INSERT INTO Commandes VALUES (10, 1), (11, 1);)");
  // With the key fields empty, records come in stored order, so Bruno is first although Alain
  // sorts before him.
  m_clEtat.sFichier = u"Clients;;Nom\tCommandes;;Num;IdClient;Id";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  EXPECT_TRUE(cl.bASousNiveau()) << "Bruno has orders";
  CAny clValeur = clLit(cl, u"Commandes.Num");
  EXPECT_EQ(clValeur.nGetType(), TYPE_VIDE) << "another file than the current level's";
  clValeur = clLit(cl, u"Nom");
  EXPECT_EQ(sTexte(clValeur), u"Bruno") << "the question left the record where it was";
  ASSERT_TRUE(cl.bLitSuivant(1));
  // The answer is true only when no record of that level remains under the same parent: false on
  // order 10 because 11 follows, true on 11. Asking does not move the walk.
  EXPECT_FALSE(cl.bAllerAuNiveau(1)) << "a second order follows";
  ASSERT_TRUE(cl.bLitSuivant(1));
  EXPECT_TRUE(cl.bAllerAuNiveau(1)) << "the last order";
  EXPECT_FALSE(cl.bASousNiveau()) << "orders have no level below";
  EXPECT_TRUE(cl.bAllerAuNiveau(-1));
  // After Bruno's last order the read climbs back to level 0 and lands on Alain.
  ASSERT_TRUE(cl.bLitSuivant(1));
  EXPECT_EQ(cl.nGetNiveau(), 0);
  EXPECT_FALSE(cl.bASousNiveau()) << "Alain has none";
  EXPECT_FALSE(cl.bLitSuivant(1));
  // Past the end the level is negative, so it must not be used as an index; bASousNiveau still
  // answers true there and cannot serve as an end test.
  EXPECT_LT(cl.nGetNiveau(), 0);
  EXPECT_TRUE(cl.bASousNiveau()) << "no current level";
  EXPECT_EQ(std::u16string(cl.pszGetNom()), u"");
}

TEST_F(HierarchySource, AFileLinkedToItselfIsWalkedFromItsRoots) {
  Execute(R"(CREATE TABLE Employes(Id INTEGER, Nom TEXT, Chef TEXT); CREATE INDEX Employes_Nom ON Employes(Nom);
             INSERT INTO Employes VALUES (1, 'Zoe', ''), (2, 'Marc', '1'), (3, 'Anna', '1'), (4, 'Paul', '3'),
               (5, 'Yann', ''), (6, 'Lea', '4'), (7, 'Eva', '5');)");
  // The leading @ links the file to itself: Chef holds the parent's Id, and an empty Chef makes a
  // root. One description thus gives as many levels as the data has: Zoe (1), Anna (3), Paul (4),
  // Lea (6) reach level 3.
  m_clEtat.sFichier = u"@Employes;Nom;Nom;Chef;Id";
  ASSERT_TRUE(pclSource()->bOuvre(0, 0));
  EXPECT_EQ(Parcours(u"Nom"), (Liste{u"0:Yann", u"1:Eva", u"0:Zoe", u"1:Anna", u"2:Paul", u"3:Lea", u"1:Marc"}));
  pclSource()->Ferme();
  EXPECT_EQ(m_pclContexte->nGetNbPositions(), 0u) << "the levels' saved positions outlived the walk";
}

TEST_F(HierarchySource, ARecursiveDescriptionWithoutLinksOrWithALoopIsRefused) {
  Execute(R"(CREATE TABLE N(Id INTEGER, Nom TEXT, Pere TEXT);
             INSERT INTO N VALUES (1, 'racine', ''), (1, 'double', '1');)");
  // Without the two link fields a recursive description is refused at the opening itself.
  m_clEtat.sFichier = u"@N;;Nom";
  ISourceEtat* pcl = pclSource();
  EXPECT_FALSE(pcl->bOuvre(0, 0));
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), ERR_HIERARCHIE_INVALIDE);
  // "double" is its own child through the shared id: the walk stops instead of going on forever
  m_clEtat.clErreur.Reinitialise();
  m_clEtat.sFichier = u"@N;;Nom;Pere;Id";
  ASSERT_TRUE(pcl->bOuvre(0, 0));
  Liste tab = Parcours(u"Nom");
  EXPECT_EQ(tab, (Liste{u"0:racine", u"1:double"}));
  // The loop depends on the data, so bOuvre succeeds and the failure appears during the walk. A
  // false from bLitSuivant may therefore mean an error and not just the end.
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), ERR_HIERARCHIE_INVALIDE);
  EXPECT_TRUE(m_clEtat.bArrete);
}

}  // namespace
