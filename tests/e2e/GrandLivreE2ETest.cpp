// The ledger report end to end: the stand-in host loads the library, the report store holds the
// compiled definition, the sales are an SQLite data file of 2 000 records, and the report,
// printed by number through the report functions, comes out as a PDF a reader can check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivreE2E.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

namespace fs = std::filesystem;

class GrandLivreE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_cheDossier = fs::temp_directory_path() / ("klprint-ledger-" + std::to_string(::getpid()));
    fs::remove_all(s_cheDossier);
    fs::create_directories(s_cheDossier);
    s_sBase = (s_cheDossier / "sales.db").string();
    s_sPdf = (s_cheDossier / "ledger.pdf").string();
    s_bPret = VENTES_bEcritBase(s_sBase, 2000, &s_sErreur) &&
              kldemo::bEcritDefinitionGrandLivre(s_cheDossier.string(), &s_sErreur);
    if (!s_bPret) return;
    kldemo::CSession clSession;
    s_bPret = clSession.bPrete();
    if (!s_bPret) {
      s_sErreur = clSession.sGetErreur();
      return;
    }
    s_bPret = kldemo::bImprimeGrandLivre(clSession, s_cheDossier.string(), s_sBase, s_sPdf, &s_sErreur);
  }
  static void TearDownTestSuite() { fs::remove_all(s_cheDossier); }
  void SetUp() override {
    ASSERT_TRUE(s_bPret) << s_sErreur;
    ASSERT_TRUE(fs::exists(s_sPdf));
  }
  static inline fs::path s_cheDossier;
  static inline std::string s_sBase, s_sPdf, s_sErreur;
  static inline bool s_bPret = false;
};

TEST_F(GrandLivreE2E, PrintsEveryRecordWithItsBreaksTotalsAndPageNumbers) {
  klgrandlivre::VerifieGrandLivre(s_sPdf, s_sBase);
}

// The same host, asked for a report the store does not hold: the call fails with the store's
// error and no document is made.
TEST(GrandLivreE2EErreurs, AReportTheStoreDoesNotHoldFailsAndWritesNothing) {
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-ledger-absent-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  const std::string sBase = (cheDossier / "sales.db").string();
  const std::string sPdf = (cheDossier / "ledger.pdf").string();
  std::string sErreur;
  ASSERT_TRUE(VENTES_bEcritBase(sBase, 10, &sErreur)) << sErreur;
  {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    EXPECT_FALSE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, sPdf, &sErreur));
    EXPECT_NE(sErreur.find("error"), std::string::npos) << sErreur;
  }
  EXPECT_FALSE(fs::exists(sPdf));
  fs::remove_all(cheDossier);
}

// What a print leaves registered with the host's gateway does not grow with the records: a report's
// numbers are formatted under one hold of the gateway, not one acquisition per number.
TEST(GrandLivreE2EPasserelle, TheGatewayRegistrationsDoNotGrowWithTheRecords) {
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-ledger-gateway-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  std::string sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur)) << sErreur;
  size_t anEnregistrements[2] = {};
  const int anVentes[2] = {20, 400};
  for (int i = 0; i < 2; ++i) {
    const std::string sBase = (cheDossier / ("sales" + std::to_string(i) + ".db")).string();
    const std::string sPdf = (cheDossier / ("ledger" + std::to_string(i) + ".pdf")).string();
    ASSERT_TRUE(VENTES_bEcritBase(sBase, anVentes[i], &sErreur)) << sErreur;
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, sPdf, &sErreur)) << sErreur;
    anEnregistrements[i] = clSession.clHote().clObjGate().aEnregistrements().size();
  }
  EXPECT_GT(anEnregistrements[0], 0u);
  EXPECT_EQ(anEnregistrements[1], anEnregistrements[0]);
  fs::remove_all(cheDossier);
}

// Two reports printed one after the other in one session show the same fields through other
// masks: the second shows its own masks, and the first, printed again, its own once more.
class GrandLivreMasquesE2E : public klgrandlivre::CGrandLivreE2E {
 protected:
  GrandLivreMasquesE2E() : CGrandLivreE2E("klprint-ledger-masks-", 200) {}

