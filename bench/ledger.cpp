// A ledger of sales records printed to PDF through the print functions, as a host program would:
// a page header with the column titles, six cells per record printed as zone texts (function 37),
// a thin line under each row, a subtotal after each region and "Page n of N" at the foot of each
// page. At 10 000 and 100 000 records: pages and records per second, and the peak resident memory
// of the run. Each run is a child process of its own, so that its peak is its own and not that
// of the runs before it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/MesureFils.h"
#include "bench/GrandLivreFonctions.h"
#include "examples/DocumentDemo.h"

namespace {

using kldemo::U16;
using klbench::STMesure;
using klbench::dSecondesCpu;
using klbench::nPagesPdf;

using klbench::CGrandLivre;
using klbench::CLIENTS;
using klbench::POLICE_CELLULE;
using klbench::POLICE_ENTETE;
using klbench::POLICE_TOTAL;
using klbench::nPagesPrevues;

using klbench::stImprime;

// The document printed by fnImprime, measured in a child process of its own.
template <typename F>
STMesure stMesureDansFils(const std::string& sPdf, F&& fnImprime, rusage& stUsage) {
  return klbench::stMesureDansFils([&] { return stImprime(sPdf, fnImprime); }, stUsage);
}

std::filesystem::path cheDossierBench() {
  const std::filesystem::path che = std::filesystem::temp_directory_path() / ("klprint-ledger-" + std::to_string(getpid()));
  std::filesystem::create_directories(che);
  return che;
}

void BM_GrandLivrePDF(benchmark::State& state) {
  const int nRecords = int(state.range(0));
  const std::filesystem::path cheDossier = cheDossierBench();
  const std::string sPdf = (cheDossier / "ledger.pdf").string();
  STMesure stMesure;
  rusage stUsage{};
  for (auto _ : state) {
    stMesure = stMesureDansFils(
        sPdf, [nRecords](kldemo::CImpression& clImp) { CGrandLivre(clImp, nRecords).Imprime(nRecords); }, stUsage);
    state.SetIterationTime(stMesure.dSecondes);
  }
  const int nPages = nPagesPdf(sPdf);
  if (!stMesure.bComplet) state.SkipWithError(stMesure.szErreur[0] ? stMesure.szErreur : "the print run failed");
  // what was measured is only worth reporting when the whole ledger reached the file
  else if (nPages != nPagesPrevues(nRecords)) state.SkipWithError("the PDF file does not hold every page");
  klbench::CompteursGrandLivre(state, stMesure, stUsage, nRecords, nPages, sPdf);
  klbench::GardePdf(sPdf, std::to_string(nRecords));
  std::error_code ec;
  std::filesystem::remove_all(cheDossier, ec);
}
BENCHMARK(BM_GrandLivrePDF)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

// One long text of words: as a zone text in a box of the page (argument 0), which shows what
// the box holds, or as a multi-line text (argument 1), which runs over as many pages as it
// takes. Its length in MB is the second argument: time and memory should follow it linearly.
void BM_TexteLongPDF(benchmark::State& state) {
  const bool bMultiligne = state.range(0) != 0;
  const size_t nTaille = size_t(state.range(1)) << 20;
  std::string sTexte;
  sTexte.reserve(nTaille + 16);
  for (int i = 0; sTexte.size() < nTaille; ++i) sTexte += CLIENTS[i % std::size(CLIENTS)] + std::string(i % 9 == 8 ? "\r\n" : " ");
  const std::filesystem::path cheDossier = cheDossierBench();
  const std::string sPdf = (cheDossier / "long.pdf").string();
  STMesure stMesure;
  rusage stUsage{};
  for (auto _ : state) {
    stMesure = stMesureDansFils(
        sPdf,
        [&](kldemo::CImpression& clImp) {
          clImp.Selectionne(POLICE_CELLULE);
          if (bMultiligne) {
            clImp.Position(0.0, 0.0);
            clImp.Ligne(sTexte);
          } else {
            clImp.Zone(sTexte, 20.0, 20.0, 190.0, 270.0);
          }
        },
        stUsage);
    state.SetIterationTime(stMesure.dSecondes);
  }
  if (!stMesure.bComplet) state.SkipWithError(stMesure.szErreur[0] ? stMesure.szErreur : "the print run failed");
  state.counters["pages"] = nPagesPdf(sPdf);
  state.counters["peak_memory_MB"] = double(stUsage.ru_maxrss) / 1024.0;
  state.counters["cpu_seconds"] = dSecondesCpu(stUsage);
  std::error_code ec;
  std::filesystem::remove_all(cheDossier, ec);
}
BENCHMARK(BM_TexteLongPDF)
    ->ArgsProduct({{0, 1}, {1, 10}})
    ->ArgNames({"multiline", "MB"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseManualTime();

}  // namespace
