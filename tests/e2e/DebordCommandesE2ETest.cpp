// The ledger with its page totals held until the end, with the held commands kept in memory and
// with them sent to the spill file past a tiny bound: the same PDF either way, and a spill file
// that cannot be made fails the document without a file under its name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "examples/GrandLivreDemo.h"

namespace {

namespace fs = std::filesystem;

// An environment setting for the life of the object.
class CReglage {
 public:
  CReglage(const char* pszNom, const std::string& sValeur) : m_pszNom(pszNom) {
    const char* psz = std::getenv(pszNom);
    m_bAvant = psz != nullptr;
    if (m_bAvant) m_sAvant = psz;
    setenv(pszNom, sValeur.c_str(), 1);
  }
  ~CReglage() {
    if (m_bAvant) setenv(m_pszNom, m_sAvant.c_str(), 1);
    else unsetenv(m_pszNom);
  }

 private:
  const char* m_pszNom;
  bool m_bAvant = false;
  std::string m_sAvant;
};

class DebordCommandesE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_cheDossier = fs::temp_directory_path() / ("klprint-spill-" + std::to_string(::getpid()));
    fs::remove_all(s_cheDossier);
    fs::create_directories(s_cheDossier);
    s_sBase = (s_cheDossier / "sales.db").string();
    s_bPret = VENTES_bEcritBase(s_sBase, 1500, &s_sErreur) &&
              kldemo::bEcritDefinitionGrandLivre(s_cheDossier.string(), &s_sErreur);
  }
  static void TearDownTestSuite() { fs::remove_all(s_cheDossier); }
  void SetUp() override { ASSERT_TRUE(s_bPret) << s_sErreur; }

  // Prints the ledger to the file; false with the reason.
  static bool bImprime(const std::string& sPdf, std::string* psErreur) {
    kldemo::CSession clSession;
    if (!clSession.bPrete()) {
      *psErreur = clSession.sGetErreur();
      return false;
    }
    return kldemo::bImprimeGrandLivre(clSession, s_cheDossier.string(), s_sBase, sPdf, psErreur);
  }
  // The file's bytes with the creation and modification dates blanked.
  static std::string sSansDates(const std::string& sFichier) {
    std::ifstream f(sFichier, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    static const std::regex reDate(R"(/(CreationDate|ModDate) *\(D:[^)]*\))");
    return std::regex_replace(s, reDate, "/$1 ()");
  }

  static inline fs::path s_cheDossier;
  static inline std::string s_sBase, s_sErreur;
  static inline bool s_bPret = false;
};

TEST_F(DebordCommandesE2E, TheSpilledQueuePrintsTheSamePdfAsTheOneHeldInMemory) {
  const std::string sEnMemoire = (s_cheDossier / "memory.pdf").string();
  const std::string sDeborde = (s_cheDossier / "spilled.pdf").string();
  std::string sErreur;
  ASSERT_TRUE(bImprime(sEnMemoire, &sErreur)) << sErreur;
  {
    CReglage clBorne("KLPRINT_SPILL_BOUND", "4096");
    ASSERT_TRUE(bImprime(sDeborde, &sErreur)) << sErreur;
  }
  const std::string sA = sSansDates(sEnMemoire), sB = sSansDates(sDeborde);
  ASSERT_GT(sA.size(), 10000u);
  EXPECT_NE(sA.find("/Type /Page"), std::string::npos);
  EXPECT_TRUE(sA == sB) << "the PDFs differ: " << sA.size() << " and " << sB.size() << " bytes";
}

// A data folder whose temporary folder is a file: the spill file cannot be made there. The print
// that spills nothing does not need it; the one that spills fails and leaves no file.
TEST_F(DebordCommandesE2E, ASpillFileThatCannotBeMadeFailsTheDocumentAndWritesNothing) {
  const fs::path cheDonnees = s_cheDossier / "data";
  fs::create_directories(cheDonnees);
  std::ofstream(cheDonnees / "Temp") << "not a folder";
  CReglage clDonnees("KLPRINT_DATA_DIR", cheDonnees.string());
  const std::string sEntier = (s_cheDossier / "whole.pdf").string();
  const std::string sEchoue = (s_cheDossier / "failed.pdf").string();
  std::string sErreur;
  ASSERT_TRUE(bImprime(sEntier, &sErreur)) << sErreur;
  ASSERT_TRUE(fs::exists(sEntier));
  {
    CReglage clBorne("KLPRINT_SPILL_BOUND", "4096");
    EXPECT_FALSE(bImprime(sEchoue, &sErreur));
  }
  EXPECT_NE(sErreur.find("error"), std::string::npos) << sErreur;
  EXPECT_NE(sErreur.find("failed.pdf"), std::string::npos) << sErreur;
  EXPECT_FALSE(fs::exists(sEchoue));
  // nothing left beside it either: no partial file under another name
  for (const auto& e : fs::directory_iterator(s_cheDossier))
    EXPECT_EQ(e.path().filename().string().find("failed"), std::string::npos) << e.path();
}

}  // namespace
