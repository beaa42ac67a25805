// Query sources over a real SQLite file: named queries kept in the database with their
// parameters bound, the report's own query and the query of a file, what the layer refuses to
// run, queries already running, the state kept across a nested run, and the distinct column
// values a cross table is built from.
#include <gtest/gtest.h>

#include <fstream>

#include "report/sources/framework/CSourcePosition.h"
#include "report/sources/framework/RQ.h"
#include "report/sources/framework/SRC.h"
#include "report/sources/query/CSourceReq.h"
#include "report/sources/query/CSourceReqCol.h"
#include "tests/report/sources/SourceFixture.h"

namespace {

using kltest::aLitTout;
using kltest::clLit;
using kltest::clEntier;
using kltest::sTexte;
using kltest::clTexte;
using Liste = std::vector<std::u16string>;

class QuerySource : public kltest::CBaseTest {
 protected:
  void SetUp() override {
    kltest::CBaseTest::SetUp();
    Execute(R"(CREATE TABLE Ventes(Nom TEXT, Annee INTEGER, Region TEXT, Montant INTEGER);
               INSERT INTO Ventes VALUES ('Bea', 2024, 'Nord', 10), ('Abel', 2024, 'Sud', 20),
                 ('Cid', 2023, 'Nord', 5), ('Dora', 2024, 'Nord', 7), ('Eli', 2024, 'Est', 3);
               CREATE TABLE _Requetes(Nom TEXT PRIMARY KEY, Texte TEXT);
               INSERT INTO _Requetes VALUES
                 ('VentesAnnee', 'SELECT Nom, Region, Montant FROM Ventes WHERE Annee = ?1 ORDER BY Nom'),
                 ('ParRegion', 'SELECT Region, Nom, Montant FROM Ventes WHERE Annee = ?1 ORDER BY Region DESC, Nom'),
                 ('Efface', 'DELETE FROM Ventes'),
                 ('Deux', 'SELECT 1; SELECT 2'),
                 ('Journal', 'PRAGMA journal_mode = WAL'),
                 ('Totaux', 'SELECT Region, sum(Montant) AS Total FROM Ventes GROUP BY Region ORDER BY Region');)");
    m_clEtat.nTypeSource = 1;
  }
  // A query source of the report with these parameters (the report's parameter count).
  ISourceEtat& Requete(const char16_t* pszNom, std::vector<CAny> tabParametres = {}) {
    m_clEtat.sFichier = pszNom;
    m_clEtat.nNbParametresRequete = int(tabParametres.size());
    return *pclSource(tabParametres.empty() ? nullptr : tabParametres.data());
  }
  int nActives() { return int(m_pclContexte->nGetNbRequetesActives()); }
};

TEST_F(QuerySource, NamedQueryReadsItsRowsWithTheParameterBound) {
  ISourceEtat& cl = Requete(u"VentesAnnee", {clEntier(2024)});
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 4);
  EXPECT_EQ(aLitTout(cl, u"Nom"), (Liste{u"Abel", u"Bea", u"Dora", u"Eli"}));
  // the same item qualified by the query's name, and a walk back
  ASSERT_TRUE(cl.bLitPremier());
  ASSERT_TRUE(cl.bLitSuivant(1));
  CAny clNom = clLit(cl, u" VentesAnnee.Nom");
  EXPECT_EQ(sTexte(clNom), u"Bea");
  CAny clMontant = clLit(cl, u"Montant");
  EXPECT_EQ(kltest::nEntier(clMontant), 10);
  ASSERT_TRUE(cl.bLitPrecedent());
  clNom = clLit(cl, u"Nom");
  EXPECT_EQ(sTexte(clNom), u"Abel");
  EXPECT_FALSE(cl.bLitPrecedent());
  EXPECT_EQ(cl.nGetNbParametres(), 1);
  EXPECT_FALSE(static_cast<CSource&>(cl).bLitRubrique(u"Inconnu", &clNom, nullptr));
  cl.Ferme();
  EXPECT_EQ(nActives(), 0) << "closing ends the query it ran";
}