  // The words of the PDF that match the pattern, in page order.
  static std::vector<std::string> Mots(const std::string& sPdf, const std::regex& re) {
    std::vector<std::string> tab;
    for (const klgrandlivre::Ligne& l : klgrandlivre::LignesPdf(sPdf))
      for (const std::string& m : l)
        if (std::regex_match(m, re)) tab.push_back(m);
    return tab;
  }
};

TEST_F(GrandLivreMasquesE2E, TwoReportsInOneSessionEachShowTheirOwnMasks) {
  def::Etat eAutre = def::EtatGrandLivre();
  eAutre.nom = u"LEDGER_OTHER_MASKS";
  for (def::Bloc& b : eAutre.blocs)
    for (def::Champ& c : b.champs) {
      if (c.element.nom == u"Date") c.masqueTexte = u"DD/MM/YYYY";
      if (c.element.nom == u"Qty") c.masqueTexte = u"999999$";
    }
  std::string sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur)) << sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(m_cheDossier.string(), &sErreur, eAutre)) << sErreur;
  kldemo::CSession clSession;
  ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
  const std::string sAutre = (m_cheDossier / "other.pdf").string(), sEncore = (m_cheDossier / "again.pdf").string();
  ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, m_sPdf, &sErreur)) << sErreur;
  ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, sAutre, &sErreur, eAutre.nom.c_str()))
      << sErreur;
  ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, m_cheDossier.string(), m_sBase, sEncore, &sErreur)) << sErreur;

  klgrandlivre::VerifieGrandLivreVentes(m_sPdf, m_tabVentes);
  klgrandlivre::VerifieGrandLivreVentes(sEncore, m_tabVentes);
  std::vector<std::string> tabDates, tabQuantites;
  for (const STVente& st : m_tabVentes) {
    tabDates.push_back(st.sDate.substr(6, 2) + "/" + st.sDate.substr(4, 2) + "/" + st.sDate.substr(0, 4));
    tabQuantites.push_back(std::to_string(st.nQuantite) + "$");
  }
  EXPECT_EQ(Mots(sAutre, std::regex(R"(\d\d/\d\d/\d{4})")), tabDates);
  EXPECT_EQ(Mots(sAutre, std::regex(R"(\d+\$)")), tabQuantites);
  EXPECT_TRUE(Mots(sAutre, std::regex(R"(\d{4}-\d\d-\d\d)")).empty()) << "no date of the first report's mask";
}

// The host's project option is asked once per print and holds for that print only: in one
// session a print with the option on lays the ledger out mirrored, and the next print, with
// the option off, comes out word for word where a fresh session prints it.
TEST(GrandLivreE2EOptionProjet, EachPrintTakesTheProjectOptionOfItsOwnStart) {
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-ledger-option-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  std::string sErreur;
  const std::string sBase = (cheDossier / "sales.db").string();
  ASSERT_TRUE(VENTES_bEcritBase(sBase, 30, &sErreur)) << sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur)) << sErreur;
  auto Pdf = [&](const char* pszNom) { return (cheDossier / pszNom).string(); };
  {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    clSession.clAppels().SetOptionProjet(true);
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, Pdf("on.pdf"), &sErreur)) << sErreur;
    clSession.clAppels().SetOptionProjet(false);
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, Pdf("then-off.pdf"), &sErreur)) << sErreur;
  }
  {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, Pdf("off.pdf"), &sErreur)) << sErreur;
  }
  auto Boites = [&](const char* pszNom) {
    const auto st = klgrandlivre::Lance("pdftotext -f 1 -l 1 -bbox " + klgrandlivre::Cite(Pdf(pszNom)) + " -");
    EXPECT_EQ(st.nCode, 0) << pszNom;
    EXPECT_NE(st.sTexte.find("<word"), std::string::npos) << pszNom;
    const size_t nPage = st.sTexte.find("<page");  // the words and their places, not the dates above
    return nPage == std::string::npos ? std::string() : st.sTexte.substr(nPage);
  };
  const std::string sSeul = Boites("off.pdf");
  EXPECT_NE(Boites("on.pdf"), sSeul) << "the option on mirrors the page";
  EXPECT_EQ(Boites("then-off.pdf"), sSeul) << "the earlier print's option stays with it";
  fs::remove_all(cheDossier);
}

}  // namespace
