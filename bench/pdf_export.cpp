// A 500-page text-heavy PDF: pages per second, bytes made and the peak memory of the process.
//   BM_Pdf500PagesDeTexte: the stand-in page object's PDF drawing alone
//   BM_ExportPdf500Pages:  the whole PDF export as a print job drives it (elements, page object,
//                          file), protected or not
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "foundation/host/HostServices.h"
#include "outputs/export/CPdf.h"
#include "platform/vm/lib/CVMLocale.h"
#include "platform/vm/lib/CVMMemoire.h"
#include "platform/vm/lib/page/CDessinPdf.h"
#include "platform/vm/lib/page/CFinitionPdf.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "tests/outputs/export/JobExportTest.h"

namespace {

using namespace klvm;

// Builds a 500-page text document by two routes and reports pages per second, bytes and peak
// memory for each. The first route draws straight into CDessinPdf, whose output is gathered in a
// string. The second drives a CPdf through a print job, with the host services held by STHote, and
// reads the size of the file written. In both, the argument switches protection on, and the
// document must be finished before its size is taken.
constexpr int PAGES = 500;
// At a pitch of 4.4, sixty lines fit above the closing rule: in the first benchmark the last line
// runs from 274.6 to 279.0 and the rule is at 282.
constexpr int LIGNES = 60;

// This is a high-water mark for the whole process and never falls, so a benchmark that runs later
// reports at least the peak reached before it.
double dPicMemoireMo() {
  rusage st{};
  getrusage(RUSAGE_SELF, &st);
  return st.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void BM_Pdf500PagesDeTexte(benchmark::State& state) {
  const bool bProtege = state.range(0) != 0;
  size_t nOctets = 0;
  for (auto _ : state) {
    std::string sPdf;
    // The callback holds sPdf by reference, so the string is declared first and outlives the
    // drawing object.
    CDessinPdf clDessin([&](std::string_view s) { sPdf.append(s); });
    STTextePdf stTexte;
    stTexte.dTaillePt = 9.0;
    for (int nPage = 0; nPage < PAGES; ++nPage) {
      clDessin.vNouvellePage(210.0, 297.0);
      for (int nLigne = 0; nLigne < LIGNES; ++nLigne) {
        stTexte.sTexte = "Ligne " + std::to_string(nLigne) + " de la page " + std::to_string(nPage) +
                         " : relevé des écritures du mois, montant 1 234,56 EUR, référence KL-" +
                         std::to_string(nPage * LIGNES + nLigne);
        stTexte.nGraisse = nLigne % 10 == 0 ? 700 : 400;
        clDessin.vTexte({15.0, 15.0 + nLigne * 4.4, 180.0, 4.4}, stTexte);
      }
      clDessin.vLigne(15.0, 282.0, 195.0, 282.0, STTraitPdf{});
    }
    clDessin.bTermine();
    // Protection is applied to the finished PDF, after bTermine, and its time counts in the
    // measure. The size is read afterwards so that it includes what protection adds.
    if (bProtege) bFinitPdf(sPdf, {}, CProtectionPdf("ouvre", "proprietaire", CProtectionPdf::REFUS_COPIE));
    nOctets = sPdf.size();
    benchmark::DoNotOptimize(sPdf.data());
  }
  state.SetItemsProcessed(state.iterations() * PAGES);  // items: pages
  state.counters["pages_par_s"] = benchmark::Counter(double(state.iterations() * PAGES), benchmark::Counter::kIsRate);
  state.counters["octets"] = double(nOctets);
  state.counters["pic_memoire_Mo"] = dPicMemoireMo();
}
BENCHMARK(BM_Pdf500PagesDeTexte)->Arg(0)->Arg(1)->ArgName("protege")->Unit(benchmark::kMillisecond)->Iterations(2);


// The export job of the suites, making the PDF export with the job's protection options.
class CJobPdf : public kltest::CJobExport, public IJobPdf {
 public:
  CHtml* pclNouvelExport(CPrinterInfo* pclReglages) override { return new CPdf(u"DEF_PDF_ZV7", this, pclReglages); }
  // Hands out the member itself, which the benchmark fills before the first CreeExport.
  const STOptionsPdf& GetOptionsPdf() override { return m_stOptions; }
  BOOL bMargesMoteur() override { return 0; }
  uint32_t nGetMotPage(int) override { return 0; }
  BOOL bNomExport() override { return 0; }
  int nGetMotNomExport() override { return 0; }
  // Relies on the export made by CreeExport, so it has a meaning only until DetruitExport.
  COutput* pGetSortieCourante() override { return &Export(); }
  int nInterrogeVM(IVM*, CXError*) override { return 0; }
  STOptionsPdf m_stOptions;
};

// Keeps the services alive together, since the host globals point at its members. The memory and
// locale pointers are set before the two registrations, and clPrincipal is published once both are
// done.
struct STHote {
  klvm::CVMMemoire clMemoire;
  klvm::CVMLocale clLocale;
  klvm::CVMPrincipal clPrincipal;
  STHote() {
    g_pclVMMemoire = &clMemoire;
    g_pclVMLocale = &clLocale;
    klvm::EnregistrePeintre(clPrincipal);
    klvm::EnregistrePageHTML(clPrincipal);
    g_pclVMPrincipal = &clPrincipal;
  }
};

void BM_ExportPdf500Pages(benchmark::State& state) {
  // Static, so the host is built once, shared by the protected and unprotected runs, and still
  // there when the globals are used again.
  static STHote s_hote;
  // Carries no extension: the file is found later under this path with .pdf added.
  const std::string sCible = (std::filesystem::temp_directory_path() / "kl-bench-export").string();
  CJobPdf clJob;
  clJob.m_pclPrincipal = &s_hote.clPrincipal;
  if (state.range(0) != 0) clJob.m_stOptions = {0x10, "ouvre", "proprietaire", 16};
  uintmax_t nOctets = 0;
  for (auto _ : state) {
    clJob.CreeExport(std::u16string(sCible.begin(), sCible.end()));
    // Taken again on each iteration, because DetruitExport ends the export it refers to.
    CHtml& clPdf = clJob.Export();
    clJob.bDebutDocument();
    for (int nPage = 0; nPage < PAGES; ++nPage) {
      clJob.bDebutPage();
      // Alternating sizes 9 and 10 force a font change on every page.
      clJob.nPolice(u"Arial", nPage % 2 == 0 ? 9 : 10);
      for (int nLigne = 0; nLigne < LIGNES; ++nLigne) {
        // Keep this text ASCII: it is widened byte by byte below, and a UTF-8 accent would become
        // two wrong characters.
        const std::string s = "Ligne " + std::to_string(nLigne) + " de la page " + std::to_string(nPage) +
                              " : releve des ecritures du mois, montant 1 234,56 EUR, reference KL-" +
                              std::to_string(nPage * LIGNES + nLigne);
        const double dY = 10.0 + nLigne * 4.4;
        clPdf.vImprimeTexteRect(nullptr, std::u16string(s.begin(), s.end()).c_str(), 0, 10.0, dY, 190.0, dY + 4.4);
      }
      // The last line ends at 10 + 59 * 4.4 + 4.4 = 274.0, so the rule falls just under it.
      clPdf.dSetPositionY(275.0);
      clPdf.vDessineLigneHorizontale(0, 1, 10.0, 190.0, 1.0);
      clPdf.bFinPage();
    }
    clPdf.bFinDocument();
    // Read after bFinDocument, when the document has been closed, and before the export is
    // destroyed.
    nOctets = std::filesystem::file_size(sCible + ".pdf");
    clJob.DetruitExport();
  }
  std::filesystem::remove(sCible + ".pdf");
  state.counters["pages_par_s"] = benchmark::Counter(double(state.iterations() * PAGES), benchmark::Counter::kIsRate);
  state.counters["octets"] = double(nOctets);
  state.counters["pic_memoire_Mo"] = dPicMemoireMo();
}
BENCHMARK(BM_ExportPdf500Pages)->Arg(0)->Arg(1)->ArgName("protege")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
