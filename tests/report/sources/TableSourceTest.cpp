// Table-control sources over the stand-in host's table control: all rows, the selected rows in
// their selection order, hidden rows skipped, a tree table with a folded row and its level test,
// the columns read as items, items that name other controls of the window, positions, where the
// control is looked for, and a control that is not there.
#include <gtest/gtest.h>

#include "foundation/images/CKLMemoImage.h"
#include "platform/vm/lib/objects/CTableHoteVM.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/sources/framework/ISourcePosition.h"
#include "report/sources/table/CSourceTable.h"
#include "tests/report/sources/SourceFixture.h"
#include "platform/vm/lib/objects/CObjetFenetreVM.h"
#include "tests/support/TableHoteEssai.h"

namespace {

using kltest::clLit;
using kltest::sTexte;
using klvm::CTableHoteVM;
using Liste = std::vector<std::u16string>;

class TableSource : public kltest::CBaseTest {
 protected:
  void SetUp() override {
    kltest::CBaseTest::SetUp();
    Execute("CREATE TABLE T(x);");
    m_clEtat.nTypeSource = 2;
    m_clEtat.sFichier = u"FEN.TABLE_Clients";
  }
  void TearDown() override {
    kltest::CBaseTest::TearDown();
    for (auto& [s, pcl] : m_clEtat.mapTables) pcl->Release();
    for (auto& [s, pcl] : m_clEtat.mapTablesAppel) pcl->Release();
    for (auto* pmap : {&m_clEtat.mapObjetsVM, &m_clEtat.mapObjetsAppel})
      for (auto& [s, pcl] : *pmap) pcl->Release();
  }
  // Names and balances, one row each; the tree's levels when given.
  CTableHoteVM* Table(std::vector<std::pair<const char16_t*, int>> tab, int nGenre = ITableHote::eGENRE_TABLE) {
    auto* pcl = new CTableHoteVM(nGenre);
    pcl->tabColonnes = {kltest::Colonne(u"COL_Nom", u"Name", 120), kltest::Colonne(u"COL_Solde", u"Balance", 60)};
    for (auto& [psz, n] : tab) pcl->tabLignes.push_back(kltest::Ligne({std::u16string(psz), n}));
    // the report's VM knows no "FEN.TABLE_Clients": the call context gives the control
    m_clEtat.mapTablesAppel[u"TABLE_Clients"] = pcl;
    return pcl;
  }
  kltest::CPasserelleEssai m_clPasserelle;
  Liste Tout(const char16_t* pszColonne = u"COL_Nom") {
    Liste tab;
    ISourceEtat& cl = *pclSource();
    for (BOOL b = cl.bLitPremier(); b && tab.size() < 100; b = cl.bLitSuivant(1)) {
      CAny clValeur = clLit(cl, pszColonne);
      tab.push_back(sTexte(clValeur));
    }
    return tab;
  }
};

TEST_F(TableSource, AllRowsSelectedRowsAndHiddenRows) {
  CTableHoteVM* pcl = Table({{u"Bruno", 12}, {u"Alain", -3}, {u"Chloe", 7}, {u"Dora", 1}});
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 4);
  EXPECT_EQ(Tout(), (Liste{u"Bruno", u"Alain", u"Chloe", u"Dora"}));
  EXPECT_EQ(pcl->nLigneMarquee, 3) << "the control's selection follows the current row";
  EXPECT_FALSE(cl.bLitSuivant(1));
  ASSERT_TRUE(cl.bLitPremier());
  CAny clSolde = clLit(cl, u"TABLE_Clients.COL_Solde");
  EXPECT_EQ(kltest::nEntier(clSolde), 12);
  CAny clTexte = clLit(cl, u"COL_Solde", LECTURE_VALEUR_BRUTE);
  EXPECT_EQ(clTexte.nGetType(), TYPE_DSTRW);
  EXPECT_EQ(sTexte(clTexte), u"12");
  // hidden rows are never current when the control asks for it, the first one included
  pcl->tabLignes[0].bVisible = pcl->tabLignes[2].bVisible = false;
  pcl->nReponseStyle = 1;
  EXPECT_EQ(Tout(), (Liste{u"Alain", u"Dora"}));
  // the failed next left the browse after the last row: back on it, then over the hidden one
  for (const char16_t* psz : {u"Dora", u"Alain"}) {
    ASSERT_TRUE(cl.bLitPrecedent());
    CAny clNom = clLit(cl, u"COL_Nom");
    EXPECT_EQ(sTexte(clNom), psz);
  }
  CAny clNom;
  // the selected rows, in the order they were selected
  pcl->nReponseStyle = 0;
  pcl->tabSelection = {3, 0, 2};
  m_clEtat.bSelection = true;
  cl.Ferme();
  EXPECT_EQ(pcl->nLigneMarquee, -1) << "closing clears the control's selection";
  m_pclSource->Release();
  m_pclSource = nullptr;
  ISourceEtat& clSelection = *pclSource();
  ASSERT_TRUE(clSelection.bOuvre(0, 0));
  EXPECT_EQ(Tout(), (Liste{u"Dora", u"Bruno", u"Chloe"}));
  ASSERT_TRUE(clSelection.bLitPrecedent());
  clNom = clLit(clSelection, u"COL_Nom");
  EXPECT_EQ(sTexte(clNom), u"Bruno");
  // a saved place of the selected rows is the control's row, and puts the selection back on it
  ISourcePosition* pclPosition = clSelection.pclSauvePosition();
  ASSERT_NE(pclPosition, nullptr);
  pclPosition->AddRef();
  ASSERT_TRUE(clSelection.bLitSuivant(1));
  EXPECT_EQ(pcl->nLigneMarquee, 2);
  ASSERT_TRUE(clSelection.bRestaurePosition(pclPosition));
  EXPECT_EQ(pcl->nLigneMarquee, 0);
  clNom = clLit(clSelection, u"COL_Nom");
  EXPECT_EQ(sTexte(clNom), u"Bruno");
  pclPosition->Release();
}

