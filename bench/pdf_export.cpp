// A 500-page text-heavy PDF written by the stand-in page object's PDF writer: pages per second,
// bytes made, and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "platform/vm/lib/page/CDessinPdf.h"
#include "platform/vm/lib/page/CFinitionPdf.h"

namespace {

using namespace klvm;

constexpr int PAGES = 500;
constexpr int LIGNES = 60;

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

}  // namespace