TEST_F(QuerySource, AParameterIsAValueNeverSQL) {
  ISourceEtat& cl = Requete(u"VentesAnnee", {clTexte(u"2024 OR 1=1")});
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(cl.nGetNbMaxEnregistrements(), 0);
  EXPECT_FALSE(cl.bLitPremier());
  EXPECT_EQ(m_clEtat.clErreur.nGetNiveau(), 1u) << "no record is no error";
}

TEST_F(QuerySource, WhatCannotRunStopsThePrintWithTheLayersError) {
  struct STCas {
    const char16_t* pszNom;
    int nParametres;
  } aCas[] = {
      {u"VentesAnnee", 0},  // a parameter missing
      {u"Inconnue", 0},     // no such query
      {u"Efface", 0},       // a query that writes
      {u"Deux", 0},         // two statements
      {u"Journal", 0},      // a statement that sets the database up
  };
  for (const auto& c : aCas) {
    m_clEtat.clErreur.Reinitialise();
    m_clEtat.bArrete = false;
    m_clEtat.sFichier = c.pszNom;
    ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), nullptr);
    EXPECT_FALSE(pcl->bOuvre(0, 0)) << std::string(c.pszNom, c.pszNom + std::char_traits<char16_t>::length(c.pszNom));
    EXPECT_EQ(m_clEtat.clErreur.nGetNiveau(), 3u);
    EXPECT_TRUE(m_clEtat.bArrete);
    pcl->Release();
  }
  int nLignes = 0;
  pclContexte()->nGetNbEnregistrements(&nLignes, u"Ventes", 1);
  EXPECT_EQ(nLignes, 5) << "the refused query wrote nothing";
  // no layer at all, and a report that names no query
  m_clEtat.clErreur.Reinitialise();
  ISourceEtat* pcl = SRC_pclCreeSource(1, &m_clEtat, nullptr, nullptr);
  EXPECT_FALSE(pcl->bOuvre(0, 0));
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), 210016u);
  pcl->Release();
  m_clEtat.clErreur.Reinitialise();
  m_clEtat.sFichier.clear();
  pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), nullptr);
  EXPECT_FALSE(pcl->bOuvre(0, 0));
  EXPECT_EQ(m_clEtat.clErreur.nGetNiveau(), 1u);
  pcl->Release();
}

TEST_F(QuerySource, TheReportsOwnQueryRunsUnderTheReportsNameAndANumber) {
  m_clEtat.sDescriptionRequete = "\xEF\xBB\xBFSELECT V.Nom AS Nom, Montant FROM Ventes AS V WHERE Montant >= ?1 ORDER BY Montant DESC";
  ISourceEtat& cl = Requete(u"", {clEntier(7)});
  ASSERT_TRUE(cl.bOuvre(0, 0));
  const std::u16string sNom = cl.pszGetNom();
  ASSERT_GT(sNom.size(), 4u);
  EXPECT_EQ(sNom.substr(0, 4), u"ETAT");
  EXPECT_NE(sNom.find_first_of(u"0123456789"), std::u16string::npos);
  EXPECT_EQ(m_clEtat.sNomSourceEcrit, sNom);
  EXPECT_EQ(aLitTout(cl, u"Nom"), (Liste{u"Abel", u"Bea", u"Dora"}));
  // "file$alias.item" names the item after the full stop
  ASSERT_TRUE(cl.bLitPremier());
  CAny cl1 = clLit(cl, u"Ventes$V.Montant");
  EXPECT_EQ(kltest::nEntier(cl1), 20);
  // a second source of the same report runs under another name
  ISourceEtat* pclAutre = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), nullptr);
  pclAutre->SetParametres(std::vector<CAny>{clEntier(0)}.data(), 1);
  ASSERT_TRUE(pclAutre->bOuvre(0, 0));
  EXPECT_NE(std::u16string(pclAutre->pszGetNom()), sNom);
  EXPECT_EQ(nActives(), 2);
  pclAutre->Ferme();
  pclAutre->Release();
  cl.Ferme();
  EXPECT_EQ(nActives(), 0);
}

