// The cross-table printer over a small scripted source: the columns made from the column item's
// values, the row headers, the cells and the grid fitted to the page width; the errors of a
// report without its reserved fields and of two records for one cell.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/values/CAny.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/printers/CImprimeTableCroisee.h"
#include "report/sources/framework/ISourceEtat.h"
#include "tests/report/printing/ImprimeEtatPageFixture.h"
#include "tests/support/CSourceEtatVide.h"

namespace {

using namespace klpage;

// Records of the items "L" (row), "C" (column) and "V" (cell), browsed unsorted.
class CSourceGrille final : public CSourceEtatVide {
 public:
  // The position starts at -1, before any record, so reading an item fails until bLitPremier has
  // been called.
  explicit CSourceGrille(std::vector<std::map<std::string, std::string>> tab) : m_tab(std::move(tab)) {}
  BOOL bLitPremier() override { return m_i = 0, !m_tab.empty(); }
  // At the last record the position does not move, so its items can still be read after the end
  // has been reported.
  BOOL bLitSuivant(uintptr_t) override {
    if (m_i + 1 >= static_cast<int>(m_tab.size())) return FALSE;
    return ++m_i, TRUE;
  }
  BOOL bLitPrecedent() override { return m_i > 0 ? (--m_i, TRUE) : FALSE; }
  // Both ways of reading an item end in bLit, so they give the same value for the same record.
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture*) override {
    return bLit(Texte(pszNom), pclValeur);
  }
  BOOL bLitRubriqueChaine(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t) override {
    return bLit(Texte(clNom.pGetBuffer()), pclValeur);
  }
  const WCHAR* pszGetNom() override { return u"grille"; }

 private:
  // Returns FALSE only when there is no current record. An item that is absent or empty is read
  // successfully as a null value, which is how the tests make an empty row header or cell.
  BOOL bLit(const std::string& sNom, CAny* pclValeur) {
    if (m_i < 0 || m_i >= static_cast<int>(m_tab.size())) return FALSE;
    const std::string s = m_tab[m_i][sNom];
    if (s.empty()) return pclValeur->SetNull(true), TRUE;
    // The cell item is given as an integer so that the sums can add it; the row and column items
    // stay texts. A cell text that is not a number makes std::stoi throw.
    if (sNom == "V") return pclValeur->SetEntier(std::stoi(s)), TRUE;
    const std::u16string u(s.begin(), s.end());
    pclValeur->SetTexteWN(u.c_str());
    return TRUE;
  }
  std::vector<std::map<std::string, std::string>> m_tab;
  int m_i = -1;
};

// Keeps the texts of each printed row: the row header, then the cells from left to right.
class CTableCroiseeEssai final : public CImprimeTableCroisee {
 public:
  using CImprimeTableCroisee::CImprimeTableCroisee;
  // Takes the place of the real sending: the row is read into a text and goes no further, so
  // nothing reaches the print interface from here. An empty cell gives an empty text between bars,
  // while "?" marks a cell whose element is missing from the block.
  void EnvoieBloc(IPrnElement* pclElement, CBlocExe*, BOOL) override {
    auto* pclBloc = dynamic_cast<CPrnBloc*>(pclElement);
    std::string s;
    for (int n = 0; pclBloc != nullptr && n <= nGetNbColonnes(); ++n) {
      // Index 0 is the row header and the others are the cells. The number is a single character,
      // so the names hold for nine columns at most.
      std::u16string sNom = n == 0 ? u"RUBV" : u"RUBC" + std::u16string(1, char16_t(u'0' + n));
      IPrnElement* pcl = pclBloc->pclChercheElement(sNom.c_str());
      s += (n == 0 ? "" : "|") + (pcl != nullptr ? Texte(pcl->pszGetTexte()) : std::string("?"));
    }
    m_tabLignes.push_back(s);
    // The row total is read while its row is being sent, because the same calculation serves the
    // next rows. A report without CALCULH records no total.
    CChampExe* pclTotal = pclGetEtat()->pclChercheChamp(u"CALCULH");
    if (pclTotal != nullptr && pclTotal->m_pclCalcul != nullptr) {
      int n = -1;
      CAny(pclTotal->m_pclCalcul->clGetValeur()).nGetEntier(&n);
      m_tabTotaux.push_back(n);
    }
  }
  std::vector<std::string> m_tabLignes;
  std::vector<int> m_tabTotaux;
};

