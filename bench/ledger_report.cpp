// The ledger report printed to PDF as a host program prints it: the compiled definition in the
// report store, the sales in an SQLite data file, the report printed by number through the
// report functions. Reports pages and records per second and the peak resident memory of the
// run, over 10 000 and 100 000 records made by the sales rule (examples/data/VENTES.h), or
// over the records of a data file given with --ledger_data=FILE (a table SALES as that rule
// makes it), or over --ledger_records=N records made by the rule. Each run is a child process of
// its own, so that its peak is its own. Each size runs with the foot "Page n of N" (totals 1: the
// pages are held until the end) and "Page n" (totals 0), each beside the same ledger through the
// print functions with the same foot (bench/GrandLivreFonctions.h); the last lines give the
// report's time over theirs. The pairs run --ledger_pairs=K times (3 by default), alternating, and
// the ratio is that of the median times: a shared machine's load moves a single run's wall clock
// by a quarter or more. --ledger_library=FILE loads another build's libklprint.so under this host
// (bench/compare_builds.py compares two builds' files so). Run it with KLPRINT_SPILL_BOUND (bytes) set to see the held commands
// spilled earlier or later; spill_bound_MB says which bound the run had.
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
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/GrandLivreFonctions.h"
#include "bench/MesureFils.h"
#include "examples/GrandLivreDemo.h"

namespace {

using klbench::STMesure;
using klbench::dSecondesCpu;
using klbench::nPagesPdf;

std::string g_sBaseDonnee;  // --ledger_data
int g_nRecords = 0;         // --ledger_records
int g_nPaires = 3;          // --ledger_pairs

constexpr char16_t NOM_SANS_TOTAL[] = u"SalesLedgerPageOnly";

// The ledger with "Page n" alone at its foot: nothing waits for the page count.
def::Etat EtatSansTotal() {
  def::Etat e = def::EtatGrandLivre();
  e.nom = NOM_SANS_TOTAL;
  for (def::Bloc& b : e.blocs)
    for (def::Champ& c : b.champs)
      if (c.element.nom == u"PageNumber") {
        c.typeCalcul = 17;  // the page number
        c.texte = u"Page [NUMPAGE]";
      }
  return e;
}

// Seconds of each run by kind (0 report, 1 print functions), records and totals setting.
std::map<std::tuple<int, int, int>, std::vector<double>> g_tabSecondes;

double dMediane(std::vector<double> ad) {
  std::sort(ad.begin(), ad.end());
  const size_t n = ad.size();
  return n % 2 == 1 ? ad[n / 2] : (ad[n / 2 - 1] + ad[n / 2]) / 2.0;
}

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
STMesure stImprime(const std::string& sDossier, const std::string& sBase, const std::string& sPdf,
                   const char16_t* pszEtat) {
  STMesure st;
  std::string sErreur;
  std::chrono::steady_clock::time_point tDebut;
  {
    kldemo::CSession clSession(klbench::sBibliotheque());
    if (!clSession.bPrete()) {
      std::snprintf(st.szErreur, sizeof(st.szErreur), "%s", clSession.sGetErreur().c_str());
      return st;
    }
    tDebut = std::chrono::steady_clock::now();
    st.bComplet = kldemo::bImprimeGrandLivre(clSession, sDossier, sBase, sPdf, &sErreur, pszEtat);
  }
  st.dSecondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - tDebut).count();
  if (!st.bComplet) std::snprintf(st.szErreur, sizeof(st.szErreur), "%s", sErreur.c_str());
  return st;
}

// Arguments: the records made by the rule, or 0 for the data file given on the command line;
// whether the foot shows the page count.
void BM_EtatGrandLivrePDF(benchmark::State& state) {
  const bool bTotal = state.range(1) != 0;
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
  if (!kldemo::bEcritDefinitionGrandLivre(cheDossier.string(), &sErreur, bTotal ? def::EtatGrandLivre() : EtatSansTotal()))
    state.SkipWithError(sErreur.c_str());
  const std::string sPdf = (cheDossier / "ledger.pdf").string();
  STMesure stMesure;
  rusage stUsage{};
  for (auto _ : state) {
    if (nRecords < 0) break;
    stMesure = klbench::stMesureDansFils(
        [&] { return stImprime(cheDossier.string(), sBase, sPdf, bTotal ? def::GRANDLIVRE_NOM : NOM_SANS_TOTAL); }, stUsage);
    state.SetIterationTime(stMesure.dSecondes);
  }
  const int nPages = nPagesPdf(sPdf);
  if (!stMesure.bComplet) state.SkipWithError(stMesure.szErreur[0] ? stMesure.szErreur : "the print run failed");
  else if (nPages == 0) state.SkipWithError("the PDF file is not complete");
  klbench::CompteursGrandLivre(state, stMesure, stUsage, nRecords, nPages, sPdf);
  state.counters["totals"] = bTotal;
  if (stMesure.bComplet) g_tabSecondes[std::make_tuple(0, nRecords, int(bTotal))].push_back(stMesure.dSecondes);
  const char* pszBorne = std::getenv("KLPRINT_SPILL_BOUND");
  state.counters["spill_bound_MB"] = (pszBorne != nullptr ? std::atof(pszBorne) : double(64 << 20)) / (1024.0 * 1024.0);
  klbench::GardePdf(sPdf, "report-" + std::to_string(nRecords) + "-" + std::to_string(int(bTotal)));
  std::error_code ec;
  fs::remove_all(cheDossier, ec);
}

