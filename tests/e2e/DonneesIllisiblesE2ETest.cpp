// A report that cannot read its definition or its data, printed through the loaded library and the
// stand-in host to a destination that already holds a good ledger: the report function fails with
// an error id and a message that names the report or the file and the reason the database layer
// gave, nothing is written under the destination's name and the earlier file stays as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "foundation/errors/CXError.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/LitFichier.h"
#include "tests/support/SQLiteEssai.h"

namespace {

namespace fs = std::filesystem;

// The ids tell how far a print got: ERR_DEFINITION when the report's definition is refused,
// ERR_SOURCE when the data file or its table cannot be opened, ERR_LECTURE when the file opens but
// a record, key or item cannot be read.
constexpr uint32_t ERR_DEFINITION = 210004;
constexpr uint32_t ERR_SOURCE = 210101;
constexpr uint32_t ERR_LECTURE = 210032;
constexpr uint32_t ERR_TABLE_CROISEE = 210067;
constexpr uint32_t ERR_DESTINATION = 90004;
// Differs from the 40 records of the suite's good ledger, so a new print cannot equal the earlier
// PDF, and fills enough small pages for the corruption test.
constexpr int NB_VENTES = 600;

void Ecrit(const fs::path& che, const std::string& s) {
  // The old content is dropped, so writing an empty string leaves a file of 0 bytes. Binary mode
  // keeps PDF and database bytes as they are.
  std::ofstream f(che, std::ios::binary | std::ios::trunc);
  f << s;
}

// For failure messages only: each unit from 0x80 up becomes a question mark, so the result must
// not be compared with anything.
std::string Utf8(const std::u16string& s) {
  std::string r;
  for (char16_t c : s) r += c < 0x80 ? char(c) : '?';
  return r;
}

// Widens byte by byte without decoding, which is right for ASCII text only.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

using kltest::bExecuteSQL;

// The pages of the file whose b-tree page type is a table leaf (13), in file order.
std::vector<size_t> PagesFeuilles(const std::string& sOctets, size_t nPage) {
  std::vector<size_t> tab;
  // Page n starts at byte (n - 1) * nPage: with pages of 1024 bytes, page 3 starts at 2048. A cut
  // last page is not counted.
  for (size_t n = 1; n * nPage <= sOctets.size(); ++n) {
    // Page 1 begins with the database header, so its first byte is not a page type.
    if (n == 1) continue;  // the schema's page
    if (sOctets[(n - 1) * nPage] == 13) tab.push_back(n);
  }
  return tab;
}

// What one print left behind.
struct STIssue {
  // Tells that the call reached the function, not that the report succeeded: a failed print has
  // true here, an empty answer and an error level.
  bool bAppele = false;
  bool bReponseVide = false;
  uint32_t nNiveau = 0, nErreur = 0;
  std::u16string sMessage;
};

class DonneesIllisiblesE2E : public ::testing::Test {
 public:  // the cases' lambdas alter the fixture's files
  // Prints the good ledger once for the whole suite. Nothing is asserted here: on a failure
  // s_sBonPdf stays empty and each test's SetUp reports it. The process id in the folder's name
  // keeps runs at the same time apart, and a folder left under a reused id is cleared first.
  static void SetUpTestSuite() {
    s_cheSuite = fs::temp_directory_path() / ("klprint-illisible-" + std::to_string(::getpid()));
    fs::remove_all(s_cheSuite);
    fs::create_directories(s_cheSuite);
    const std::string sBase = (s_cheSuite / "sales.db").string();
    const std::string sPdf = (s_cheSuite / "good.pdf").string();
    std::string sErreur;
    if (!VENTES_bEcritBase(sBase, 40, &sErreur) || !kldemo::bEcritDefinitionGrandLivre(s_cheSuite.string(), &sErreur))
      return;
    kldemo::CSession clSession;
    if (clSession.bPrete() && kldemo::bImprimeGrandLivre(clSession, s_cheSuite.string(), sBase, sPdf, &sErreur))
      s_sBonPdf = kltest::sLitFichier(sPdf);
  }
  static void TearDownTestSuite() { fs::remove_all(s_cheSuite); }

