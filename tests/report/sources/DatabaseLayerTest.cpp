// The stand-in host's database layer on SQLite, through its own interface: names that need
// quoting, values that are never SQL, NULL keys, holes in record numbers, links, memos and the
// proxy that makes contexts.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>

#include "platform/vm/lib/CVMPrincipal.h"
#include "report/model/report/CEtatExe.h"
#include "report/sources/framework/RQ.h"
#include "tests/report/sources/SourceFixture.h"
#include "tests/support/PrincipalInstalle.h"

namespace {

using kltest::clEntier;
using kltest::sTexte;
using kltest::clTexte;

class DatabaseLayer : public kltest::CBaseTest {
 protected:
  int64_t nNumero(const char16_t* pszFichier) {
    int64_t n = 0;
    pclContexte()->nGetNumeroEnregistrement(&n, pszFichier);
    return n;
  }
  std::u16string sLit(const char16_t* pszFichier, const char16_t* pszRubrique) {
    IRQDescriptionRubrique* pcl = pclContexte()->pclGetDescriptionRubrique(pszFichier, pszRubrique);
    if (pcl == nullptr) return u"<none>";
    STValeurRQ st;
    const BOOL b = pcl->bLit(&st, -1);
    pcl->Libere();
    if (!b) return u"<failed>";
    CAny cl;
    RQ_VersValeur(st, &cl);
    return sTexte(cl);
  }
};

TEST_F(DatabaseLayer, OddNamesAreQuotedAndValuesAreNeverSQL) {
  Execute(R"(CREATE TABLE "Odd ""Name"""("it's" TEXT, N INTEGER); CREATE INDEX i1 ON "Odd ""Name"""("it's");
             INSERT INTO "Odd ""Name""" VALUES ('x', 1), ('y''); DROP TABLE z; --', 2);
             CREATE TABLE z(a INTEGER);)");
  IRQContexte* pcl = pclContexte();
  CAny clValeur = clTexte(u"y'); DROP TABLE z; --");
  const STValeurRQ st = RQ_stVue(clValeur);
  ASSERT_TRUE(pcl->bRechercheCle(u"odd \"name\"", u"IT'S", &st, 128));
  EXPECT_EQ(sLit(u"Odd \"Name\"", u"N"), u"2");
  EXPECT_TRUE(pcl->bRubriqueExiste(u"z", u"a"));
  // a name that is no table is an error, not SQL
  EXPECT_FALSE(pcl->bLitPremier(u"z; DROP TABLE z", nullptr, 128));
  EXPECT_EQ(pcl->pclGetDerniereErreur()->nNiveau, 3u);
  EXPECT_FALSE(pcl->bLitPremier(u"z", u"a) OR (1", 128));
  EXPECT_EQ(pcl->pclGetDerniereErreur()->nNiveau, 3u);
  EXPECT_TRUE(pcl->bRubriqueExiste(u"z", u"a"));
}

TEST_F(DatabaseLayer, NullKeysComeFirstAndReadBothWays) {
  Execute(R"(CREATE TABLE T(K TEXT); CREATE INDEX T_K ON T(K);
             INSERT INTO T VALUES ('b'), (NULL), ('a'), (NULL), ('c');)");
  IRQContexte* pcl = pclContexte();
  std::vector<int64_t> aAvant, aArriere;
  for (BOOL b = pcl->bLitPremier(u"T", u"K", 128); b; b = pcl->bLitSuivant(u"T", u"K", 128)) aAvant.push_back(nNumero(u"T"));
  EXPECT_EQ(aAvant, (std::vector<int64_t>{2, 4, 3, 1, 5}));
  int nHors = 0;
  pcl->bHorsFichier(&nHors, nullptr);
  EXPECT_NE(nHors, 0);
  ASSERT_TRUE(pcl->bLitNumero(u"T", 5, 128));
  aArriere.push_back(5);
  while (pcl->bLitPrecedent(u"T", u"K", 128)) aArriere.push_back(nNumero(u"T"));
  EXPECT_EQ(aArriere, (std::vector<int64_t>{5, 1, 3, 4, 2}));
  // the NULL indicator of the current record
  ASSERT_TRUE(pcl->bLitNumero(u"T", 2, 128));
  IRQDescriptionRubrique* pclDescription = pcl->pclGetDescriptionRubrique(u"T", u"K");
  STValeurRQ st;
  ASSERT_TRUE(pclDescription->bGetPropriete(-1, IRQDescriptionRubrique::ePROPRIETE_NULL, &st));
  int32_t n = 0;
  std::memcpy(&n, st.abZone, 4);
  EXPECT_EQ(n, 1);
  pclDescription->Libere();
}

TEST_F(DatabaseLayer, AnItemDescriptionIsUsableWhileItsFileHasACurrentRecord) {
  Execute("CREATE TABLE T(K INTEGER); INSERT INTO T VALUES (1), (2);");
  IRQContexte* pcl = pclContexte();
  IRQDescriptionRubrique* pclDescription = pcl->pclGetDescriptionRubrique(u"T", u"K");
  ASSERT_NE(pclDescription, nullptr);
  STValeurRQ st;
  // before the first read, and once the reads left the records, there is nothing to read
  EXPECT_FALSE(pclDescription->bEstUtilisable());
  EXPECT_FALSE(pclDescription->bLit(&st, -1));
  ASSERT_TRUE(pcl->bLitPremier(u"t", nullptr, 128));
  EXPECT_TRUE(pclDescription->bEstUtilisable());
  EXPECT_TRUE(pclDescription->bLit(&st, -1));
  ASSERT_TRUE(pcl->bLitSuivant(u"T", nullptr, 128));
  EXPECT_FALSE(pcl->bLitSuivant(u"T", nullptr, 128));
  EXPECT_FALSE(pclDescription->bEstUtilisable());
  pclDescription->Libere();
}

// Descriptions made and freed in any order read their own items, and one freed after every other
// holder of its context let go still reads and then takes the context with it.
TEST_F(DatabaseLayer, DescriptionsFreedInAnyOrderReadTheirOwnItems) {
  Execute("CREATE TABLE T(A INTEGER, B TEXT); INSERT INTO T VALUES (4, 'quatre');");
  klvm::CRQContexteSQLite* pcl = klvm::CRQContexteSQLite::pclOuvre(m_sBase, nullptr);
  ASSERT_NE(pcl, nullptr);
  ASSERT_TRUE(pcl->bLitPremier(u"T", nullptr, 0));
  const auto sValeur = [](IRQDescriptionRubrique* pclDescription) {
    STValeurRQ st;
    if (!pclDescription->bLit(&st, -1)) return std::u16string(u"<failed>");
    CAny cl;
    RQ_VersValeur(st, &cl);
    return sTexte(cl);
  };
  IRQDescriptionRubrique* pclA = pcl->pclGetDescriptionRubrique(u"T", u"A");
  IRQDescriptionRubrique* pclB = pcl->pclGetDescriptionRubrique(u"T", u"B");
  ASSERT_NE(pclA, nullptr);
  ASSERT_NE(pclB, nullptr);
  pclA->Libere();
  IRQDescriptionRubrique* pclB2 = pcl->pclGetDescriptionRubrique(u"T", u"B");
  IRQDescriptionRubrique* pclA2 = pcl->pclGetDescriptionRubrique(u"T", u"A");
  ASSERT_NE(pclB2, nullptr);
  ASSERT_NE(pclA2, nullptr);
  EXPECT_EQ(sValeur(pclA2), u"4");
  EXPECT_EQ(sValeur(pclB2), u"quatre");
  EXPECT_EQ(sValeur(pclB), u"quatre");
  EXPECT_NE(pclA2->nGetType(), pclB2->nGetType()) << "each its own column's type";
  pclB2->Libere();
  pclA2->Libere();
  pcl->Release();
  EXPECT_EQ(sValeur(pclB), u"quatre") << "the description holds its context";
  pclB->Libere();
}

TEST_F(DatabaseLayer, TextBoundsAndOpenSides) {
  Execute(R"(CREATE TABLE T(K TEXT); CREATE INDEX T_K ON T(K);
             INSERT INTO T VALUES ('pomme'), ('abricot'), ('zeste'), ('kiwi'), ('ÿ'), ('Ā');)");
  IRQContexte* pcl = pclContexte();
  const auto aLit = [&] {
    std::vector<std::u16string> a;
    for (BOOL b = pcl->bLitPremier(u"T", u"K", 128); b; b = pcl->bLitSuivant(u"T", u"K", 128)) a.push_back(sLit(u"T", u"K"));
    return a;
  };
  CAny clDebut = clTexte(u"b"), clFin = clTexte(u"p");
  STValeurRQ stDebut = RQ_stVue(clDebut), stFin = RQ_stVue(clFin);
  ASSERT_TRUE(pcl->bFiltreBornes(u"T", u"K", &stDebut, &stFin, 0));
  EXPECT_EQ(aLit(), (std::vector<std::u16string>{u"kiwi"}));
  int nNombre = 0;
  ASSERT_TRUE(pcl->nGetNbEnregistrements(&nNombre, u"T", 1));
  EXPECT_EQ(nNombre, 1);
  // an open end: the one byte 0xFF bounds nothing, not even texts above U+00FF
  CAny clHaut;
  clHaut.SetType(TYPE_DSTRA);
  const char c = char(0xFF);
  clHaut.pclValeur()->nSetDonnees(&c, 1);
  stFin = RQ_stVue(clHaut);
  ASSERT_TRUE(pcl->bFiltreBornes(u"T", u"K", &stDebut, &stFin, 0));
  EXPECT_EQ(aLit(), (std::vector<std::u16string>{u"kiwi", u"pomme", u"zeste", u"ÿ", u"Ā"}));
  pcl->AnnuleFiltre(u"T", u"K");
  EXPECT_EQ(aLit().size(), 6u);
}

// A cursor's steps change key, order and filter between two reads: each step follows what it
// is asked now, not the statement of the step before.
TEST_F(DatabaseLayer, EachStepFollowsItsOwnKeyAndFilter) {
  Execute("CREATE TABLE T(K INTEGER); CREATE INDEX T_K ON T(K); INSERT INTO T VALUES (2), (3), (1), (4);");
  IRQContexte* pcl = pclContexte();
  ASSERT_TRUE(pcl->bLitPremier(u"T", u"K", 128));
  EXPECT_EQ(nNumero(u"T"), 3);
  ASSERT_TRUE(pcl->bLitSuivant(u"T", u"K", 128));
  EXPECT_EQ(nNumero(u"T"), 1);
  ASSERT_TRUE(pcl->bLitSuivant(u"T", nullptr, 128));  // on by record number
  EXPECT_EQ(nNumero(u"T"), 2);
  ASSERT_TRUE(pcl->bLitPrecedent(u"T", u"K", 128));  // back along the key from K = 3
  EXPECT_EQ(nNumero(u"T"), 1);
  ASSERT_TRUE(pcl->bLitSuivant(u"T", u"K", 128));
  EXPECT_EQ(nNumero(u"T"), 2);
  CAny clFin = clEntier(3);
  const STValeurRQ stFin = RQ_stVue(clFin);
  ASSERT_TRUE(pcl->bFiltreBornes(u"T", u"K", nullptr, &stFin, 0));
  EXPECT_FALSE(pcl->bLitSuivant(u"T", u"K", 128));  // the filter set between two steps holds
  pcl->AnnuleFiltre(u"T", u"K");
  ASSERT_TRUE(pcl->bLitNumero(u"T", 2, 128));
  ASSERT_TRUE(pcl->bLitSuivant(u"T", u"K", 128));  // and no longer once cancelled
  EXPECT_EQ(nNumero(u"T"), 4);
}

// A key with duplicates and NULLs, read along the key: each next or previous record is the one a
// search from the current record finds, whatever moved the cursor in between.
class DatabaseLayerBrowse : public DatabaseLayer {
 protected:
  void SetUp() override {
    DatabaseLayer::SetUp();
    // in key order: NULL (3, 8), 'a' (2, 5), 'b' (1, 4, 7), 'c' (6)
    Execute(R"(CREATE TABLE T(K TEXT, V INTEGER); CREATE INDEX T_K ON T(K);
               INSERT INTO T VALUES ('b', 1), ('a', 2), (NULL, 3), ('b', 4), ('a', 5), ('c', 6), ('b', 7), (NULL, 8);)");
  }
  // The records of the reads, one letter a step: P first, S next, R previous (along K), N next by
  // record number; a number read after each step (0 when the step found nothing).
  std::vector<int64_t> aSuite(const char* pszPas) {
    IRQContexte* pcl = pclContexte();
    std::vector<int64_t> a;
    for (const char* p = pszPas; *p != 0; ++p) {
      const BOOL b = *p == 'P'   ? pcl->bLitPremier(u"T", u"K", 128)
                     : *p == 'S' ? pcl->bLitSuivant(u"T", u"K", 128)
                     : *p == 'R' ? pcl->bLitPrecedent(u"T", u"K", 128)
                                 : pcl->bLitSuivant(u"T", nullptr, 128);
      a.push_back(b ? nNumero(u"T") : 0);
    }
    return a;
  }
};

TEST_F(DatabaseLayerBrowse, EachStepIsWhatASearchFromTheCurrentRecordFinds) {
  using V = std::vector<int64_t>;
  EXPECT_EQ(aSuite("PSSSSSSSS"), (V{3, 8, 2, 5, 1, 4, 7, 6, 0}));
  IRQContexte* pcl = pclContexte();
  ASSERT_TRUE(pcl->bLitNumero(u"T", 6, 128));
  EXPECT_EQ(aSuite("RRRRRRRR"), (V{7, 4, 1, 5, 2, 8, 3, 0}));
  // turning back, on by number, then along the key again from where that left
  EXPECT_EQ(aSuite("PSSSRRSNSS"), (V{3, 8, 2, 5, 2, 8, 2, 3, 8, 2}));
  // a search by key, a read by number and a saved position put the browse where they land
  CAny clB = clTexte(u"b");
  const STValeurRQ stB = RQ_stVue(clB);
  ASSERT_TRUE(pcl->bRechercheCle(u"T", u"K", &stB, 128));
  EXPECT_EQ(aSuite("SS"), (V{4, 7}));
  ASSERT_TRUE(pcl->bLitNumero(u"T", 5, 128));
  EXPECT_EQ(aSuite("SR"), (V{1, 5}));
  int nId = 0;
  ASSERT_TRUE(pcl->bSauveIdPosition(&nId, u"T", u"K"));
  EXPECT_EQ(aSuite("SSS"), (V{1, 4, 7}));
  ASSERT_TRUE(pcl->bRestaureIdPosition(nId, IRQContexte::eRESTAURE_ENTREE));
  EXPECT_EQ(aSuite("SS"), (V{1, 4}));
  pcl->LiberePosition(nId);
  // a filter set in the middle of a browse holds from the next step
  CAny clFin = clTexte(u"b");
  const STValeurRQ stFin = RQ_stVue(clFin);
  ASSERT_TRUE(pcl->bFiltreBornes(u"T", u"K", nullptr, &stFin, 0));
  EXPECT_EQ(aSuite("SP"), (V{7, 2}));
  pcl->AnnuleFiltre(u"T", u"K");
  EXPECT_EQ(aSuite("SSSSS"), (V{5, 1, 4, 7, 6}));
}

TEST_F(DatabaseLayerBrowse, ABrowseSeesWhatChangedUnderIt) {
  using V = std::vector<int64_t>;
  IRQContexte* pcl = pclContexte();
  EXPECT_EQ(aSuite("PSS"), (V{3, 8, 2}));
  // the read ends; another connection adds an 'a' and takes a 'b' away
  pcl->FermeContexteAppel();
  Execute("INSERT INTO T VALUES ('a', 9); DELETE FROM T WHERE rowid = 1;");
  EXPECT_EQ(aSuite("SSSS"), (V{5, 9, 4, 7}));
  // the current record's key written by this context: the next record follows its new key
  // (a binary value, which sorts after every text)
  EXPECT_EQ(aSuite("PSS"), (V{3, 8, 2}));
  ASSERT_TRUE(pcl->nEnregistreMemo(u"T", u"K", "a", 1));
  EXPECT_EQ(aSuite("SR"), (V{0, 0}));
  ASSERT_TRUE(pcl->bLitNumero(u"T", 2, 128));
  EXPECT_EQ(aSuite("RR"), (V{6, 7}));
}

// A description of a query's item, kept while the query ends and runs again, reads the new rows.
TEST_F(DatabaseLayer, AQueryRunAgainIsReadAnewThroughAKeptDescription) {
  Execute("CREATE TABLE Z(A INTEGER);");
  IRQContexte* pcl = pclContexte();
  const auto Lance = [&](const std::string& sSQL) {
    return pcl->bExecuteRequeteEtat(nullptr, u"Q", sSQL.data(), uint32_t(sSQL.size()), nullptr, 0, 1, 0, nullptr);
  };
  ASSERT_TRUE(Lance("SELECT 'first' AS A"));
  ASSERT_TRUE(pcl->bLitPremier(u"Q", nullptr, 0));
  IRQDescriptionRubrique* pclDescription = pcl->pclGetDescriptionRubrique(u"Q", u"A");
  ASSERT_NE(pclDescription, nullptr);
  const auto sLitDescription = [&] {
    STValeurRQ st;
    if (!pclDescription->bLit(&st, -1)) return std::u16string(u"<failed>");
    CAny cl;
    RQ_VersValeur(st, &cl);
    return sTexte(cl);
  };
  EXPECT_EQ(sLitDescription(), u"first");
  pcl->TermineRequete(u"Q");
  EXPECT_EQ(sLitDescription(), u"<failed>");
  ASSERT_TRUE(Lance("SELECT 'second' AS A UNION ALL SELECT 'third'"));
  ASSERT_TRUE(pcl->bLitPremier(u"Q", nullptr, 0));
  ASSERT_TRUE(pcl->bLitSuivant(u"Q", nullptr, 0));
  EXPECT_EQ(sLitDescription(), u"third");
  pclDescription->Libere();
}

// Names given from the same texts record after record, those texts rewritten in place between
// reads, and a query of the same name run again with other columns: each answer is the item's
// the texts name now.
TEST_F(DatabaseLayer, ItemsNamedFromTextsRewrittenInPlaceAreFoundByWhatTheTextsSay) {
  Execute("CREATE TABLE T(A TEXT, B TEXT); INSERT INTO T VALUES ('a1', 'b1');");
  IRQContexte* pcl = pclContexte();
  ASSERT_TRUE(pcl->bLitPremier(u"T", nullptr, 0));
  char16_t szFichier[] = u"T";
  char16_t szRubrique[] = u"A";
  EXPECT_EQ(sLit(szFichier, szRubrique), u"a1");
  szRubrique[0] = u'B';
  EXPECT_EQ(sLit(szFichier, szRubrique), u"b1");
  szRubrique[0] = u'Z';
  EXPECT_FALSE(pcl->bRubriqueExiste(szFichier, szRubrique));
  EXPECT_EQ(sLit(szFichier, szRubrique), u"<none>");
  EXPECT_EQ(pcl->pclGetDerniereErreur()->nNiveau, 3u);
  szFichier[0] = u'Q';
  szRubrique[0] = u'A';
  EXPECT_FALSE(pcl->bRubriqueExiste(szFichier, szRubrique)) << "no query Q yet";
  const auto Lance = [&](const std::string& sSQL) {
    return pcl->bExecuteRequeteEtat(nullptr, u"Q", sSQL.data(), uint32_t(sSQL.size()), nullptr, 0, 1, 0, nullptr);
  };
  ASSERT_TRUE(Lance("SELECT 'qa' AS A, 'qb' AS B"));
  ASSERT_TRUE(pcl->bLitPremier(u"Q", nullptr, 0));
  EXPECT_EQ(sLit(szFichier, szRubrique), u"qa");
  pcl->TermineRequete(u"Q");
  ASSERT_TRUE(Lance("SELECT 'qb2' AS B, 'qa2' AS A"));
  ASSERT_TRUE(pcl->bLitPremier(u"Q", nullptr, 0));
  EXPECT_EQ(sLit(szFichier, szRubrique), u"qa2") << "the item's column in the new run";
  pcl->TermineRequete(u"Q");
  ASSERT_TRUE(Lance("SELECT 'only' AS B"));
  EXPECT_FALSE(pcl->bRubriqueExiste(szFichier, szRubrique)) << "the new run has no such column";
}

// One stored value read as items of different types, in turn and again: each read is its type's.
TEST_F(DatabaseLayer, OneValueReadAsItemsOfDifferentTypes) {
  Execute(R"(CREATE TABLE T(M CURRENCY, E INTEGER, R REAL, X TEXT);
             INSERT INTO T VALUES (2.5, 2.5, 2.5, 2.5), (0.1, 0.1, 0.1, 0.1), (-7, -7, -7, -7);)");
  IRQContexte* pcl = pclContexte();
  struct Cas {
    int64_t nNumero;
    const char16_t *pszM, *pszE, *pszR, *pszX;
  } const tab[] = {
      {1, u"2.5", u"2", u"2.5", u"2.5"},
      {2, u"0.1", u"0", u"0.1", u"0.1"},
      {3, u"-7", u"-7", u"-7", u"-7"},
  };
  for (int nFois = 0; nFois < 2; ++nFois) {
    for (const Cas& c : tab) {
      ASSERT_TRUE(pcl->bLitNumero(u"T", c.nNumero, 128));
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sLit(u"T", u"M"), c.pszM) << c.nNumero;
        EXPECT_EQ(sLit(u"T", u"E"), c.pszE) << c.nNumero;
        EXPECT_EQ(sLit(u"T", u"R"), c.pszR) << c.nNumero;
        EXPECT_EQ(sLit(u"T", u"X"), c.pszX) << c.nNumero;
      }
    }
  }
}

