// Placing blocks with the layout engine: blocks per second over a run of 100 000 blocks with a
// page top and a footer on every page.
#include <benchmark/benchmark.h>

#include "tests/print/layout/MoteurEssai.h"

namespace {

void PlaceBlocs(benchmark::State& state) {
  constexpr int kBlocs = 100000;
  for (auto _ : state) {
    state.PauseTiming();
    auto* pclJob = new kltest::CJobEssai;
    auto* pclMoteur = new CMoteurEtat;
    auto* e = new kltest::CElementEssai("A", eBLOC_CORPS, 0, 7.5, 0, 40);
    e->Ajoute(new kltest::CElementEssai("c", 14, 1, 6, 0, 20));
    STInfoImpression st;
    st.dReserveBasPage = 5.0;
    pclMoteur->SetInfoImpression(st);
    pclMoteur->Demarre(0, pclJob, pclJob, 0, 0);
    state.ResumeTiming();
    for (int i = 0; i < kBlocs; i++) {
      int b = 0;
      pclMoteur->PrintElement(nullptr, e, 1, 0.0, &b, 0, 0);
    }
    int n, c;
    pclMoteur->Finish(&n, &c);
    benchmark::DoNotOptimize(pclJob->m_tabQueue.size());
    state.PauseTiming();
    e->Release();
    delete pclMoteur;
    delete pclJob;
    state.ResumeTiming();
  }
  state.counters["blocks/s"] = benchmark::Counter(double(kBlocs) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(PlaceBlocs)->Unit(benchmark::kMillisecond);

}  // namespace