  void SetUp() override {
    // The end marker is sought, so an empty string fails here.
    ASSERT_NE(s_sBonPdf.find("%%EOF"), std::string::npos) << "the good ledger could not be printed";
    m_cheDossier = s_cheSuite / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(m_cheDossier);
    fs::create_directories(m_cheDossier / "store");
    m_sBase = (m_cheDossier / "sales.db").string();
    m_sPdf = (m_cheDossier / "ledger.pdf").string();
  }
  void TearDown() override { fs::remove_all(m_cheDossier); }

  // A fresh case: the store holds the ledger's definition, the data file its records, the
  // destination the good ledger.
  void Prepare(const def::Etat& stEtat = def::EtatGrandLivre()) {
    // Called again for each case of a loop, so what the last case damaged must go first.
    for (const auto& e : fs::directory_iterator(m_cheDossier / "store")) fs::remove_all(e.path());
    // remove_all and not remove, because a case may have put a folder in the data file's place; a
    // missing file is no error.
    fs::remove_all(m_sBase);
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, NB_VENTES, &sErreur)) << sErreur;
    ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(sStore(), &sErreur, stEtat)) << sErreur;
    Ecrit(m_sPdf, s_sBonPdf);
  }
  std::string sStore() const { return (m_cheDossier / "store").string(); }
  std::string sDefinition() const { return kldemo::sFichierGrandLivre(sStore()); }

  // Prints the report by number to the destination (the fixture's unless another is given);
  // fnAvant changes the host's settings first.
  STIssue Imprime(const char16_t* pszEtat = def::GRANDLIVRE_NOM,
                  const std::function<void(kldemo::CSession&)>& fnAvant = nullptr, const std::string& sPdf = "") {
    // Each print has its own session, so no error or setting passes from one case to the next. The
    // method returns a value, which rules out ASSERT macros, hence the EXPECT followed by a
    // return.
    STIssue st;
    kldemo::CSession clSession;
    EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    if (!clSession.bPrete()) return st;
    clSession.clHote().SetBaseDonnees(m_sBase);
    clSession.clAppels().clMagasin().SetDossier(sStore());
    // Runs after the default settings, so it can override them, and before the report component is
    // opened.
    if (fnAvant) fnAvant(clSession);
    EXPECT_TRUE(clSession.bOuvreComposante(kldemo::MODULE_ETAT));
    const klvm::STResultatAppel rDest = clSession.clAppels().Appelle(
        kldemo::MODULE_IMPRESSION, kldemo::FONCTION_DESTINATION, 2, {kldemo::DESTINATION_PDF, U16(sPdf.empty() ? m_sPdf : sPdf)});
    EXPECT_TRUE(rDest.bAppele && !rDest.bNonDisponible());
    const klvm::STResultatAppel r = clSession.clAppels().Appelle(kldemo::MODULE_ETAT, kldemo::FONCTION_IMPRIME_ETAT,
                                                                 0, {std::u16string(pszEtat)});
    st.bAppele = r.bAppele && !r.bNonDisponible();
    // Empty means either no result at all or a first result that holds no value.
    st.bReponseVide = r.tabResultats.empty() || std::holds_alternative<std::monostate>(r.tabResultats[0].xValeur);
    // The error belongs to the session's component, so its level, id and text are copied into st
    // before the session ends with this method.
    const CXError* pcl = clSession.clAppels().pclGetComposante(kldemo::MODULE_ETAT)->pclGetErreur();
    st.nNiveau = pcl->nGetNiveau();
    st.nErreur = pcl->nGetIdErreur();
    if (pcl->pszGetMessage() != nullptr) st.sMessage = pcl->pszGetMessage();
    return st;
  }

  // The failure: the id, a message holding each text, the earlier file byte for byte and no
  // other file beside it.
  void VerifieEchec(const STIssue& st, uint32_t nErreur, const std::vector<std::string>& tabTextes) {
    // Only EXPECT checks, so one run shows everything that is wrong with a case.
    EXPECT_TRUE(st.bAppele);
    EXPECT_TRUE(st.bReponseVide);
    EXPECT_EQ(st.nNiveau, uint32_t(ERR_NIVEAU_ERREUR)) << Utf8(st.sMessage);
    EXPECT_EQ(st.nErreur, nErreur) << Utf8(st.sMessage);
    for (const std::string& s : tabTextes)
      EXPECT_NE(st.sMessage.find(U16(s)), std::u16string::npos) << "\"" << s << "\" in: " << Utf8(st.sMessage);
    // Compared inside EXPECT_TRUE so that a difference does not print two whole PDFs.
    EXPECT_TRUE(kltest::sLitFichier(m_sPdf) == s_sBonPdf) << "the earlier PDF is untouched";
    for (const auto& e : fs::directory_iterator(m_cheDossier)) {
      const std::string s = e.path().filename().string();
      // The prefix lets through the files SQLite may keep beside the database, such as a journal.
      // A temporary file of the print, whose name starts with a dot, would fail here.
      EXPECT_TRUE(s == "store" || s == "sales.db" || s == "ledger.pdf" || s.rfind("sales.db", 0) == 0) << s;
    }
  }

  static inline fs::path s_cheSuite;
  // The bytes of the good ledger, set once for the suite: Prepare copies them to the destination
  // and VerifieEchec compares against them.
  static inline std::string s_sBonPdf;
  fs::path m_cheDossier;
  std::string m_sBase, m_sPdf;
};