// Header block (id 30) with RUBH1 at x = 40, 20 mm wide; the body holds RUBV at 0 and RUBC1
// below RUBH1.
class ImprimeTableCroiseeTest : public ImprimeEtatPageTest {
 protected:
  // The page leaves 210 - 2 x 10 = 190 mm for the grid, enough for the grids of these tests unless
  // a test narrows it.
  void SetUp() override {
    ImprimeEtatPageTest::SetUp();
    m_pclEtat->nTypeEtat = 6;
    m_pclEtat->dLargeurPage = 210.0;
    m_pclEtat->dMargeGauche = m_pclEtat->dMargeDroite = 10.0;
    m_pclEntete = Bloc(eBLOC_DEBUTDOCUMENT, u"Entete", 30, 5.0);
  }
  CChampExe* Rubrique(CBlocExe* pclBloc, const char16_t* pszNom, const char16_t* pszLiaison, double x, double w) {
    CChampExe* pcl = CChampExe::pclCreeChamp(eCHAMP_RUBRIQUE, m_pclEtat, pclBloc);
    pcl->SetNom(pszNom);
    pcl->SetLiaison(pszLiaison);
    // The rectangle is given as top, bottom, left, right, so x and w only set the last two values.
    pcl->SetRect({0.0, 5.0, x, x + w});
    pcl->m_nOptionAffichage2 = 1;
    pclBloc->AjouteChamp(pcl);
    return pcl;
  }
  // A sum of the cell item; its calculation is made when its record is read, as in a loaded report.
  CChampExe* Somme(CBlocExe* pclBloc, const char16_t* pszNom, double x) {
    CChampExe* pclModele = CChampExe::pclCreeChamp(eCHAMP_CALCULE, m_pclEtat, pclBloc);
    pclModele->SetLiaison(u"V");
    pclModele->m_nTypeCalcul = CALCUL_SOMME;
    pclModele->SetRect({0.0, 5.0, x, x + 15.0});
    CChampExe* pcl = pclModele->pclDuplique(pszNom, -1, -1.0, -1.0);
    pclModele->Release();
    return pcl;
  }
  // Gives -1 for a missing field, a field without a calculation or a value that is no integer, so
  // a wrong report fails a comparison instead of crashing the test.
  static int Valeur(CChampExe* pcl) {
    int n = -1;
    if (pcl != nullptr && pcl->m_pclCalcul != nullptr) CAny(pcl->m_pclCalcul->clGetValeur()).nGetEntier(&n);
    return n;
  }
  // Lays out the model column and the row header that the printer works from; leaving RUBV out
  // gives the incomplete report of the error test.
  void Grille(bool bAvecRubV = true) {
    Rubrique(m_pclEntete, u"RUBH1", u"C", 40.0, 20.0);
    Rubrique(m_pclCorps, u"RUBC1", u"V", 40.0, 20.0);
    if (bAvecRubV) Rubrique(m_pclCorps, u"RUBV", u"L", 0.0, 40.0);
  }
  // Prints the records with a new printer, or again with the one given.
  CTableCroiseeEssai* Imprime(std::vector<std::map<std::string, std::string>> tab, CTableCroiseeEssai* pcl = nullptr) {
    m_tabSources.push_back(std::make_unique<CSourceGrille>(std::move(tab)));
    if (pcl == nullptr) {
      pcl = new CTableCroiseeEssai(m_pclDriver, &m_clComposante, m_pclEtat, &m_clImp, nullptr, nullptr);
      m_pclDriver->AjouteImprimeur(pcl);
    }
    pcl->m_tabLignes.clear();
    pcl->RemplaceSource(m_tabSources.back().get());
    pcl->PrepareColonnes();
    // An error found while preparing the columns stops the driver, and no record may be read after
    // it.
    if (m_pclDriver->bEstArrete()) return pcl;
    if (pcl->bLitPremierEnregistrement(nullptr, 0)) {
      pcl->bImprimeEnregistrement(1);
      while (!m_pclDriver->bEstArrete() && pcl->bLitEnregistrementSuivant(nullptr, 1, 0)) pcl->bImprimeEnregistrement(0);
    }
    if (!m_pclDriver->bEstArrete()) pcl->FermeRuptures(-1);
    return pcl;
  }
  // Walks RUBH1, RUBH2 and so on until a name is missing, so a column left over from an earlier
  // print would appear in the result. Each heading is followed by its left edge cut to whole
  // millimetres, as in "a@40|b@60".
  std::string Entetes() {
    std::string s;
    for (int n = 1;; ++n) {
      std::u16string sNom = u"RUBH" + std::u16string(1, char16_t(u'0' + n));
      CChampExe* pcl = m_pclEtat->pclChercheChamp(sNom.c_str());
      if (pcl == nullptr) return s;
      CAny cl(pcl->m_clValeur);
      CXYStringW sTexte;
      cl.nGetTexteW(&sTexte, 0);
      s += (n == 1 ? "" : "|") + Texte(sTexte.pGetBuffer()) + "@" + std::to_string(int(pcl->rectGet().dGauche));
    }
  }
  CBlocExe* m_pclEntete = nullptr;
  // Outlive the printers, which close their source when the driver ends.
  std::vector<std::unique_ptr<CSourceGrille>> m_tabSources;
};