TEST_F(TableSource, ATreeTableGivesItsLevelsAndLeavesOutTheRowsUnderAFoldedRow) {
  CTableHoteVM* pcl = Table({{u"Europe", 0}, {u"France", 0}, {u"Paris", 0}, {u"Asie", 0}, {u"Japon", 0}},
                            ITableHote::eGENRE_ARBRE);
  const int aNiveaux[] = {0, 1, 2, 0, 1};
  for (size_t i = 0; i < 5; ++i) pcl->tabLignes[i].nNiveau = aNiveaux[i];
  pcl->nColonneArbre = 0;
  pcl->tabLignes[1].bReplie = true;  // France's cities are folded away
  m_clEtat.bHierarchique = true;
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  Liste tab;
  for (BOOL b = cl.bLitPremier(); b && tab.size() < 10; b = cl.bLitSuivant(1)) {
    CAny clValeur = clLit(cl, u"COL_Nom");
    tab.push_back(std::u16string(1, char16_t(u'0' + cl.nGetNiveau())) + sTexte(clValeur));
  }
  EXPECT_EQ(tab, (Liste{u"0Europe", u"1France", u"0Asie", u"1Japon"}));
  // back from Asia to France, over the folded rows
  ASSERT_TRUE(cl.bLitPremier() && cl.bLitSuivant(1) && cl.bLitSuivant(1));
  EXPECT_TRUE(cl.bASousNiveau());
  ASSERT_TRUE(cl.bLitPrecedent());
  CAny clNom = clLit(cl, u"COL_Nom");
  EXPECT_EQ(sTexte(clNom), u"France");
  EXPECT_FALSE(cl.bASousNiveau()) << "its sub-rows are folded";
}

TEST_F(TableSource, PositionsAndAControlThatIsNotThere) {
  Table({{u"a", 1}, {u"b", 2}, {u"c", 3}});
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier() && cl.bLitSuivant(1));
  ISourcePosition* pclPosition = cl.pclSauvePosition();
  ASSERT_NE(pclPosition, nullptr);
  pclPosition->AddRef();
  ASSERT_TRUE(cl.bLitSuivant(1));
  ASSERT_TRUE(cl.bRestaurePosition(pclPosition));
  CAny clNom = clLit(cl, u"COL_Nom");
  EXPECT_EQ(sTexte(clNom), u"b");
  pclPosition->Release();
  EXPECT_TRUE(cl.bRestaurePosition(nullptr));
  CAny clValeur;
  EXPECT_FALSE(cl.bLitRubrique(u"COL_Ville", &clValeur, nullptr));
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), ERR_COLONNE_ILLISIBLE);
  m_clEtat.sFichier = u"FEN.TABLE_Absente";
  m_pclSource->Release();
  m_pclSource = nullptr;
  EXPECT_FALSE(pclSource()->bOuvre(0, 0));
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), ERR_TABLE_INTROUVABLE);
  EXPECT_TRUE(m_clEtat.bArrete);
}

