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
#include "examples/DocumentDemo.h"

namespace {

using kldemo::U16;
using klbench::STMesure;
using klbench::dSecondesCpu;
using klbench::nPagesPdf;

constexpr int POLICE_ENTETE = 1, POLICE_CELLULE = 2, POLICE_TOTAL = 3;
constexpr double HAUT = 30.0, BAS = 272.0, LIGNE = 5.0;  // body of a page, row height (mm)
constexpr int LIGNES_PAGE = int((BAS - HAUT) / LIGNE);    // rows (records and subtotals) per page
constexpr int REGION = 40;                                // records per region
constexpr double COLONNES[7] = {15.0, 40.0, 85.0, 115.0, 140.0, 165.0, 195.0};
const char* const TITRES[6] = {"Date", "Customer", "Region", "Quantity", "Unit price", "Amount"};
const char* const CLIENTS[] = {"Anderson Ltd",  "Baker & Sons",   "Carter Supplies", "Dalton Trading",
                               "Evans Retail",  "Foster Imports", "Grant Wholesale", "Harper Stores",
                               "Irwin Partners", "Jensen Goods",  "Keller Market",   "Lambert Co"};
const char* const REGIONS[] = {"North", "South", "East", "West", "Centre"};

std::string sMontant(long nCentimes) {
  char sz[32];
  std::snprintf(sz, sizeof(sz), "%ld.%02ld", nCentimes / 100, nCentimes % 100);
  return sz;
}

// The rows of the document: each record, and a subtotal after every region.
int nLignes(int nRecords) { return nRecords + (nRecords + REGION - 1) / REGION; }
int nPagesPrevues(int nRecords) { return (nLignes(nRecords) + LIGNES_PAGE - 1) / LIGNES_PAGE; }

class CGrandLivre {
 public:
  CGrandLivre(kldemo::CImpression& clImp, int nRecords) : m_clImp(clImp), m_nPagesTotal(nPagesPrevues(nRecords)) {}

  void Imprime(int nRecords) {
    long nTotalRegion = 0;
    for (int i = 0; i < nRecords; ++i) {
      const int nQuantite = 1 + (i * 7) % 23;
      const long nPrix = 150 + (i * 37) % 9850;
      const long nMontant = nQuantite * nPrix;
      char szDate[16];
      std::snprintf(szDate, sizeof(szDate), "2026-%02d-%02d", 1 + (i / 28) % 12, 1 + i % 28);
      const std::string asCellules[6] = {szDate,
                                         CLIENTS[i % std::size(CLIENTS)],
                                         REGIONS[(i / REGION) % std::size(REGIONS)],
                                         std::to_string(nQuantite),
                                         sMontant(nPrix),
                                         sMontant(nMontant)};
      Rangee(asCellules, POLICE_CELLULE);
      nTotalRegion += nMontant;
      if ((i + 1) % REGION == 0 || i + 1 == nRecords) {
        const std::string asTotal[6] = {"", "Subtotal", REGIONS[(i / REGION) % std::size(REGIONS)], "", "",
                                        sMontant(nTotalRegion)};
        Rangee(asTotal, POLICE_TOTAL);
        nTotalRegion = 0;
      }
    }
    PiedDePage();
  }

 private:
  void Rangee(const std::string (&asCellules)[6], int nPolice) {
    if (m_nLigne == LIGNES_PAGE || m_nPage == 0) NouvellePage();
    const double dY = HAUT + m_nLigne * LIGNE;
    m_clImp.Selectionne(nPolice);
    for (int c = 0; c < 6; ++c)
      if (!asCellules[c].empty()) m_clImp.Zone(asCellules[c], COLONNES[c] + 1.0, dY + 0.5, COLONNES[c + 1] - 1.0, dY + LIGNE);
    m_clImp.Trait(COLONNES[0], dY + LIGNE, COLONNES[6], dY + LIGNE, 0.1);
    ++m_nLigne;
  }

  void NouvellePage() {
    if (m_nPage > 0) {
      PiedDePage();
      m_clImp.Appelle(6, 0, {});
    }
    ++m_nPage;
    m_nLigne = 0;
    m_clImp.Selectionne(POLICE_ENTETE);
    m_clImp.Zone("Sales ledger", COLONNES[0], 12.0, COLONNES[6], 20.0);
    for (int c = 0; c < 6; ++c) m_clImp.Zone(TITRES[c], COLONNES[c] + 1.0, HAUT - 6.0, COLONNES[c + 1] - 1.0, HAUT - 0.5);
    m_clImp.Trait(COLONNES[0], HAUT, COLONNES[6], HAUT, 0.4);
  }

  void PiedDePage() {
    m_clImp.Selectionne(POLICE_CELLULE);
    m_clImp.Zone("Page " + std::to_string(m_nPage) + " of " + std::to_string(m_nPagesTotal), 90.0, 280.0, 130.0, 286.0);
  }

  kldemo::CImpression& m_clImp;
  const int m_nPagesTotal;
  int m_nPage = 0;
  int m_nLigne = 0;
};

// A document printed in this process by the function given; the clock runs from the opening of
// the job to the end of the document.
template <typename F>
STMesure stImprime(const std::string& sPdf, F&& fnImprime) {
  STMesure st;
  kldemo::CSession clSession;
  if (!clSession.bPrete()) {
    std::snprintf(st.szErreur, sizeof(st.szErreur), "%s", clSession.sGetErreur().c_str());
    return st;
  }
  const auto tDebut = std::chrono::steady_clock::now();
  kldemo::CImpression clImp(clSession.clAppels());
  clImp.Appelle(20, 2, {kldemo::DESTINATION_PDF, U16(sPdf)});
  clImp.Police(POLICE_ENTETE, 11, 1, u"Arial");
  clImp.Police(POLICE_CELLULE, 9, 0, u"Arial");
  clImp.Police(POLICE_TOTAL, 9, 1, u"Arial");
  fnImprime(clImp);
  clImp.Appelle(40, 0, {});
  st.dSecondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - tDebut).count();
  st.bComplet = clImp.bComplet();
  if (!st.bComplet) std::snprintf(st.szErreur, sizeof(st.szErreur), "a print function is not available");
  return st;
}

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
  const double dSecondes = stMesure.dSecondes > 0.0 ? stMesure.dSecondes : 1.0;
  state.counters["pages"] = nPages;
  state.counters["pages_per_second"] = nPages / dSecondes;
  state.counters["records_per_second"] = nRecords / dSecondes;
  state.counters["peak_memory_MB"] = double(stUsage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  state.counters["cpu_seconds"] = dSecondesCpu(stUsage);
  std::error_code ec;
  state.counters["pdf_MB"] = double(std::filesystem::file_size(sPdf, ec)) / (1024.0 * 1024.0);
  // kept where asked, so that the files of two builds can be compared
  if (const char* pszGarde = std::getenv("KLPRINT_BENCH_GARDE"))
    std::filesystem::copy_file(sPdf, std::string(pszGarde) + "-" + std::to_string(nRecords) + ".pdf",
                               std::filesystem::copy_options::overwrite_existing, ec);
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