// A query runs with the report's execution object, given back once it ran.
TEST_F(QuerySource, TheRunIsGivenTheReportsExecutionObjectAndGivesItBack) {
  for (const bool bPropre : {false, true}) {
    SCOPED_TRACE(bPropre ? "own query" : "named query");
    if (m_pclSource != nullptr) m_pclSource->Release();
    m_pclSource = nullptr;
    m_clEtat.sDescriptionRequete = bPropre ? "SELECT Nom FROM Ventes" : "";
    m_clEtat.nExecutions = 0;
    ISourceEtat& cl = Requete(bPropre ? u"" : u"VentesAnnee", {clEntier(2024)});
    ASSERT_TRUE(cl.bOuvre(0, 0));
    EXPECT_EQ(m_clEtat.nExecutions, 1);
    EXPECT_EQ(m_pclContexte->pGetExecution(), static_cast<void*>(m_clEtat.pclDerniereExecution));
    EXPECT_EQ(m_clEtat.nExecutionsVivantes, 0);
    cl.Ferme();
  }
}

TEST_F(QuerySource, ANamedQueryThatDoesNotRunIsTakenFromTheQueryFile) {
  const auto sChemin = m_sDossier / "Regions.sql";
  std::ofstream(sChemin) << "SELECT DISTINCT Region FROM Ventes ORDER BY Region;\n";
  m_clEtat.sCheminRequete = sChemin.u16string();
  ISourceEtat& cl = Requete(u"Manquante");
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(std::u16string(cl.pszGetNom()), u"Regions");
  EXPECT_EQ(aLitTout(cl, u"Region"), (Liste{u"Est", u"Nord", u"Sud"}));
}

TEST_F(QuerySource, AQueryAlreadyRunningIsWalkedAndLeftRunning) {
  CAny clAnnee = clEntier(2023);
  const STValeurRQ st = RQ_stVue(clAnnee);
  ASSERT_TRUE(pclContexte()->bExecuteRequete(nullptr, u"VentesAnnee", nullptr, 0, 1, 1, &st));
  ISourceEtat& cl = Requete(u"VentesAnnee", {clEntier(2024)});
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(aLitTout(cl, u"Nom"), (Liste{u"Cid"})) << "not run again with the report's parameter";
  cl.Ferme();
  int nActive = 0;
  pclContexte()->bRequeteActive(u"VentesAnnee", &nActive);
  EXPECT_NE(nActive, 0);
  // a reset frees it, and the next opening runs it
  cl.Reinitialise(0, 0);
  ASSERT_TRUE(cl.bOuvre(0, 0));
  EXPECT_EQ(aLitTout(cl, u"Nom").size(), 4u);
}

TEST_F(QuerySource, AnOmittedModeBrowsesWithoutSortOnlyForTheUncheckedQuery) {
  ISourceEtat& cl = Requete(u"VentesAnnee", {clEntier(2024)});
  ASSERT_TRUE(cl.bOuvre(0, uintptr_t(-1)));
  EXPECT_FALSE(cl.bParcoursSansTri());
  m_clEtat.nTypeSource = 9;
  std::vector<CAny> tab{clEntier(2024)};
  ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), tab.data());
  ASSERT_TRUE(pcl->bOuvre(0, uintptr_t(-1)));
  EXPECT_TRUE(pcl->bParcoursSansTri());
  ASSERT_TRUE(pcl->bLitPremier());
  CAny cl1 = clLit(*pcl, u"VentesAnnee.Nom"), cl2 = clLit(*pcl, u"Nom"), cl3 = clLit(*pcl, u"Autre.Nom");
  EXPECT_EQ(sTexte(cl1), u"Abel");
  EXPECT_EQ(sTexte(cl2), u"Abel");
  EXPECT_EQ(cl3.nGetType(), TYPE_VIDE);
  pcl->Ferme();
  pcl->Release();
}