// The same ledger through the print functions, with the same foot; arguments as above (the
// records made by the rule only).
void BM_FonctionsGrandLivrePDF(benchmark::State& state) {
  namespace fs = std::filesystem;
  const int nRecords = int(state.range(0));
  const bool bTotal = state.range(1) != 0;
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-ledger-functions-" + std::to_string(getpid()));
  fs::create_directories(cheDossier);
  const std::string sPdf = (cheDossier / "ledger.pdf").string();
  STMesure stMesure;
  rusage stUsage{};
  for (auto _ : state) {
    stMesure = klbench::stMesureDansFils(
        [&] {
          return klbench::stImprime(sPdf, [&](kldemo::CImpression& clImp) {
            klbench::CGrandLivre(clImp, nRecords, bTotal).Imprime(nRecords);
          });
        },
        stUsage);
    state.SetIterationTime(stMesure.dSecondes);
  }
  const int nPages = nPagesPdf(sPdf);
  if (!stMesure.bComplet) state.SkipWithError(stMesure.szErreur[0] ? stMesure.szErreur : "the print run failed");
  else if (nPages != klbench::nPagesPrevues(nRecords)) state.SkipWithError("the PDF file does not hold every page");
  klbench::CompteursGrandLivre(state, stMesure, stUsage, nRecords, nPages, sPdf);
  state.counters["totals"] = bTotal;
  if (stMesure.bComplet) g_tabSecondes[std::make_tuple(1, nRecords, int(bTotal))].push_back(stMesure.dSecondes);
  klbench::GardePdf(sPdf, "functions-" + std::to_string(nRecords) + "-" + std::to_string(int(bTotal)));
  std::error_code ec;
  fs::remove_all(cheDossier, ec);
}

// The report's median time over the print functions' for each size and setting both ran, with
// the ratio of each pair beside it.
void AfficheRapports() {
  for (const auto& [cle, adEtat] : g_tabSecondes) {
    const auto [nGenre, nRecords, nTotal] = cle;
    if (nGenre != 0) continue;
    const auto it = g_tabSecondes.find(std::make_tuple(1, nRecords, nTotal));
    if (it == g_tabSecondes.end() || it->second.empty()) continue;
    const double dEtat = dMediane(adEtat), dFonctions = dMediane(it->second);
    if (dFonctions <= 0.0) continue;
    std::printf("report / print functions at %d records, totals %d: %.2f (medians %.2f s / %.2f s; pairs:", nRecords,
                nTotal, dEtat / dFonctions, dEtat, dFonctions);
    for (size_t i = 0; i < std::min(adEtat.size(), it->second.size()); ++i)
      std::printf(" %.2f", adEtat[i] / it->second[i]);
    std::printf(")\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // our own option first: the benchmark library refuses the ones it does not know
  std::vector<char*> tabArguments;
  const char* const OPTION = "--ledger_data=";
  const char* const OPTION_RECORDS = "--ledger_records=";
  const char* const OPTION_PAIRES = "--ledger_pairs=";
  const char* const OPTION_BIBLIOTHEQUE = "--ledger_library=";
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], OPTION, std::strlen(OPTION)) == 0)
      g_sBaseDonnee = std::filesystem::absolute(argv[i] + std::strlen(OPTION)).string();
    else if (std::strncmp(argv[i], OPTION_RECORDS, std::strlen(OPTION_RECORDS)) == 0)
      g_nRecords = std::atoi(argv[i] + std::strlen(OPTION_RECORDS));
    else if (std::strncmp(argv[i], OPTION_PAIRES, std::strlen(OPTION_PAIRES)) == 0)
      g_nPaires = std::max(1, std::atoi(argv[i] + std::strlen(OPTION_PAIRES)));
    else if (std::strncmp(argv[i], OPTION_BIBLIOTHEQUE, std::strlen(OPTION_BIBLIOTHEQUE)) == 0)
      klbench::sBibliotheque() = std::filesystem::absolute(argv[i] + std::strlen(OPTION_BIBLIOTHEQUE)).string();
    else
      tabArguments.push_back(argv[i]);
  }
  std::vector<int64_t> tabTailles{10000, 100000};
  if (g_nRecords > 0) tabTailles = {g_nRecords};
  if (!g_sBaseDonnee.empty()) tabTailles = {0};
  // each size and setting: the report, then the print functions, so that a pair runs close together
  for (int64_t nTaille : tabTailles) {
    for (int64_t nTotal : {1, 0}) {
      for (int nPaire = 0; nPaire < g_nPaires; ++nPaire) {
        benchmark::RegisterBenchmark("BM_EtatGrandLivrePDF", BM_EtatGrandLivrePDF)
            ->Args({nTaille, nTotal})->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
        if (nTaille > 0)
          benchmark::RegisterBenchmark("BM_FonctionsGrandLivrePDF", BM_FonctionsGrandLivrePDF)
              ->Args({nTaille, nTotal})->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
      }
    }
  }
  int nArguments = int(tabArguments.size());
  benchmark::Initialize(&nArguments, tabArguments.data());
  if (benchmark::ReportUnrecognizedArguments(nArguments, tabArguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  AfficheRapports();
  benchmark::Shutdown();
  return 0;
}