// The control's and its columns' states, and a tree row's fold symbols handed to the tree
// column's field.
TEST_F(TableSource, StatesAndTreeSymbols) {
  CTableHoteVM* pcl = Table({{u"Bruno", 12}, {u"Alain", -3}}, ITableHote::eGENRE_ARBRE);
  pcl->tabColonnes[1].mapProprietes[PROPRIETE_ETAT_TABLE] = 1;
  pcl->nColonneArbre = 0;
  pcl->tabLignes[0].mapProprietesCellules = {{{0, CELLULE_SYMBOLE_DEPLIE}, u"open.png"}, {{0, CELLULE_SYMBOLE_REPLIE}, u"shut.png"}};
  for (const int nEtat : {0, 1}) {
    SCOPED_TRACE(nEtat);
    pcl->mapProprietes[PROPRIETE_ETAT_TABLE] = nEtat;
    m_clEtat.bOptionProjetActivee = false;
    if (m_pclSource != nullptr) m_pclSource->Release();
    m_pclSource = nullptr;
    ASSERT_TRUE(pclSource()->bOuvre(0, 0));
    EXPECT_EQ(m_clEtat.bOptionProjetActivee, nEtat != 0) << "the control's state turns the project option on";
  }
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bLitPremier());
  const std::pair<const char16_t*, int> etats[] = {
      {u"COL_Solde", 2}, {u"TABLE_Clients.COL_Solde", 2}, {u"COL_Nom", 0}, {u"COL_Ville", 0}, {u"", 0}};
  for (const auto& [psz, n] : etats) EXPECT_EQ(cl.nGetEtatColonne(psz), n) << std::string(psz, psz + std::char_traits<char16_t>::length(psz));
  CAny clValeur;
  EXPECT_FALSE(cl.bLitRubrique(u"SAI_Autre", &clValeur, nullptr)) << "a tree table reads no other control";
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), ERR_COLONNE_ILLISIBLE);
  // the first row's symbols, then a row that has none leaves the field's as they were
  CChampExe* pclChamp = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, nullptr, nullptr);
  ASSERT_NE(pclChamp, nullptr);
  pclChamp->m_bRubriqueHierarchique = 1;
  auto* pclTable = dynamic_cast<CSourceTable*>(&cl);
  ASSERT_NE(pclTable, nullptr);
  for (int nLigne : {0, 1}) {
    if (nLigne == 1) { ASSERT_TRUE(cl.bLitSuivant(1)); }
    pclTable->DonneSymbolesArbre(pclChamp);
    const std::pair<uint32_t, const char16_t*> symboles[] = {{99, u"open.png"}, {100, u"shut.png"}};
    for (const auto& [nPropriete, pszAttendu] : symboles) {
      CAny clSymbole;
      CXError clErreur(&gstModuleDef);
      ASSERT_TRUE(pclChamp->bGetPropriete(nPropriete, &clSymbole, &clErreur)) << nPropriete;
      const auto* pclImage = dynamic_cast<const CKLMemoImage*>(PROPVAL_pclLitCompte(&clSymbole, TYPE_MEMOIMG));
      ASSERT_NE(pclImage, nullptr);
      EXPECT_EQ(std::u16string(pclImage->pszGetNomFichier()), pszAttendu);
    }
  }
  pclChamp->Release();
}

// The report's VM is asked for the control under the whole name first; the call context, under
// the name after the first full stop, only when the VM has none. Opening and each move are told
// to the call context (while the print counts no statistics).
TEST_F(TableSource, WhereTheControlIsFoundAndTheReadsAreTold) {
  Table({{u"de l'appel", 1}});
  auto* pclVM = new CTableHoteVM();
  pclVM->tabColonnes = {kltest::Colonne(u"COL_Nom", u"Name", 120)};
  pclVM->tabLignes = {kltest::Ligne({std::u16string(u"du VM")})};
  m_clEtat.mapTables[u"FEN.TABLE_Clients"] = pclVM;
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(m_clEtat.tabLecturesControle, (std::vector<bool>{true, false}));
  EXPECT_EQ(Tout(), (Liste{u"du VM"}));
  // the first row, then the failed next: each move told before and after
  EXPECT_EQ(m_clEtat.tabLecturesControle, (std::vector<bool>{true, false, true, false, true, false}));
  m_clEtat.mapTables.erase(u"FEN.TABLE_Clients");
  pclVM->Release();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(Tout(), (Liste{u"de l'appel"}));
  // a new name: the VM's first, then the call context's under the whole name
  cl.SetNomSource(u"TABLE_Clients");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(Tout(), (Liste{u"de l'appel"}));
  EXPECT_EQ(std::u16string(cl.pszGetNom()), u"TABLE_Clients");
  cl.SetNomSource(u"TABLE_Nulle");
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), ERR_TABLE_INTROUVABLE);
}

