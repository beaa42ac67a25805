// The ledger with its page totals held until the end, with the held commands kept in memory and
// with them sent to the spill file past a tiny bound: the same PDF either way, and a spill file
// that cannot be made fails the document without a file under its name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "examples/data/VENTES.h"
#include "tests/support/Commande.h"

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
    s_bPret = VENTES_bEcritBase(s_sBase, NB_VENTES, &s_sErreur) &&
              kldemo::bEcritDefinitionGrandLivre(s_cheDossier.string(), &s_sErreur) &&
              kldemo::bEcritDefinitionGrandLivre(s_cheDossier.string(), &s_sErreur, EtatDecore());
  }
  static void TearDownTestSuite() { fs::remove_all(s_cheDossier); }
  void SetUp() override { ASSERT_TRUE(s_bPret) << s_sErreur; }

  // The ledger with what its printed elements carry beyond text: the customer in a narrow field
  // whose height follows its lines, framed amounts on a background (their print information
  // stays with them) and a framed body block.
  static def::Etat EtatDecore() {
    def::Etat e = def::EtatGrandLivre();
    e.nom = DECORE;
    for (def::Bloc& b : e.blocs) {
      if (b.element.nom != u"Body") continue;
      b.element.cotes = 0xF;
      b.element.epaisseur = 0.2;
      for (def::Champ& c : b.champs) {
        if (c.element.nom == u"Customer") {
          c.hauteurVariable = c.element.hauteurVariable = 1;
          c.element.rect.droite = c.element.rect.gauche + 12;
        } else if (c.element.nom == u"Amount") {
          c.transparent = c.element.fondTransparent = 0;
          c.couleurFond = c.element.couleurFond = 0x00E0E0E0;
          c.element.cotes = 0xF;
          c.element.epaisseur = 0.3;
        }
      }
    }
    return e;
  }

  // Prints the ledger (or another report of the folder) to the file; false with the reason.
  static bool bImprime(const std::string& sPdf, std::string* psErreur, const char16_t* pszEtat = def::GRANDLIVRE_NOM) {
    kldemo::CSession clSession;
    if (!clSession.bPrete()) {
      *psErreur = clSession.sGetErreur();
      return false;
    }
    return kldemo::bImprimeGrandLivre(clSession, s_cheDossier.string(), s_sBase, sPdf, psErreur, pszEtat);
  }
  static constexpr const char16_t* DECORE = u"DecoratedLedger";
  // The file's bytes with the creation and modification dates blanked.
  static std::string sSansDates(const std::string& sFichier) {
    std::ifstream f(sFichier, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    static const std::regex reDate(R"(/(CreationDate|ModDate) *\(D:[^)]*\))");
    return std::regex_replace(s, reDate, "/$1 ()");
  }

  // The record lines of the ledger's text (pdftotext -layout), their spaces folded, sorted.
  static std::vector<std::string> tabLignesVentes(const std::string& sTexte) {
    static const std::regex reLigne(R"(^\d{4}-\d{2}-\d{2}\s.*\d,\d\d\s*$)");
    static const std::regex reEspaces(R"(\s+)");
    std::vector<std::string> tab;
    std::istringstream f(sTexte);
    for (std::string s; std::getline(f, s);) {
      if (!std::regex_match(s, reLigne)) continue;
      s = std::regex_replace(s, reEspaces, " ");
      while (!s.empty() && s.back() == ' ') s.pop_back();
      tab.push_back(s);
    }
    std::sort(tab.begin(), tab.end());
    return tab;
  }
  // The line each record of the base should print as, sorted.
  static std::vector<std::string> tabVentesAttendues() {
    const auto sDecimale = [](int64_t n) {
      std::string s = VENTES_sCentimes(n);
      std::replace(s.begin(), s.end(), '.', ',');
      return s;
    };
    std::vector<std::string> tab;
    for (int i = 1; i <= NB_VENTES; ++i) {
      const STVente st = VENTES_stVente(i);
      const std::string sDate = st.sDate.substr(0, 4) + "-" + st.sDate.substr(4, 2) + "-" + st.sDate.substr(6, 2);
      tab.push_back(sDate + " " + st.sClient + " " + st.sProduit + " " + std::to_string(st.nQuantite) + " " +
                    sDecimale(st.nPrix) + " " + sDecimale(st.nMontant));
    }
    std::sort(tab.begin(), tab.end());
    return tab;
  }
  static constexpr int NB_VENTES = 1500;

  static inline fs::path s_cheDossier;
  static inline std::string s_sBase, s_sErreur;
  static inline bool s_bPret = false;
};

// The spilled fields and blocks are made again from their compact forms: page-count fields,
// framed and filled fields, framed blocks and fields of variable height print as they did. The
// reference keeps its records in memory (the default bound); 0 and 200 bytes send every command
// to the file as soon as the next one is queued, the very moment a command made empty and filled
// once queued (a font, a text) must still come back whole. Every record prints once, and every
// page has its total.
TEST_F(DebordCommandesE2E, EverySpillBoundPrintsTheSamePdfAsTheQueueHeldInMemory) {
  for (const char16_t* pszEtat : {def::GRANDLIVRE_NOM, DECORE}) {
    const std::string sNom(pszEtat, pszEtat + std::char_traits<char16_t>::length(pszEtat));
    const std::string sEnMemoire = (s_cheDossier / (sNom + "-memory.pdf")).string();
    std::string sErreur;
    ASSERT_TRUE(bImprime(sEnMemoire, &sErreur, pszEtat)) << sErreur;
    const std::string sA = sSansDates(sEnMemoire);
    ASSERT_GT(sA.size(), 10000u);
    ASSERT_NE(sA.find("/Type /Page"), std::string::npos);
    for (const char* pszBorne : {"0", "200", "4096"}) {
      SCOPED_TRACE(sNom + ", bound " + pszBorne);
      const std::string sDeborde = (s_cheDossier / (sNom + "-spilled-" + pszBorne + ".pdf")).string();
      {
        CReglage clBorne("KLPRINT_SPILL_BOUND", pszBorne);
        ASSERT_TRUE(bImprime(sDeborde, &sErreur, pszEtat)) << sErreur;
      }
      const std::string sB = sSansDates(sDeborde);
      EXPECT_TRUE(sA == sB) << "the PDFs differ: " << sA.size() << " and " << sB.size() << " bytes";
      // the page-count fields went out with the other commands: the total reached each of them
      const std::string sPages = kltest::sExecute("qpdf --show-npages '" + sDeborde + "'");
      const int nPages = std::atoi(sPages.c_str());
      ASSERT_GT(nPages, 1) << sPages;
      const std::string sTexte = kltest::sExecute("pdftotext -layout '" + sDeborde + "' -");
      const std::string sTotal = " of " + std::to_string(nPages);
      for (int k = 1; k <= nPages; ++k)
        EXPECT_NE(sTexte.find("Page " + std::to_string(k) + sTotal), std::string::npos) << "page " << k;
      EXPECT_EQ(sTexte.find("..."), std::string::npos) << "a placeholder was left";
      // the customer wraps in the decorated ledger's narrow field: its lines are not whole
      if (pszEtat == def::GRANDLIVRE_NOM) EXPECT_TRUE(tabLignesVentes(sTexte) == tabVentesAttendues());
    }
  }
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