TEST_F(DatabaseLayer, HolesInRecordNumbersAreNotTheEnd) {
  Execute("CREATE TABLE T(A INTEGER); INSERT INTO T VALUES (1), (2), (3); DELETE FROM T WHERE rowid = 2;");
  IRQContexte* pcl = pclContexte();
  int nEtat = -1, nHors = -1;
  ASSERT_TRUE(pcl->bGetEtatEnregistrement(&nEtat, u"T", 2));
  EXPECT_EQ(nEtat, 0);
  EXPECT_FALSE(pcl->bLitNumero(u"T", 2, 128));
  pcl->bHorsFichier(&nHors, u"T");
  EXPECT_EQ(nHors, 0);
  EXPECT_FALSE(pcl->bLitNumero(u"T", 4, 128));
  pcl->bHorsFichier(&nHors, u"T");
  EXPECT_EQ(nHors, 1);
  EXPECT_EQ(pcl->pclGetDerniereErreur()->nNiveau, 1u);
  EXPECT_EQ(nNumero(u"T"), -1);
}

TEST_F(DatabaseLayer, LinksComeFromForeignKeysBothWays) {
  Execute(R"(CREATE TABLE P(Id INTEGER); CREATE TABLE E(Ref INTEGER REFERENCES P(Id), Autre INTEGER);)");
  IRQContexte* pcl = pclContexte();
  WCHAR* psz = nullptr;
  ASSERT_TRUE(pcl->bGetLiaisons(&psz, u"P", 0, 0, 0x100));
  EXPECT_EQ(std::u16string(psz), u"E\tRef\t\tP\tId\n");
  pcl->LibereTexte(psz);
  ASSERT_TRUE(pcl->bGetLiaisons(&psz, u"E", 0, 0, 0x100));
  EXPECT_EQ(std::u16string(psz), u"E\tRef\t\tP\tId\n");
  pcl->LibereTexte(psz);
}