// Items of a table with a duration column: read with the column's mask (the source's reader
// options), or as the text the cell shows for a raw-value field.
TEST_F(TableSource, ItemsReadWithTheReaderOptions) {
  CTableHoteVM* pcl = Table({{u"Bruno", 12}});
  auto stDuree = kltest::Colonne(u"COL_Duree", u"Time", 60);
  stDuree.mapProprietes[2] = int32_t(20006);
  stDuree.mapProprietes[75] = std::u16string(u"HHMM");
  pcl->tabColonnes.push_back(stDuree);
  pcl->tabLignes[0].tabCellules.push_back(std::u16string(u"0215"));
  pcl->sSourceDonnees = u"CLIENTS";
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(m_clEtat.sNomSourceEcrit, u"CLIENTS") << "the control's data name becomes the report's source name";
  ASSERT_TRUE(cl.bLitPremier());
  CAny clDuree = clLit(cl, u"COL_Duree");
  EXPECT_EQ(clDuree.nGetType(), TYPE_DUREE);
  EXPECT_EQ(kltest::nDuree(clDuree), (2 * 60 + 15) * 60000LL);
  CAny clTexte = clLit(cl, u"COL_Duree", LECTURE_VALEUR_BRUTE);
  EXPECT_EQ(sTexte(clTexte), u"0215");
}

// An item that is no column of a list control: a column standing for a control, else another
// control of the window, by the report's VM when it gives an object of kind 0 or 1, else by the
// call context.
TEST_F(TableSource, ItemsThatNameOtherControlsOfTheWindow) {
  auto* pcl = new CTableHoteVM(ITableHote::eGENRE_FICHE);
  pcl->AjouteSousObjet(new klvm::CControleVM(u"SAI_Nom", std::u16string(u"Bruno")), 1, u"COL_Nom");
  pcl->tabLignes = {kltest::Ligne({})};
  m_clEtat.mapTablesAppel[u"TABLE_Clients"] = pcl;
  m_clEtat.mapObjetsVM[u"SAI_Ville"] = new klvm::CControleVM(u"SAI_Ville", std::u16string(u"from the VM"), 2);
  m_clEtat.mapObjetsAppel[u"SAI_Ville"] = new klvm::CControleVM(u"SAI_Ville", std::u16string(u"Lyon"));
  m_clEtat.mapObjetsVM[u"SAI_Age"] = new klvm::CControleVM(u"SAI_Age", int32_t(41), 1);
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  const std::pair<const char16_t*, const char16_t*> cas[] = {
      {u"COL_Nom", u"Bruno"}, {u"SAI_Nom", u"Bruno"}, {u"SAI_Ville", u"Lyon"}, {u"SAI_Age", u"41"}};
  for (const auto& [pszNom, pszAttendu] : cas) {
    CAny clValeur = clLit(cl, pszNom);
    EXPECT_EQ(sTexte(clValeur), pszAttendu);
  }
  CAny clValeur;
  m_clEtat.clErreur.Reinitialise();
  EXPECT_FALSE(cl.bLitRubrique(u"SAI_Absent", &clValeur, nullptr));
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), ERR_COLONNE_ILLISIBLE);
}

// The level test walks back from the current row to a row of the level, never looking at the
// first two rows on the way, then tells whether a row of that level follows under the same parent.
TEST_F(TableSource, LevelTest) {
  CTableHoteVM* pcl = Table({{u"a", 0}, {u"b", 0}, {u"c", 0}, {u"d", 0}, {u"e", 0}, {u"f", 0}}, ITableHote::eGENRE_ARBRE);
  const int aNiveaux[] = {0, 1, 1, 0, 1, 1};
  for (size_t i = 0; i < 6; ++i) pcl->tabLignes[i].nNiveau = aNiveaux[i];
  pcl->nColonneArbre = 0;
  ISourceEtat& cl = *pclSource();
  ASSERT_TRUE(cl.bOuvre(0, 0));
  const struct {
    int nNumero, nNiveau;
    BOOL bAttendu;
  } cas[] = {
      {2, 0, TRUE},   // row 0 has level 0, but the walk stops below row 2
      {2, 1, FALSE},  // row 1 is of level 1 and row 2 follows it at that level
      {3, 1, TRUE},   // after row 2 comes a shallower row
      {5, 0, TRUE},   // back to row 3; only deeper rows follow, up to the last
      {5, 1, FALSE},
      {1, -1, TRUE},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(std::to_string(k.nNumero) + " " + std::to_string(k.nNiveau));
    ASSERT_TRUE(cl.bLitPremier());
    for (int i = 1; i < k.nNumero; ++i) ASSERT_TRUE(cl.bLitSuivant(1));
    EXPECT_EQ(cl.nGetNiveau(), aNiveaux[k.nNumero - 1]);
    EXPECT_EQ(cl.bAllerAuNiveau(k.nNiveau), k.bAttendu);
  }
}

}  // namespace