using Rec = std::map<std::string, std::string>;

// "north" meets b before a, yet its row reads 2 then 1, since the cells follow the sorted headings
// and not the order of the records. It has no record for c, hence the empty text after its last
// bar. Each copy sits 20 mm, one column width, after the previous one.
TEST_F(ImprimeTableCroiseeTest, EachRowValueGivesARowAndEachColumnValueAColumnOfCells) {
  Grille();
  CTableCroiseeEssai* pcl = Imprime({{{"L", "north"}, {"C", "b"}, {"V", "1"}},
                                     {{"L", "north"}, {"C", "a"}, {"V", "2"}},
                                     {{"L", "south"}, {"C", "c"}, {"V", "3"}},
                                     {{"L", "south"}, {"C", "a"}, {"V", "4"}},
                                     {{"L", "west"}, {"C", "b"}, {"V", "5"}}});
  // the values of an unsorted source are sorted; the copies follow the model column
  EXPECT_EQ(Entetes(), "a@40|b@60|c@80");
  EXPECT_EQ(pcl->nGetNbColonnes(), 3);
  EXPECT_EQ(pcl->m_tabLignes, (std::vector<std::string>{"north|2|1|", "south|4||3", "west||5|"}));
  EXPECT_EQ(pcl->nGetNbEnregistrementsImprimes(), 3);
}

// An empty row value is read as null, and must not be confused with having no row yet, nor with
// the row before it. Neighbouring records with an empty value share one row: 2 and 3 give "|2|3".
// The three cases put that row in the middle, at the start and at the end of the run.
TEST_F(ImprimeTableCroiseeTest, AnEmptyRowValueIsARowOfItsOwn) {
  struct STCas {
    const char* pszNom;
    std::vector<Rec> tab;
    std::vector<std::string> tabLignes;
  };
  const STCas tabCas[] = {
      {"after a row",
       {{{"L", "n"}, {"C", "a"}, {"V", "1"}},
        {{"L", ""}, {"C", "a"}, {"V", "2"}},
        {{"L", ""}, {"C", "b"}, {"V", "3"}},
        {{"L", "s"}, {"C", "a"}, {"V", "4"}}},
       {"n|1|", "|2|3", "s|4|"}},
      {"first", {{{"L", ""}, {"C", "a"}, {"V", "1"}}, {{"L", "n"}, {"C", "a"}, {"V", "2"}}}, {"|1", "n|2"}},
      {"last", {{{"L", "n"}, {"C", "a"}, {"V", "1"}}, {{"L", ""}, {"C", "a"}, {"V", "2"}}}, {"n|1", "|2"}},
  };
  for (const STCas& c : tabCas) {
    SCOPED_TRACE(c.pszNom);
    // The fixture is rebuilt for each case, because printing adds columns to the report and an
    // error stops the driver for good.
    TearDown();
    SetUp();
    Grille();
    CTableCroiseeEssai* pcl = Imprime(c.tab);
    EXPECT_EQ(pcl->m_tabLignes, c.tabLignes);
    EXPECT_FALSE(m_pclDriver->bEstArrete());
    EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), 0u);
  }
}

// The cell values are powers of two, so each sum tells exactly which records went into it. Row t
// has no record for a, and its total is the single 16.
TEST_F(ImprimeTableCroiseeTest, RowTotalsColumnTotalsAndTheGrandTotalFollowTheCells) {
  Grille();
  CBlocExe* pclFin = Bloc(eBLOC_FINDOCUMENT, u"Fin", 120, 5.0);
  Somme(m_pclCorps, u"CALCULH", 5.0);
  // Only the first column's total is defined; CALCULV2 is made by the printer along with the
  // second column.
  Somme(pclFin, u"CALCULV1", 40.0);
  Somme(pclFin, u"TOTAL", 5.0);
  CTableCroiseeEssai* pcl = Imprime({{{"L", "n"}, {"C", "a"}, {"V", "1"}},
                                     {{"L", "n"}, {"C", "b"}, {"V", "2"}},
                                     {{"L", "s"}, {"C", "a"}, {"V", "4"}},
                                     {{"L", "s"}, {"C", "b"}, {"V", "8"}},
                                     {{"L", "t"}, {"C", "b"}, {"V", "16"}}});
  EXPECT_EQ(pcl->m_tabLignes, (std::vector<std::string>{"n|1|2", "s|4|8", "t||16"}));
  EXPECT_EQ(pcl->m_tabTotaux, (std::vector<int>{3, 12, 16}));
  // the totals after the last column
  EXPECT_EQ(m_pclEtat->pclChercheChamp(u"CALCULH")->rectGet().dGauche, 80.0);
  EXPECT_EQ(m_pclEtat->pclChercheChamp(u"TOTAL")->rectGet().dGauche, 80.0);
  // Column a adds 1 + 4 = 5, column b 2 + 8 + 16 = 26, and the grand total is 31.
  EXPECT_EQ(Valeur(m_pclEtat->pclChercheChamp(u"CALCULV1")), 5);
  EXPECT_EQ(Valeur(m_pclEtat->pclChercheChamp(u"CALCULV2")), 26);
  EXPECT_EQ(Valeur(m_pclEtat->pclChercheChamp(u"TOTAL")), 31);
}