TEST_F(DatabaseLayer, MemosLoadAndStoreTheCurrentRecordsValue) {
  Execute("CREATE TABLE T(Id INTEGER, Doc BLOB); INSERT INTO T VALUES (1, x'414243'), (2, NULL);");
  IRQContexte* pcl = pclContexte();
  ASSERT_TRUE(pcl->bLitNumero(u"T", 2, 128));
  ASSERT_TRUE(pcl->nEnregistreMemo(u"T", u"Doc", "xyz!", 4));
  ASSERT_TRUE(pcl->bLitNumero(u"T", 1, 128));
  const void* p = nullptr;
  uint32_t n = 0;
  ASSERT_TRUE(pcl->nChargeMemo(u"T", u"Doc", &p, &n));
  EXPECT_EQ(std::string(static_cast<const char*>(p), n), "ABC");
  ASSERT_TRUE(pcl->bLitNumero(u"T", 2, 128));
  ASSERT_TRUE(pcl->nChargeMemo(u"T", u"Doc", &p, &n));
  EXPECT_EQ(std::string(static_cast<const char*>(p), n), "xyz!");
  EXPECT_FALSE(pcl->nChargeMemo(u"T", u"Absent", &p, &n));
}

TEST_F(DatabaseLayer, TheProxyOpensTheFileTheHostNames) {
  Execute("CREATE TABLE T(A INTEGER);");
  klvm::CVMPrincipal clPrincipal;
  std::string sBase;
  klvm::EnregistreRQManager(clPrincipal, &sBase);
  EXPECT_EQ(clPrincipal.pclGetProxyModule(76, 7, 15, 1, u"RQManager", 9, nullptr), nullptr);  // no database
  sBase = m_sBase;
  auto* pcl = static_cast<IRQContexte*>(clPrincipal.pclGetProxyModule(76, 7, 15, 1, u"RQManager", 9, nullptr));
  ASSERT_NE(pcl, nullptr);
  EXPECT_TRUE(pcl->bRubriqueExiste(u"T", u"A"));
  pcl->Release();
  EXPECT_EQ(clPrincipal.pclGetProxyModule(76, 7, 16, 1, u"RQManager", 9, nullptr), nullptr);  // too recent
  // a file that cannot be opened gives a context whose requests fail with the reason
  sBase = (m_sDossier / "absente.db").string();
  pcl = static_cast<IRQContexte*>(clPrincipal.pclGetProxyModule(76, 7, 15, 1, u"RQManager", 9, nullptr));
  ASSERT_NE(pcl, nullptr);
  EXPECT_FALSE(pcl->bLitPremier(u"T", nullptr, 0));
  ASSERT_EQ(pcl->pclGetDerniereErreur()->nNiveau, 3u);
  EXPECT_EQ(pcl->pclGetDerniereErreur()->nCode, uint32_t(SQLITE_CANTOPEN));
  const std::u16string sMessage = pcl->pclGetDerniereErreur()->pszMessage;
  EXPECT_NE(sMessage.find(u"unable to open database file"), std::u16string::npos);
  EXPECT_NE(sMessage.find(u"absente.db"), std::u16string::npos);
  pcl->Release();
  EXPECT_FALSE(std::filesystem::exists(sBase)) << "opening must not create a database";
}

