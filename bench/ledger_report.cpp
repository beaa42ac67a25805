// The ledger report printed to PDF as a host program prints it: the compiled definition in the
// report store, the sales in an SQLite data file, the report printed by number through the
// report functions. Reports pages and records per second and the peak resident memory of the
// run, over 10 000 and 100 000 records made by the sales rule (examples/data/VENTES.h), or
// over the records of a data file given with --ledger_data=FILE (a table SALES as that rule
// makes it). Each run is a child process of its own, so that its peak is its own. The page totals
// hold the pages until the end: run it with KLPRINT_SPILL_BOUND (bytes) set to see the held
// commands spilled earlier or later; spill_bound_MB says which bound the run had.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/MesureFils.h"
#include "examples/GrandLivreDemo.h"

namespace {

using klbench::STMesure;
using klbench::dSecondesCpu;
using klbench::nPagesPdf;

std::string g_sBaseDonnee;  // --ledger_data

int nEnregistrements(const std::string& sBase) {
  sqlite3* p = nullptr;
  int n = -1;
  if (sqlite3_open_v2(sBase.c_str(), &p, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* pStmt = nullptr;
    if (sqlite3_prepare_v2(p, "SELECT count(*) FROM SALES", -1, &pStmt, nullptr) == SQLITE_OK &&
        sqlite3_step(pStmt) == SQLITE_ROW)
      n = sqlite3_column_int(pStmt, 0);
    sqlite3_finalize(pStmt);
  }
  sqlite3_close(p);
  return n;
}

// The ledger printed in this process; the clock runs from the print call until the host has
// closed the library's components, when the PDF file is complete.
STMesure stImprime(const std::string& sDossier, const std::string& sBase, const std::string& sPdf) {
  STMesure st;
  std::string sErreur;
  std::chrono::steady_clock::time_point tDebut;
  {
    kldemo::CSession clSession;
    if (!clSession.bPrete()) {
      std::snprintf(st.szErreur, sizeof(st.szErreur), "%s", clSession.sGetErreur().c_str());
      return st;
    }
    tDebut = std::chrono::steady_clock::now();
    st.bComplet = kldemo::bImprimeGrandLivre(clSession, sDossier, sBase, sPdf, &sErreur);
  }
  st.dSecondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - tDebut).count();
  if (!st.bComplet) std::snprintf(st.szErreur, sizeof(st.szErreur), "%s", sErreur.c_str());
  return st;
}

// Argument: the records made by the rule, or 0 for the data file given on the command line.
void BM_EtatGrandLivrePDF(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-ledger-report-" + std::to_string(getpid()));
  fs::create_directories(cheDossier);
  std::string sErreur;
  std::string sBase = g_sBaseDonnee;
  if (state.range(0) > 0) {
    sBase = (cheDossier / "sales.db").string();
    if (!VENTES_bEcritBase(sBase, int(state.range(0)), &sErreur)) state.SkipWithError(sErreur.c_str());
  }
  const int nRecords = nEnregistrements(sBase);
  if (nRecords < 0) state.SkipWithError("the data file has no table SALES");
  if (!kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur)) state.SkipWithError(sErreur.c_str());
  const std::string sPdf = (cheDossier / "ledger.pdf").string();
  STMesure stMesure;
  rusage stUsage{};
  for (auto _ : state) {
    if (nRecords < 0) break;
    stMesure = klbench::stMesureDansFils([&] { return stImprime(cheDossier.string(), sBase, sPdf); }, stUsage);
    state.SetIterationTime(stMesure.dSecondes);
  }
  const int nPages = nPagesPdf(sPdf);
  if (!stMesure.bComplet) state.SkipWithError(stMesure.szErreur[0] ? stMesure.szErreur : "the print run failed");
  else if (nPages == 0) state.SkipWithError("the PDF file is not complete");
  const double dSecondes = stMesure.dSecondes > 0.0 ? stMesure.dSecondes : 1.0;
  state.counters["records"] = nRecords;
  state.counters["pages"] = nPages;
  state.counters["pages_per_second"] = nPages / dSecondes;
  state.counters["records_per_second"] = nRecords / dSecondes;
  state.counters["peak_memory_MB"] = double(stUsage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  state.counters["cpu_seconds"] = dSecondesCpu(stUsage);
  const char* pszBorne = std::getenv("KLPRINT_SPILL_BOUND");
  state.counters["spill_bound_MB"] = (pszBorne != nullptr ? std::atof(pszBorne) : double(64 << 20)) / (1024.0 * 1024.0);
  std::error_code ec;
  state.counters["pdf_MB"] = double(fs::file_size(sPdf, ec)) / (1024.0 * 1024.0);
  fs::remove_all(cheDossier, ec);
}

}  // namespace

int main(int argc, char** argv) {
  // our own option first: the benchmark library refuses the ones it does not know
  std::vector<char*> tabArguments;
  const char* const OPTION = "--ledger_data=";
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], OPTION, std::strlen(OPTION)) == 0)
      g_sBaseDonnee = std::filesystem::absolute(argv[i] + std::strlen(OPTION)).string();
    else
      tabArguments.push_back(argv[i]);
  }
  auto* pclBanc = benchmark::RegisterBenchmark("BM_EtatGrandLivrePDF", BM_EtatGrandLivrePDF);
  if (g_sBaseDonnee.empty())
    pclBanc->Arg(10000)->Arg(100000);
  else
    pclBanc->Arg(0);
  pclBanc->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
  int nArguments = int(tabArguments.size());
  benchmark::Initialize(&nArguments, tabArguments.data());
  if (benchmark::ReportUnrecognizedArguments(nArguments, tabArguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
