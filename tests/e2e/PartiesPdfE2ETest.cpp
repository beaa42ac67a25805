// A long PDF document's pages are drawn on several parts side by side and put together at the
// end: the ledger of 2 000 records (41 pages), printed with each foot through one part and
// through four, shows its reader the same (tests/support/compare-pdf: the same words at the same
// places, the same fonts, the same pixels at 100 dpi, qpdf --check clean on both), the file of
// four parts having its fonts embedded once per part.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/Commande.h"
#include "tests/support/Paths.h"
#include "tests/support/ReglageEssai.h"

namespace {

namespace fs = std::filesystem;

class PartiesPdfE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_cheDossier = fs::temp_directory_path() / ("klprint-parts-" + std::to_string(::getpid()));
    fs::remove_all(s_cheDossier);
    fs::create_directories(s_cheDossier);
    s_sBase = (s_cheDossier / "sales.db").string();
    s_bPret = VENTES_bEcritBase(s_sBase, 2000, &s_sErreur) &&
              kldemo::bEcritDefinitionGrandLivre(s_cheDossier.string(), &s_sErreur) &&
              kldemo::bEcritDefinitionGrandLivre(s_cheDossier.string(), &s_sErreur, def::EtatGrandLivrePageSeule());
  }
  static void TearDownTestSuite() { fs::remove_all(s_cheDossier); }
  void SetUp() override { ASSERT_TRUE(s_bPret) << s_sErreur; }

  // The ledger printed with the foot of the report named, its pages drawn on nParties parts.
  static std::string sImprime(const char16_t* pszEtat, const char* pszParties) {
    const kltest::CReglage clParties("KLVM_PDF_THREADS", pszParties);
    const std::string sPdf = (s_cheDossier / (std::string(pszEtat == def::GRANDLIVRE_PAGE_SEULE_NOM ? "page" : "total") + "-" +
                                              pszParties + ".pdf")).string();
    kldemo::CSession clSession;
    std::string sErreur;
    EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    EXPECT_TRUE(kldemo::bImprimeGrandLivre(clSession, s_cheDossier.string(), s_sBase, sPdf, &sErreur, pszEtat))
        << sErreur;
    return sPdf;
  }
  static kltest::STResultatCommande stCompare(const std::string& sA, const std::string& sB) {
    return kltest::stExecute(kltest::sSourceDir() + "/tests/support/compare-pdf " + klgrandlivre::Cite(sA) + " " +
                             klgrandlivre::Cite(sB));
  }
  static int nPolices(const std::string& sPdf) {
    const std::string s = kltest::sExecute("pdffonts " + klgrandlivre::Cite(sPdf) + " | tail -n +3 | wc -l");
    return std::atoi(s.c_str());
  }

  static inline fs::path s_cheDossier;
  static inline std::string s_sBase, s_sErreur;
  static inline bool s_bPret = false;
};

TEST_F(PartiesPdfE2E, FourPartsShowWhatOneShowsWithEitherFoot) {
  for (const char16_t* pszEtat : {def::GRANDLIVRE_NOM, def::GRANDLIVRE_PAGE_SEULE_NOM}) {
    SCOPED_TRACE(pszEtat == def::GRANDLIVRE_PAGE_SEULE_NOM ? "Page n" : "Page n of N");
    const std::string sUne = sImprime(pszEtat, "1"), sQuatre = sImprime(pszEtat, "4");
    const kltest::STResultatCommande st = stCompare(sUne, sQuatre);
    EXPECT_EQ(st.nCode, 0) << st.sSortie;
    // the two fonts of the ledger, in one part and in each of four
    EXPECT_EQ(nPolices(sUne), 2);
    EXPECT_EQ(nPolices(sQuatre), 8);
    // every record in its place and order across the parts' pages
    if (pszEtat == def::GRANDLIVRE_NOM) klgrandlivre::VerifieGrandLivre(sQuatre, s_sBase);
  }
}

// The comparison sees a difference a reader sees: the two feet differ on every page.
TEST_F(PartiesPdfE2E, TheComparisonFindsTheOtherFoot) {
  const kltest::STResultatCommande st = stCompare(sImprime(def::GRANDLIVRE_NOM, "4"), sImprime(def::GRANDLIVRE_PAGE_SEULE_NOM, "4"));
  EXPECT_EQ(st.nCode, 1) << st.sSortie;
  EXPECT_NE(st.sSortie.find("the words differ"), std::string::npos) << st.sSortie;
  EXPECT_NE(st.sSortie.find("the pixels of page"), std::string::npos) << st.sSortie;
}

}  // namespace
