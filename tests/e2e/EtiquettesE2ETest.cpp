// A label report end to end: the ledger's sales data file printed as labels three across to a
// PDF; its reader finds every record's amount in record order, three labels to a line, and a
// second page once the first is full of rows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"
#include "tests/e2e/GrandLivrePdf.h"

namespace {

namespace fs = std::filesystem;

TEST(EtiquettesE2E, EveryRecordGivesALabelInRecordOrderThreeToARowOverTwoPages) {
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-labels-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  const std::string sBase = (cheDossier / "sales.db").string();
  const std::string sPdf = (cheDossier / "labels.pdf").string();
  std::string sErreur;
  // 18 rows of 15 mm fit the 277 mm of an A4 page body: 54 labels a page
  constexpr int kRecords = 70;
  ASSERT_TRUE(VENTES_bEcritBase(sBase, kRecords, &sErreur)) << sErreur;
  ASSERT_TRUE(kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur, def::EtatEtiquettesVentes())) << sErreur;
  {
    kldemo::CSession clSession;
    ASSERT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
    ASSERT_TRUE(kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, sPdf, &sErreur, def::ETIQUETTES_NOM))
        << sErreur;
  }
  std::vector<STVente> tabVentes;
  ASSERT_TRUE(VENTES_bLitBase(sBase, tabVentes, &sErreur)) << sErreur;
  ASSERT_EQ(tabVentes.size(), size_t{kRecords});

  using klgrandlivre::Lance;
  using klgrandlivre::Cite;
  EXPECT_EQ(Lance("qpdf --check " + Cite(sPdf)).nCode, 0);
  const auto stInfo = Lance("pdfinfo " + Cite(sPdf));
  const size_t nPages = stInfo.sTexte.find("Pages:");
  ASSERT_NE(nPages, std::string::npos) << stInfo.sTexte;
  EXPECT_EQ(klgrandlivre::Mots(stInfo.sTexte.substr(nPages, stInfo.sTexte.find('\n', nPages) - nPages)),
            (klgrandlivre::Ligne{"Pages:", "2"}));
  const auto stTexte = Lance("pdftotext -layout " + Cite(sPdf) + " -");
  ASSERT_EQ(stTexte.nCode, 0) << stTexte.sTexte;
  std::vector<std::string> tabLus;
  std::vector<size_t> tabParLigne;
  std::istringstream flux(stTexte.sTexte);
  for (std::string sLigne; std::getline(flux, sLigne);) {
    const auto tabMots = klgrandlivre::Mots(sLigne);
    if (tabMots.empty()) continue;
    tabParLigne.push_back(tabMots.size());
    for (const auto& s : tabMots) tabLus.push_back(klgrandlivre::Decimal(s));
  }
  std::vector<std::string> tabAttendus;
  for (const STVente& st : tabVentes) tabAttendus.push_back(VENTES_sCentimes(st.nMontant));
  EXPECT_EQ(tabLus, tabAttendus);
  // full rows, the last one holding what is left
  ASSERT_FALSE(tabParLigne.empty());
  for (size_t i = 0; i + 1 < tabParLigne.size(); ++i) EXPECT_EQ(tabParLigne[i], 3u) << "line " << i;
  EXPECT_EQ(tabParLigne.back(), size_t{kRecords % 3 == 0 ? 3 : kRecords % 3});
  fs::remove_all(cheDossier);
}

}  // namespace