TEST_F(DonneesIllisiblesE2E, ADefinitionThatCannotBeLoadedFailsTheCall) {
  struct STCas {
    const char* pszCas;
    std::function<void(DonneesIllisiblesE2E&)> fnAbime;
  };
  // Builds the step that overwrites the stored ledger with one of another type. nType is captured
  // by value because the returned lambda outlives this call.
  const auto fnType = [](uint32_t nType) {
    return [nType](DonneesIllisiblesE2E& cl) {
      def::Etat e = def::EtatGrandLivre();
      e.type = nType;
      std::string sErreur;
      ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(cl.sStore(), &sErreur, e)) << sErreur;
    };
  };
  // Each step spoils the definition alone; the data file stays good, so the error can only come
  // from loading the definition.
  const STCas aCas[] = {
      {"an empty definition", [](DonneesIllisiblesE2E& cl) { Ecrit(cl.sDefinition(), ""); }},
      {"report type 0", fnType(0)},
      {"report type 8", fnType(8)},
      {"report type 12", fnType(12)},
      {"report type 99", fnType(99)},
      {"report type 6657", fnType(6657)},
      {"report type 2^32-1", fnType(0xFFFFFFFFu)},
      {"source kind 99",
       [](DonneesIllisiblesE2E& cl) {
         def::Etat e = def::EtatGrandLivre();
         e.source = 99;
         std::string sErreur;
         ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(cl.sStore(), &sErreur, e)) << sErreur;
       }},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // An ASSERT inside the lambda leaves just the lambda. Without this wrapper the case would go
    // on and print from files that were not altered.
    ASSERT_NO_FATAL_FAILURE(c.fnAbime(*this));
    VerifieEchec(Imprime(), ERR_DEFINITION, {"SalesLedger"});
  }
}

TEST_F(DonneesIllisiblesE2E, ADataFileThatCannotBeReadFailsTheCallWithTheDatabasesReason) {
  struct STCas {
    const char* pszCas;
    std::function<void(DonneesIllisiblesE2E&)> fnAbime;
    std::vector<std::string> tabTextes;
  };
  // A missing file and a folder both fail on opening. SQLite takes a file of 0 bytes for a valid
  // empty database, so that case fails later, on the unknown table.
  const STCas aCas[] = {
      {"missing", [](DonneesIllisiblesE2E& cl) { fs::remove(cl.m_sBase); }, {"sales.db", "unable to open database file"}},
      {"a folder",
       [](DonneesIllisiblesE2E& cl) {
         fs::remove(cl.m_sBase);
         fs::create_directory(cl.m_sBase);
       },
       {"sales.db", "unable to open database file"}},
      {"0 bytes", [](DonneesIllisiblesE2E& cl) { Ecrit(cl.m_sBase, ""); }, {"sales.db", "Unknown data file: SALES"}},
      {"random bytes",
       [](DonneesIllisiblesE2E& cl) {
         std::string s(8192, '\0');
         // A fixed seed gives the same bytes on every run. The product wraps at 32 bits and its
         // top byte is kept: the first step gives 3554416254, whose top byte is 0xD3, whereas a
         // SQLite file starts with the letter S.
         uint32_t n = 12345;
         for (char& c : s) c = char((n = n * 1103515245u + 12345u) >> 24);
         Ecrit(cl.m_sBase, s);
       },
       {"sales.db", "file is not a database"}},
      {"truncated",
       [](DonneesIllisiblesE2E& cl) { fs::resize_file(cl.m_sBase, fs::file_size(cl.m_sBase) / 2); },
       {"sales.db", "malformed"}},
      {"a corrupt header",
       [](DonneesIllisiblesE2E& cl) {
         std::string s = kltest::sLitFichier(cl.m_sBase);
         // These 16 bytes are the signature SQLite looks for; the rest of the file stays intact.
         for (size_t i = 0; i < 16; ++i) s[i] = 'x';
         Ecrit(cl.m_sBase, s);
       },
       {"sales.db", "file is not a database"}},
      {"the table missing",
       [](DonneesIllisiblesE2E& cl) { ASSERT_TRUE(bExecuteSQL(cl.m_sBase, "ALTER TABLE SALES RENAME TO OTHER")); },
       {"sales.db", "SALES"}},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(c.fnAbime(*this));
    VerifieEchec(Imprime(), ERR_SOURCE, c.tabTextes);
  }
}

