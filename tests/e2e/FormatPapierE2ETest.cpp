// The paper and the orientation a program asks through printer parameter texts (function 16),
// read back from the PDF's page size with pdfinfo.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "examples/DocumentDemo.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

namespace fs = std::filesystem;

// PDF sizes are in points, 72 to an inch of 25.4 mm, so 210 mm is about 595.28 points.
constexpr double POINTS_PAR_MM = 72.0 / 25.4;

class FormatPapierE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    m_che = fs::temp_directory_path() / ("klprint-papier-" + std::to_string(::getpid()));
    fs::create_directories(m_che);
  }
  void TearDown() override { fs::remove_all(m_che); }

  // A page printed after the parameter texts; the first page's size in points.
  bool bImprime(const std::string& sNom, std::initializer_list<const char16_t*> tabTextes, double& dLargeur,
                double& dHauteur) {
    const std::string sPdf = (m_che / (sNom + ".pdf")).string();
    // Each call opens its own session, so no case leans on the parameter texts of the one before.
    kldemo::CSession clSession;
    EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    kldemo::CImpression clImp(clSession.clAppels());
    clImp.Appelle(20, 2, {kldemo::DESTINATION_PDF, kldemo::U16(sPdf)});
    for (const char16_t* psz : tabTextes) clImp.Appelle(16, 2, {std::u16string(psz)});
    clImp.Ligne("Une page");
    // The session is still open when pdfinfo runs, so the PDF must be complete once this call
    // returns.
    clImp.Appelle(40, 0, {});
    const auto st = klgrandlivre::Lance("pdfinfo " + klgrandlivre::Cite(sPdf));
    const size_t n = st.sTexte.find("Page size:");
    if (st.nCode != 0 || n == std::string::npos) {
      ADD_FAILURE() << st.sTexte;
      return false;
    }
    // A blank in the format matches any run of blanks, so pdfinfo's column padding is skipped; 2
    // means both numbers were read.
    return std::sscanf(st.sTexte.c_str() + n, "Page size: %lf x %lf", &dLargeur, &dHauteur) == 2;
  }

  fs::path m_che;
};

TEST_F(FormatPapierE2E, PaperWordsAndLandscapeGiveThePdfItsPageSize) {
  const struct {
    const char* pszNom;
    std::initializer_list<const char16_t*> tabTextes;
    // Width comes first as the page is turned: A5 is 148 x 210 upright, so landscape expects 210 x
    // 148.
    double dLargeurMm, dHauteurMm;
  } tabCas[] = {
      {"a4", {u"FORMATPAPIER = A4"}, 210.0, 297.0},
      {"legal", {u"FORMATPAPIER = LEGAL"}, 215.9, 355.6},
      {"letter", {u"PAPERSIZE = LETTER"}, 215.9, 279.4},
      {"dl", {u"FORMATPAPIER = ENVELOPPEDL"}, 110.0, 220.0},
      {"folio", {u"FORMATPAPIER = FOLIO"}, 215.9, 330.2},
      {"a4-paysage", {u"ORIENTATION = PAYSAGE"}, 297.0, 210.0},
      {"a5-landscape", {u"PAPERSIZE = A5", u"LANDSCAPE"}, 210.0, 148.0},
  };
  for (const auto& stCas : tabCas) {
    double dLargeur = 0, dHauteur = 0;
    ASSERT_TRUE(bImprime(stCas.pszNom, stCas.tabTextes, dLargeur, dHauteur)) << stCas.pszNom;
    EXPECT_NEAR(dLargeur, stCas.dLargeurMm * POINTS_PAR_MM, 0.5) << stCas.pszNom;
    // Legal and letter share a width of 612 points; only the height, 1008 against 792, tells them
    // apart.
    EXPECT_NEAR(dHauteur, stCas.dHauteurMm * POINTS_PAR_MM, 0.5) << stCas.pszNom;
  }
}

}  // namespace