TEST_F(ImprimeTableCroiseeTest, OneColumnValueKeepsTheModelColumnAndAReprintBuildsTheColumnsAgain) {
  Grille();
  CTableCroiseeEssai* pcl = Imprime({{{"L", "x"}, {"C", "a"}, {"V", "1"}}});
  EXPECT_EQ(pcl->m_tabLignes, (std::vector<std::string>{"x|1"}));
  EXPECT_EQ(Entetes(), "a@40");
  // The model heading held "a" after the first print; it must now take b, with one new copy for c.
  Imprime({{{"L", "x"}, {"C", "b"}, {"V", "1"}}, {{"L", "x"}, {"C", "c"}, {"V", "2"}}}, pcl);
  EXPECT_EQ(Entetes(), "b@40|c@60");
  EXPECT_EQ(pcl->m_tabLignes, (std::vector<std::string>{"x|1|2"}));
  // The same number of columns as before must give two headings again and not add to the earlier
  // copies.
  Imprime({{{"L", "x"}, {"C", "a"}, {"V", "1"}}, {{"L", "x"}, {"C", "b"}, {"V", "2"}}}, pcl);
  EXPECT_EQ(Entetes(), "a@40|b@60");
  EXPECT_EQ(pcl->m_tabLignes, (std::vector<std::string>{"x|1|2"}));
}

// The tenth is in millimetres: an excess of 0.1 leaves the second column at 60, while 0.2 scales
// the grid by 79.8 / 80, which moves it to 59.85.
TEST_F(ImprimeTableCroiseeTest, AGridWiderThanThePageByMoreThanATenthIsScaledToIt) {
  struct STCas {
    double dLargeurUtile;
    double dGaucheColonne2;
  };
  // the grid is 80 mm wide: 40 of row headers and two columns of 20
  for (const STCas& c : {STCas{79.9, 60.0}, STCas{79.8, 60.0 * 79.8 / 80.0}}) {
    TearDown();
    SetUp();
    Grille();
    // The two margins of 10 mm are added back so that the usable width is the one of the case.
    m_pclEtat->dLargeurPage = c.dLargeurUtile + 20.0;
    Imprime({{{"L", "x"}, {"C", "a"}, {"V", "1"}}, {{"L", "x"}, {"C", "b"}, {"V", "2"}}});
    EXPECT_NEAR(m_pclEtat->pclChercheChamp(u"RUBH2")->rectGet().dGauche, c.dGaucheColonne2, 1e-9) << c.dLargeurUtile;
  }
}

// The second case repeats the pair x and a with another value: the printer neither adds the two
// values nor keeps one of them, but raises an error and stops.
TEST_F(ImprimeTableCroiseeTest, AMissingReservedFieldOrTwoRecordsForACellStopTheRunWithTheirError) {
  struct STCas {
    bool bRubV;
    std::vector<Rec> tab;
    uint32_t nErreur;
  };
  const STCas tabCas[] = {
      {false, {{{"L", "x"}, {"C", "a"}, {"V", "1"}}}, ERR_DESCRIPTION_TABLE_CROISEE},
      {true, {{{"L", "x"}, {"C", "a"}, {"V", "1"}}, {{"L", "x"}, {"C", "a"}, {"V", "2"}}}, ERR_CELLULE_EN_DOUBLE},
  };
  for (const STCas& c : tabCas) {
    TearDown();
    SetUp();
    Grille(c.bRubV);
    Imprime(c.tab);
    EXPECT_EQ(m_clComposante.m_clErreur.nGetIdErreur(), c.nErreur);
    EXPECT_TRUE(m_pclDriver->bEstArrete());
  }
}

}  // namespace
