// The report demo program, run as a user runs it: it says where its PDF is, and the PDF holds the
// ledger of the data file the demo made, checked with the tools a user would use on it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>
#include <string>

#include "tests/e2e/GrandLivrePdf.h"
#include "tests/support/Paths.h"

namespace {

namespace fs = std::filesystem;
using klgrandlivre::Cite;

TEST(ReportDemoE2E, PrintsTheLedgerOfTheDataFileItMadeAndSaysWhereItIs) {
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-report-demo-" + std::to_string(::getpid()));
  fs::remove_all(cheDossier);
  // under the leak checker the run also fails when the library leaves memory behind
  const klgrandlivre::STSortie st =
      klgrandlivre::Lance(Cite(kltest::sBinaryDir() + "/example_report_demo") + " " + Cite(cheDossier.string()));
  const std::string sPdf = (cheDossier / "ledger.pdf").string();
  ASSERT_EQ(st.nCode, 0) << st.sTexte;
  EXPECT_NE(st.sTexte.find(sPdf), std::string::npos) << st.sTexte;
  ASSERT_TRUE(fs::exists(sPdf)) << st.sTexte;
  klgrandlivre::VerifieGrandLivre(sPdf, (cheDossier / "sales.db").string());

  // the second report: the named query's rows for the region given as its parameter, by
  // customer, and their total
  const std::string sRegion = (cheDossier / "region.pdf").string();
  EXPECT_NE(st.sTexte.find(sRegion), std::string::npos) << st.sTexte;
  std::vector<STVente> tabVentes;
  std::string sErreur;
  ASSERT_TRUE(VENTES_bLitBase((cheDossier / "sales.db").string(), tabVentes, &sErreur)) << sErreur;
  std::erase_if(tabVentes, [](const STVente& v) { return v.sRegion != "Fjords"; });
  std::stable_sort(tabVentes.begin(), tabVentes.end(),
                   [](const STVente& a, const STVente& b) { return a.sClient < b.sClient; });
  ASSERT_GT(tabVentes.size(), 10u);
  std::vector<std::string> tabAttendues;
  int64_t nTotal = 0;
  for (const STVente& v : tabVentes) {
    tabAttendues.push_back(klgrandlivre::Texte(klgrandlivre::Plus(
        klgrandlivre::Plus(klgrandlivre::Mots(VENTES_sDate(v.sDate)), klgrandlivre::Plus(klgrandlivre::Mots(v.sClient), klgrandlivre::Mots(v.sProduit))),
        {std::to_string(v.nQuantite), VENTES_sCentimes(v.nPrix), VENTES_sCentimes(v.nMontant)})));
    nTotal += v.nMontant;
  }
  tabAttendues.push_back("Grand total " + VENTES_sCentimes(nTotal));
  const klgrandlivre::STSortie stTexte = klgrandlivre::Lance("pdftotext -layout " + Cite(sRegion) + " -");
  ASSERT_EQ(stTexte.nCode, 0) << stTexte.sTexte;
  std::vector<std::string> tabLues;
  std::istringstream flux(stTexte.sTexte);
  for (std::string sLigne; std::getline(flux, sLigne);) {
    klgrandlivre::Ligne l = klgrandlivre::Mots(sLigne);
    for (std::string& m : l) m = klgrandlivre::Decimal(m);
    // the dated lines and the total; not the page's title, labels and foot
    if (!l.empty() && (l[0].rfind("2026-", 0) == 0 || l[0] == "Grand")) tabLues.push_back(klgrandlivre::Texte(l));
  }
  EXPECT_EQ(tabLues, tabAttendues);
  EXPECT_NE(stTexte.sTexte.find("Sales of one region"), std::string::npos);
  fs::remove_all(cheDossier);
}

}  // namespace