TEST_F(QuerySource, TheStateTakenAtTheFirstReadOutlivesANestedRunOfTheSameQuery) {
  ISourceEtat& cl = Requete(u"VentesAnnee", {clEntier(2024)});
  ASSERT_TRUE(cl.bOuvre(0, 0));
  ASSERT_TRUE(cl.bLitPremier());
  // a nested report runs the same query for another year, and ends it
  CAny clAnnee = clEntier(2023);
  const STValeurRQ st = RQ_stVue(clAnnee);
  ASSERT_TRUE(pclContexte()->bExecuteRequete(nullptr, u"VentesAnnee", nullptr, 0, 1, 1, &st));
  pclContexte()->TermineRequete(u"VentesAnnee");
  ASSERT_TRUE(cl.bLitSuivant(1));
  CAny clNom = clLit(cl, u"Nom");
  EXPECT_EQ(sTexte(clNom), u"Bea");
  // a cross table keeps no state: the nested run's end ends its reads
  m_clEtat.nTypeEtat = 6;
  std::vector<CAny> tab{clEntier(2024)};
  ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, pclContexte(), tab.data());
  ASSERT_TRUE(pcl->bOuvre(0, 0));
  ASSERT_TRUE(pcl->bLitPremier());
  pclContexte()->TermineRequete(u"VentesAnnee");
  EXPECT_FALSE(pcl->bLitSuivant(1));
  pcl->Release();
}

// The layer keeps what an item's name found from one read to the next: a query run again with
// other columns, or ended, changes what the same names find.
TEST_F(QuerySource, AnItemsNameFindsTheColumnsOfTheQueryAsItRunsNow) {
  const auto Execute = [&](const std::string& sSQL) {
    return pclContexte()->bExecuteRequeteEtat(nullptr, u"Q", sSQL.data(), uint32_t(sSQL.size()), nullptr, 0, 1, 0,
                                               nullptr);
  };
  const auto nMontant = [&] {
    IRQDescriptionRubrique* pcl = pclContexte()->pclGetDescriptionRubrique(u"Q", u"Montant");
    if (pcl == nullptr) return -1;
    STValeurRQ st{};
    CAny cl;
    if (pcl->bLit(&st, -1)) RQ_VersValeur(st, &cl);
    pcl->Libere();
    return int(kltest::nEntier(cl));
  };
  ASSERT_TRUE(Execute("SELECT Nom, Montant FROM Ventes ORDER BY Nom"));
  ASSERT_TRUE(pclContexte()->bLitPremier(u"Q", nullptr, 0));
  EXPECT_TRUE(pclContexte()->bRubriqueExiste(u"Q", u"Nom"));
  EXPECT_FALSE(pclContexte()->bRubriqueExiste(u"Q", u"Region"));
  EXPECT_EQ(nMontant(), 20);
  EXPECT_EQ(nMontant(), 20);
  ASSERT_TRUE(Execute("SELECT Montant * 100 AS Montant, Region FROM Ventes ORDER BY Nom"));
  ASSERT_TRUE(pclContexte()->bLitPremier(u"Q", nullptr, 0));
  EXPECT_EQ(nMontant(), 2000);  // the same names as the read just before the run
  EXPECT_FALSE(pclContexte()->bRubriqueExiste(u"Q", u"Nom"));
  EXPECT_TRUE(pclContexte()->bRubriqueExiste(u"Q", u"Region"));
  EXPECT_EQ(nMontant(), 2000);
  pclContexte()->TermineRequete(u"Q");
  EXPECT_FALSE(pclContexte()->bRubriqueExiste(u"Q", u"Montant"));
  EXPECT_EQ(nMontant(), -1);
}