TEST_F(DonneesIllisiblesE2E, ALockedDataFileIsWaitedForThenRefusedWithTheDatabasesReason) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  sqlite3* pEcrivain = nullptr;
  ASSERT_EQ(sqlite3_open_v2(m_sBase.c_str(), &pEcrivain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The exclusive lock keeps the host's connection from reading. The update gives each value back
  // to itself, so the records stay as Prepare wrote them.
  ASSERT_EQ(sqlite3_exec(pEcrivain, "BEGIN EXCLUSIVE; UPDATE SALES SET Qty = Qty WHERE rowid = 1;", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  // the writer keeps its lock longer than the host waits
  VerifieEchec(Imprime(def::GRANDLIVRE_NOM, [](kldemo::CSession& cl) { cl.clHote().SetAttenteBaseMs(50); }), ERR_SOURCE,
               {"sales.db", "database is locked"});
  // a writer that lets go within the wait: the report prints
  std::thread clLache([pEcrivain] {
    // The lock goes after 300 ms while the host waits up to two minutes, which leaves room for a
    // slow machine. The main thread does not touch this connection until the join.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(pEcrivain, "COMMIT", nullptr, nullptr, nullptr);
  });
  const STIssue st = Imprime(def::GRANDLIVRE_NOM, [](kldemo::CSession& cl) { cl.clHote().SetAttenteBaseMs(120000); });
  // Joined before the connection is closed, as the thread still commits on it.
  clLache.join();
  sqlite3_close(pEcrivain);
  EXPECT_EQ(st.nNiveau, uint32_t(ERR_NIVEAU_AUCUNE)) << Utf8(st.sMessage);
  // Holds because the new ledger has 600 records and the earlier one 40.
  EXPECT_NE(kltest::sLitFichier(m_sPdf), s_sBonPdf) << "the new ledger replaced the earlier one";
  klgrandlivre::VerifieGrandLivre(m_sPdf, m_sBase);
}

TEST_F(DonneesIllisiblesE2E, CorruptionMetInTheMiddleOfTheRecordsIsAnErrorAndNoShortReport) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  // small pages, so that the records lie on many of them; one in the middle made unreadable
  ASSERT_TRUE(bExecuteSQL(m_sBase, "PRAGMA page_size = 1024; VACUUM;"));
  std::string s = kltest::sLitFichier(m_sBase);
  const std::vector<size_t> tabFeuilles = PagesFeuilles(s, 1024);
  // With more than ten leaves, the middle one has records both before and after it.
  ASSERT_GT(tabFeuilles.size(), 10u);
  const size_t nPage = tabFeuilles[tabFeuilles.size() / 2];
  // Wipes one page whole: page 7 covers bytes 6144 to 7167. Page 1 with the schema is untouched,
  // so the file still opens and the damage is met on reading, hence ERR_LECTURE and not
  // ERR_SOURCE.
  for (size_t i = 0; i < 1024; ++i) s[(nPage - 1) * 1024 + i] = char(0xA5);
  Ecrit(m_sBase, s);
  VerifieEchec(Imprime(), ERR_LECTURE, {"SalesLedger", "sales.db", "malformed"});
}

TEST_F(DonneesIllisiblesE2E, AKeyOrAnItemTheDataFileLacksIsAnError) {
  struct STCas {
    const char* pszCas;
    std::function<void(DonneesIllisiblesE2E&)> fnAbime;
    uint32_t nErreur;
    std::vector<std::string> tabTextes;
  };
  // Wraps a change to the definition into a step that stores the changed ledger over the good one.
  // fn is copied into the returned lambda, which outlives this call.
  const auto fnEtat = [](std::function<void(def::Etat&)> fn) {
    return [fn](DonneesIllisiblesE2E& cl) {
      def::Etat e = def::EtatGrandLivre();
      fn(e);
      std::string sErreur;
      ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(cl.sStore(), &sErreur, e)) << sErreur;
    };
  };
  // The missing item comes about from both sides: a column taken out of the table, or a definition
  // that asks for one that was never there. The index on Region is dropped first, since SQLite
  // refuses to drop a column that an index uses.
  const STCas aCas[] = {
      {"the browse key's column missing",
       [](DonneesIllisiblesE2E& cl) { ASSERT_TRUE(bExecuteSQL(cl.m_sBase, "DROP INDEX SALES_Region; ALTER TABLE SALES DROP COLUMN Region")); },
       ERR_LECTURE, {"SalesLedger", "Region", "sales.db"}},
      {"a browse key the file lacks", fnEtat([](def::Etat& e) { e.rubriqueParcours = u"Territory"; }), ERR_LECTURE,
       {"SalesLedger", "Territory", "sales.db"}},
      {"an item's column missing",
       [](DonneesIllisiblesE2E& cl) { ASSERT_TRUE(bExecuteSQL(cl.m_sBase, "ALTER TABLE SALES DROP COLUMN Customer")); },
       ERR_LECTURE, {"SalesLedger", "Customer", "sales.db"}},
      {"a field bound to an item the file lacks",
       fnEtat([](def::Etat& e) {
         // The field keeps its name and only its binding changes, so "Discount" in the message has
         // to come from the binding.
         for (def::Bloc& b : e.blocs)
           for (def::Champ& c : b.champs)
             if (c.element.nom == u"Product") c.element.liaison = u"SALES.Discount";
       }),
       ERR_LECTURE, {"SalesLedger", "Discount", "sales.db"}},
      {"a sum over an item the file lacks",
       fnEtat([](def::Etat& e) {
         // Every field with this name is rebound, in whichever block it stands.
         for (def::Bloc& b : e.blocs)
           for (def::Champ& c : b.champs)
             if (c.element.nom == u"Total") c.element.liaison = u"SALES.Rebate";
       }),
       ERR_LECTURE, {"SalesLedger", "Rebate", "sales.db"}},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(c.fnAbime(*this));
    // The message must name the report, the item and the data file together.
    VerifieEchec(Imprime(), c.nErreur, c.tabTextes);
  }
}

TEST_F(DonneesIllisiblesE2E, AReportStoppedByAnErrorWritesNoDocument) {
  def::Etat croisee = def::EtatGrandLivre();
  croisee.type = 6;  // a cross table without its column and cell fields
  def::Etat composite = def::EtatGrandLivre();
  composite.nom = u"LedgerBook";
  composite.type = 7;
  // The part is the plain ledger under its own name, so the message about its missing data file
  // has to name SalesLedger and not LedgerBook.
  composite.sousEtats = {def::EtatGrandLivre()};
  def::Etat vide = composite;
  vide.sousEtats.clear();
  def::Etat soi = composite;
  // The part now bears the name of the report that holds it, which makes the composite contain
  // itself.
  soi.sousEtats[0].nom = composite.nom;
  struct STCas {
    const char* pszCas;
    // A reference to one of the locals above, which must outlive the table.
    const def::Etat& stEtat;
    bool bSansBase;
    uint32_t nErreur;
    std::vector<std::string> tabTextes;
  };
  const STCas aCas[] = {
      {"a cross table without its fields", croisee, false, ERR_TABLE_CROISEE, {}},
      {"a composite whose part's data file is missing", composite, true, ERR_SOURCE, {"SalesLedger", "sales.db"}},
      {"a composite without parts", vide, false, ERR_DEFINITION, {"LedgerBook"}},
      {"a composite holding itself", soi, false, ERR_DEFINITION, {}},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    ASSERT_NO_FATAL_FAILURE(Prepare(c.stEtat));
    // After Prepare, which writes the data file anew each time.
    if (c.bSansBase) fs::remove(m_sBase);
    // Printed under the definition's own name: LedgerBook for the composites, the ledger's name
    // for the cross table.
    VerifieEchec(Imprime(c.stEtat.nom.c_str()), c.nErreur, c.tabTextes);
  }
}

TEST_F(DonneesIllisiblesE2E, ADestinationFolderThatCannotBeWrittenGivesTheSystemsReason) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  // a folder no one may write in, root included
  const STIssue st = Imprime(def::GRANDLIVRE_NOM, nullptr, "/sys/klprint-ledger.pdf");
  EXPECT_EQ(st.nNiveau, uint32_t(ERR_NIVEAU_ERREUR));
  EXPECT_EQ(st.nErreur, ERR_DESTINATION) << Utf8(st.sMessage);
  EXPECT_NE(st.sMessage.find(u"Access is denied."), std::u16string::npos) << Utf8(st.sMessage);
  // The specific reason is wanted, so the text of a general device failure must not stand in for
  // it.
  EXPECT_EQ(st.sMessage.find(u"A device attached"), std::u16string::npos) << Utf8(st.sMessage);
  EXPECT_FALSE(fs::exists("/sys/klprint-ledger.pdf"));
}

