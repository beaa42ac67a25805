// A composite report whose definition has blocks of its own, printed through the loaded library
// and the stand-in host to PDF: its own page foot, printed where one part ends and the next
// begins, shows its page tags replaced, as any report's page foot does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t BLOC_BAS_DE_PAGE = 11;
constexpr char16_t PIED_COMPOSITE[] = u"Book page [NUMPAGE] of [NBPAGES]";

class CompositeE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    m_cheDossier = fs::temp_directory_path() / ("klprint-composite-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_cheDossier);
    fs::create_directories(m_cheDossier / "store");
    m_sBase = (m_cheDossier / "sales.db").string();
    m_sPdf = (m_cheDossier / "book.pdf").string();
    std::string sErreur;
    ASSERT_TRUE(VENTES_bEcritBase(m_sBase, 40, &sErreur)) << sErreur;
  }
  void TearDown() override { fs::remove_all(m_cheDossier); }

  // The composite: the ledger's own blocks, its page foot's "page n of N" field with a text of
  // its own, around two ledgers as its parts.
  static def::Etat Composite() {
    def::Etat e = def::EtatGrandLivre();
    e.nom = u"LedgerBook";
    e.type = 7;
    for (def::Bloc& b : e.blocs) {
      if (b.element.type != BLOC_BAS_DE_PAGE) continue;
      for (def::Champ& c : b.champs)
        if (c.texte == def::GRANDLIVRE_PIED) c.texte = PIED_COMPOSITE;
    }
    e.sousEtats = {def::EtatGrandLivre(), def::EtatGrandLivre()};
    e.sousEtats[1].nom = u"SecondLedger";
    return e;
  }

  void Imprime(const def::Etat& e) {
    std::string sErreur;
    const std::string sStore = (m_cheDossier / "store").string();
    ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(sStore, &sErreur, e)) << sErreur;
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, sStore, m_sBase, m_sPdf, &sErreur, e.nom.c_str())) << sErreur;
  }

  // The text of each page, in page order.
  std::vector<std::string> Pages() const {
    std::vector<std::string> tab;
    const auto stInfo = klgrandlivre::Lance("pdfinfo " + klgrandlivre::Cite(m_sPdf));
    std::smatch m;
    if (!std::regex_search(stInfo.sTexte, m, std::regex("Pages:\\s+(\\d+)"))) return tab;
    for (int n = 1, nPages = std::stoi(m[1]); n <= nPages; ++n) {
      const std::string sPage = std::to_string(n);
      const auto st = klgrandlivre::Lance("pdftotext -raw -f " + sPage + " -l " + sPage + " " + klgrandlivre::Cite(m_sPdf) + " -");
      EXPECT_EQ(st.nCode, 0) << st.sTexte;
      tab.push_back(st.sTexte);
    }
    return tab;
  }

  fs::path m_cheDossier;
  std::string m_sBase, m_sPdf;
};

TEST_F(CompositeE2E, ItsOwnPageFootShowsThePageNumberAndCountWhereItIsPrinted) {
  ASSERT_NO_FATAL_FAILURE(Imprime(Composite()));
  const std::vector<std::string> tabPages = Pages();
  ASSERT_EQ(tabPages.size(), 4u) << "two ledgers of two pages each";
  int nPiedsComposite = 0;
  for (size_t i = 0; i < tabPages.size(); ++i) {
    const std::string& s = tabPages[i];
    SCOPED_TRACE("page " + std::to_string(i + 1) + ":\n" + s);
    for (const char* pszBalise : {"[NUMPAGE]", "[PAGENUM]", "[NBPAGES]", "..."})
      EXPECT_EQ(s.find(pszBalise), std::string::npos) << pszBalise;
    std::smatch m;
    if (std::regex_search(s, m, std::regex("Book page (\\d+) of (\\d+)"))) {
      ++nPiedsComposite;
      EXPECT_GE(std::stoi(m[1]), 1);
      EXPECT_EQ(m[2], "4") << "the document's page count";
    }
  }
  EXPECT_EQ(nPiedsComposite, 1) << "the composite's own foot prints where its first part ends";
  EXPECT_NE(tabPages[0].find("Page 1 of 4"), std::string::npos) << tabPages[0];
  EXPECT_NE(tabPages[1].find("Page 2 of 4"), std::string::npos) << tabPages[1];
}

}  // namespace