TEST_F(QuerySource, ColumnValuesAreDistinctInTheSourcesOrderOrSorted) {
  // a query read along the column item: the first of each run of equal values
  ISourceEtat& cl = Requete(u"ParRegion", {clEntier(2024)});
  ASSERT_TRUE(cl.bOuvre(0, 0));
  auto* pclCol = new CSourceReqCol(&m_clEtat, pclContexte(), nullptr);
  ASSERT_TRUE(pclCol->bChargeValeursColonne(&cl, u"Region"));
  EXPECT_EQ(aLitTout(*pclCol, u"x"), (Liste{u"Est", u"Nord", u"Sud"}));
  // the source still reads its rows in the query's own order afterwards
  EXPECT_EQ(aLitTout(cl, u"Region"), (Liste{u"Sud", u"Nord", u"Nord", u"Est"}));
  // a source that browses unsorted: no duplicates, ascending
  ISourceEtat* pclSansTri = SRC_pclCreeSource(9, &m_clEtat, pclContexte(), nullptr);
  pclSansTri->SetNomSource(u"Totaux");
  ASSERT_TRUE(pclSansTri->bOuvre(0, uintptr_t(-1)));
  ASSERT_TRUE(pclCol->bChargeValeursColonne(pclSansTri, u"Total"));
  EXPECT_EQ(aLitTout(*pclCol, u"x"), (Liste{u"3", u"20", u"22"}));
  // positions are indexes; one past the values gives none
  ASSERT_TRUE(pclCol->bLitPremier());
  ASSERT_TRUE(pclCol->bLitSuivant(1) && pclCol->bLitSuivant(1));
  ISourcePosition* pclPosition = pclCol->pclSauvePosition();
  ASSERT_NE(pclPosition, nullptr);
  pclPosition->AddRef();
  pclCol->bLitPremier();
  ASSERT_TRUE(pclCol->bRestaurePosition(pclPosition));
  CAny clValeur = clLit(*pclCol, u"x");
  EXPECT_EQ(sTexte(clValeur), u"22");
  pclPosition->Release();
  EXPECT_FALSE(pclCol->bLitSuivant(1));
  EXPECT_EQ(pclCol->pclSauvePosition(), nullptr);
  pclSansTri->Release();
  pclCol->Release();
}

TEST_F(QuerySource, ColumnValuesFailOnAnEmptyValueOrASourceWithoutName) {
  Execute("INSERT INTO Ventes VALUES ('Zoe', 2024, NULL, 1);");
  ISourceEtat& cl = Requete(u"ParRegion", {clEntier(2024)});
  ASSERT_TRUE(cl.bOuvre(0, 0));
  auto* pclCol = new CSourceReqCol(&m_clEtat, pclContexte(), nullptr);
  EXPECT_FALSE(pclCol->bChargeValeursColonne(&cl, u"Region")) << "NULL comes first and is no column";
  EXPECT_TRUE(pclCol->tabGetValeurs().empty());
  cl.SetNomSource(u"");
  EXPECT_FALSE(pclCol->bChargeValeursColonne(&cl, u"Region"));
  EXPECT_EQ(m_clEtat.clErreur.nGetIdErreur(), 210077u);
  EXPECT_TRUE(m_clEtat.bArrete);
  pclCol->Release();
}

}  // namespace

