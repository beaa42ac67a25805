// The ledger printed again and again in one session, as a host that stays up prints it: one
// library load, one report component, --repeated_prints=N prints (40 by default) of the same
// report over the same 10 000 records to the same PDF file. Reports the heap in use (malloc's
// own count, which does not move with the pages the allocator keeps) and the resident memory
// after the first print and after the last, and their growth per print over the prints after
// the first few (the caches fill during those); the resident memory is read after the allocator
// gave its free pages back (malloc_trim), and also before, as a host sees it. A session that keeps something of every print
// shows a steady growth per print; one that gives it all back shows next to none.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "examples/GrandLivreDemo.h"

namespace {

int g_nImpressions = 40;  // --repeated_prints
constexpr int ECHAUFFEMENT = 5;  // prints that fill the caches before the growth is measured

double dTasKo() {
  const struct mallinfo2 st = mallinfo2();
  return double(st.uordblks + st.hblkhd) / 1024.0;
}

double dResidentKo() {
  std::ifstream f("/proc/self/statm");
  long nTaille = 0, nResident = 0;
  f >> nTaille >> nResident;
  return double(nResident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_ImpressionsRepetees(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-repeated-" + std::to_string(getpid()));
  fs::create_directories(cheDossier);
  const std::string sBase = (cheDossier / "sales.db").string(), sPdf = (cheDossier / "ledger.pdf").string();
  std::string sErreur;
  if (!VENTES_bEcritBase(sBase, int(state.range(0)), &sErreur) ||
      !kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur)) {
    state.SkipWithError(sErreur.c_str());
    return;
  }
  std::vector<double> tabTas, tabResident, tabBrut;  // tabBrut: resident before the free pages go back
  for (auto _ : state) {
    kldemo::CSession clSession;
    if (!clSession.bPrete()) {
      state.SkipWithError(clSession.sGetErreur().c_str());
      break;
    }
    tabTas.clear();
    tabResident.clear();
    tabBrut.clear();
    for (int i = 0; i < g_nImpressions; ++i) {
      if (!kldemo::bImprimeGrandLivre(clSession, cheDossier.string(), sBase, sPdf, &sErreur)) {
        state.SkipWithError(sErreur.c_str());
        break;
      }
      tabBrut.push_back(dResidentKo());
      malloc_trim(0);
      tabTas.push_back(dTasKo());
      tabResident.push_back(dResidentKo());
    }
  }
  const auto Croissance = [](const std::vector<double>& tab, size_t nDebut) {
    return (tab.back() - tab[nDebut]) / double(tab.size() - 1 - nDebut);
  };
  if (int(tabTas.size()) > ECHAUFFEMENT + 1) {
    // over the prints after the first few, and over the second half alone: a session that keeps
    // something of every print grows as much in the second half as over the whole
    const size_t nMoitie = tabTas.size() / 2;
    state.counters["heap_first_kB"] = tabTas.front();
    state.counters["heap_last_kB"] = tabTas.back();
    state.counters["heap_growth_kB_per_print"] = Croissance(tabTas, ECHAUFFEMENT);
    state.counters["heap_growth_2nd_half_kB_per_print"] = Croissance(tabTas, nMoitie);
    state.counters["rss_first_kB"] = tabResident.front();
    state.counters["rss_last_kB"] = tabResident.back();
    state.counters["rss_growth_kB_per_print"] = Croissance(tabResident, ECHAUFFEMENT);
    state.counters["rss_growth_2nd_half_kB_per_print"] = Croissance(tabResident, nMoitie);
    state.counters["rss_untrimmed_growth_kB_per_print"] = Croissance(tabBrut, ECHAUFFEMENT);
  }
  state.counters["prints"] = double(tabTas.size());
  std::error_code ec;
  fs::remove_all(cheDossier, ec);
}

BENCHMARK(BM_ImpressionsRepetees)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> tabArguments;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--repeated_prints=", 18) == 0) {
      g_nImpressions = std::max(ECHAUFFEMENT + 2, std::atoi(argv[i] + 18));
      continue;
    }
    tabArguments.push_back(argv[i]);
  }
  int nArguments = int(tabArguments.size());
  benchmark::Initialize(&nArguments, tabArguments.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