// A report with a context of its own, printed as a part of another report, reads the database
// that report reads, with records of its own; without a context to bind to, it reads the host's.
TEST_F(DatabaseLayer, AReportsOwnContextIsBoundToTheOneItIsGiven) {
  Execute("CREATE TABLE T(A INTEGER); INSERT INTO T VALUES (4), (5);");
  const std::string sHote = (m_sDossier / "hote.db").string();
  sqlite3* pBase = nullptr;
  ASSERT_EQ(sqlite3_open(sHote.c_str(), &pBase), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(pBase, "CREATE TABLE U(B INTEGER);", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(pBase);
  klvm::CVMPrincipal clPrincipal;
  klvm::EnregistreRQManager(clPrincipal, &sHote);
  kltest::CPrincipalInstalle clInstalle{&clPrincipal};
  CXError clErreur(&gstModuleDef);
  auto* pclEtat = new CEtatExe;
  pclEtat->nTypeSource = eSOURCE_FICHIER;
  IRQContexte* pclDonne = pclContexte();
  ASSERT_TRUE(pclDonne->bLitPremier(u"T", nullptr, 0));
  ASSERT_TRUE(pclEtat->pclCreeContexteRQ(TRUE, pclDonne, &clErreur));
  IRQContexte* pclPropre = pclEtat->pclGetContexteRQ();
  ASSERT_NE(pclPropre, nullptr);
  EXPECT_NE(pclPropre, pclDonne);
  EXPECT_TRUE(pclPropre->bRubriqueExiste(u"T", u"A")) << "the database of the context given";
  EXPECT_FALSE(pclPropre->bRubriqueExiste(u"U", u"B"));
  ASSERT_TRUE(pclDonne->bLitSuivant(u"T", nullptr, 0));
  int64_t nDonne = 0, nPropre = 0;
  pclDonne->nGetNumeroEnregistrement(&nDonne, u"T");
  ASSERT_TRUE(pclPropre->bLitPremier(u"T", nullptr, 0));
  pclPropre->nGetNumeroEnregistrement(&nPropre, u"T");
  EXPECT_EQ(nDonne, 2);
  EXPECT_EQ(nPropre, 1) << "records of its own";
  ASSERT_TRUE(pclEtat->pclCreeContexteRQ(TRUE, nullptr, &clErreur));
  EXPECT_TRUE(pclEtat->pclGetContexteRQ()->bRubriqueExiste(u"U", u"B")) << "nothing to bind to: the host's database";
  // not asked: the report takes the context given, one reference more
  const uint32_t nAvant = pclDonne->AddRef() - 1;
  pclDonne->Release();
  ASSERT_TRUE(pclEtat->pclCreeContexteRQ(FALSE, pclDonne, &clErreur));
  EXPECT_EQ(pclEtat->pclGetContexteRQ(), pclDonne);
  pclEtat->SetContexteRQ(nullptr);
  EXPECT_EQ(pclDonne->AddRef() - 1, nAvant) << "the report gave its reference back";
  pclDonne->Release();
  pclEtat->Release();
}

TEST_F(DatabaseLayer, OnlyAFreshContextOfThisLayerCanBeBound) {
  Execute("CREATE TABLE T(A INTEGER); INSERT INTO T VALUES (4);");
  klvm::CRQContexteSQLite* pclLu = klvm::CRQContexteSQLite::pclOuvre(m_sBase, nullptr);
  ASSERT_NE(pclLu, nullptr);
  ASSERT_TRUE(pclLu->bLitPremier(u"T", nullptr, 0));
  const std::string sAutre = (m_sDossier / "autre.db").string();
  klvm::CRQContexteSQLite* pclAutre = klvm::CRQContexteSQLite::pclContexte(sAutre, 0);
  ASSERT_TRUE(pclAutre->bLieContexte(pclAutre)) << "itself";
  EXPECT_FALSE(pclAutre->bLieContexte(nullptr)) << "no context of this layer";
  EXPECT_EQ(pclAutre->pclGetDerniereErreur()->nNiveau, 3u);
  EXPECT_FALSE(pclLu->bLieContexte(pclAutre)) << "it has read from its own database";
  EXPECT_EQ(pclLu->pclGetDerniereErreur()->nNiveau, 3u);
  EXPECT_TRUE(pclLu->bRubriqueExiste(u"T", u"A")) << "a refused binding leaves the context on its database";
  ASSERT_TRUE(pclAutre->bLieContexte(pclLu));
  EXPECT_TRUE(pclAutre->bRubriqueExiste(u"T", u"A")) << "a fresh context moves to the other's database";
  pclAutre->Release();
  pclLu->Release();
}

}  // namespace