namespace {

// A database layer whose runs fail without an error (level 1), while it still describes any name
// as a query of three records: what a source that went on after such a run would walk.
class CContexteSansRaison final : public IRQContexte {
 public:
  struct CDescription final : IRQDescriptionFichier {
    IRQDescriptionCle* pclGetDescriptionCle(const WCHAR*) override { return nullptr; }
    void Libere() override {}
    int nGetGenre() override { return eGENRE_REQUETE; }
  };
  int nExecutions = 0;

  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  const STErreurRQ* pclGetDerniereErreur() override { return &m_stErreur; }
  void OuvreContexteAppel(IVM*, int) override {}
  void FermeContexteAppel() override {}
  BOOL bLieContexte(IRQContexte*) override { return FALSE; }
  BOOL bLitPremier(const WCHAR*, const WCHAR*, int) override { return TRUE; }
  BOOL bLitSuivant(const WCHAR*, const WCHAR*, int) override { return TRUE; }
  BOOL bLitPrecedent(const WCHAR*, const WCHAR*, int) override { return TRUE; }
  BOOL bLitNumero(const WCHAR*, int64_t, int) override { return FALSE; }
  BOOL bRechercheCle(const WCHAR*, const WCHAR*, const STValeurRQ*, int) override { return FALSE; }
  BOOL bHorsFichier(int* pn, const WCHAR*) override { return *pn = 0, TRUE; }
  BOOL bGetEtatEnregistrement(int*, const WCHAR*, int64_t) override { return FALSE; }
  BOOL nGetNbEnregistrements(int* pn, const WCHAR*, int) override { return *pn = 3, TRUE; }
  BOOL nGetNumeroEnregistrement(int64_t*, const WCHAR*) override { return FALSE; }
  BOOL bFiltreBornes(const WCHAR*, const WCHAR*, const STValeurRQ*, const STValeurRQ*, int) override { return FALSE; }
  void AnnuleFiltre(const WCHAR*, const WCHAR*) override {}
  BOOL bSauveIdPosition(int*, const WCHAR*, const WCHAR*) override { return FALSE; }
  BOOL bRestaureIdPosition(int, int) override { return FALSE; }
  void LiberePosition(int) override {}
  BOOL bRubriqueExiste(const WCHAR*, const WCHAR*) override { return FALSE; }
  IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR*, const WCHAR*) override { return nullptr; }
  IRQDescriptionFichier* pclGetDescriptionFichier(const WCHAR*) override { return &m_clDescription; }
  BOOL bGetInfoFichier(const WCHAR*, int, int, STValeurRQ*) override { return FALSE; }
  BOOL bGetLiaisons(WCHAR**, const WCHAR*, int, int, int) override { return FALSE; }
  void LibereTexte(WCHAR*) override {}
  int nChargeMemo(const WCHAR*, const WCHAR*, const void**, uint32_t*) override { return 0; }
  int nEnregistreMemo(const WCHAR*, const WCHAR*, const void*, uint32_t) override { return 0; }
  BOOL bExecuteRequete(void*, const WCHAR*, const WCHAR*, int, int, int, const STValeurRQ*) override {
    ++nExecutions;
    return FALSE;
  }
  BOOL bExecuteRequeteEtat(void*, const WCHAR*, const void*, uint32_t, const WCHAR*, int, int, int,
                           const STValeurRQ*) override {
    ++nExecutions;
    return FALSE;
  }

 private:
  STErreurRQ m_stErreur;
  CDescription m_clDescription;
};

// A run that fails with no error of the layer fails the opening: both query kinds, named or
// described by the report; the first kind also stops the print. The report's printer then raises
// the error that names the report.
TEST_F(QuerySource, ARunThatFailsWithoutAnErrorFailsTheOpening) {
  const struct {
    int type;
    const char* description;
    bool arrete;
  } cas[] = {{1, "", true}, {1, "SELECT 1", true}, {9, "", false}, {9, "SELECT 1", false}};
  for (const auto& k : cas) {
    SCOPED_TRACE(std::to_string(k.type) + " " + k.description);
    CContexteSansRaison clContexte;
    m_clEtat.nTypeSource = k.type;
    m_clEtat.sFichier = u"VentesAnnee";
    m_clEtat.sDescriptionRequete = k.description;
    m_clEtat.bArrete = false;
    m_clEtat.clErreur.Reinitialise();
    ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&m_clEtat, &clContexte, nullptr);
    pcl->Reinitialise(0, 0);
    EXPECT_FALSE(pcl->bOuvre(0, 0));
    EXPECT_EQ(clContexte.nExecutions, 1);
    EXPECT_EQ(pcl->nGetNbMaxEnregistrements(), 0) << "nothing was described";
    EXPECT_EQ(m_clEtat.bArrete, k.arrete);
    EXPECT_EQ(m_clEtat.clErreur.nGetNiveau(), 1u) << "the layer gave no error to copy";
    pcl->Release();
  }
}

}  // namespace
