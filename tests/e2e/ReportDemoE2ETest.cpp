// The report demo program, run as a user runs it: it says where its PDF is, and the PDF holds the
// ledger of the data file the demo made, checked with the tools a user would use on it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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
  fs::remove_all(cheDossier);
}

}  // namespace