TEST_F(DonneesIllisiblesE2E, TemporaryFilesOfAWriterThatDiedGoWithTheNextPrint) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  // a process that is gone: a child that has exited and been waited for
  const pid_t nMort = fork();
  // _exit ends the child at once, without running the exit handlers or flushing the buffers it
  // shares in copy with the test process.
  if (nMort == 0) _exit(0);
  ASSERT_GT(nMort, 0);
  int nStatut = 0;
  // Until it is waited for, an ended child still holds its process id.
  waitpid(nMort, &nStatut, 0);
  // The name is made of a dot, the destination's file name, the writer's process id and a klprint
  // mark with a suffix. This one has the destination about to be printed and a dead writer.
  const std::string sOrphelin = ".ledger.pdf." + std::to_string(nMort) + ".klprint-Ab12Cd";
  const std::string sVivant = ".other.pdf." + std::to_string(getppid()) + ".klprint-Xy34Zw";  // its writer lives
  // Carries the dead process id but not the klprint mark, so an id alone must not be enough to
  // have a file removed.
  const std::string sAutre = ".notes." + std::to_string(nMort) + ".Ab12Cd";  // not one of ours
  for (const std::string& s : {sOrphelin, sVivant, sAutre}) Ecrit(m_cheDossier / s, "partial");
  const STIssue st = Imprime();
  EXPECT_EQ(st.nNiveau, uint32_t(ERR_NIVEAU_AUCUNE)) << Utf8(st.sMessage);
  EXPECT_FALSE(fs::exists(m_cheDossier / sOrphelin));
  EXPECT_TRUE(fs::exists(m_cheDossier / sVivant));
  EXPECT_TRUE(fs::exists(m_cheDossier / sAutre));
  klgrandlivre::VerifieGrandLivre(m_sPdf, m_sBase);
}

// The library resolves a relative path against the local data folder: the folder it makes and
// the file it writes are the same one.
TEST_F(DonneesIllisiblesE2E, ARelativeDestinationIsResolvedOnceForTheFolderAndTheFile) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  // Not created here: the print has to make this folder as well as "rel" within it.
  const fs::path cheDonnees = m_cheDossier / "data";
  const fs::path cheCourant = m_cheDossier / "cwd";
  fs::create_directories(cheCourant);
  // The current folder and the environment belong to the whole process. Both are put back right
  // after the print, before any check that could leave the test, so later tests do not inherit
  // them.
  const fs::path cheAvant = fs::current_path();
  // Set before Imprime opens its session, so that it is in place for the whole print.
  setenv("KLPRINT_DATA_DIR", cheDonnees.c_str(), 1);
  fs::current_path(cheCourant);
  const STIssue st = Imprime(def::GRANDLIVRE_NOM, nullptr, "rel/o.pdf");
  fs::current_path(cheAvant);
  unsetenv("KLPRINT_DATA_DIR");
  EXPECT_EQ(st.nNiveau, uint32_t(ERR_NIVEAU_AUCUNE)) << Utf8(st.sMessage);
  EXPECT_FALSE(fs::exists(cheCourant / "rel")) << "nothing beside the process";
  // Fatal, because the check of the ledger below needs the file.
  ASSERT_TRUE(fs::exists(cheDonnees / "rel" / "o.pdf"));
  klgrandlivre::VerifieGrandLivre((cheDonnees / "rel" / "o.pdf").string(), m_sBase);
}

}  // namespace
