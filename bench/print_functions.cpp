// 1 000 pages of the demo document's mixed calls (fonts, positions, text lines and zones, lines,
// framed rectangles, an image, a barcode, page numbers and breaks) printed to PDF through the
// host: pages per second, and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/MesureFils.h"
#include "examples/DocumentDemo.h"

namespace {

using klbench::nPagesPdf;

constexpr int NB_PAGES = 1000;

double dMemoireMaxMo() {
  rusage st{};
  getrusage(RUSAGE_SELF, &st);
  return double(st.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_MillePagesPDF(benchmark::State& state) {
  const std::filesystem::path cheDossier =
      std::filesystem::temp_directory_path() / ("klprint-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(cheDossier);
  const std::string sPdf = (cheDossier / "bench.pdf").string();
  const std::string sImage = (cheDossier / "picture.png").string();
  if (!kldemo::bEcritImage(sImage)) {
    state.SkipWithError("the picture cannot be written");
    return;
  }
  kldemo::CSession clSession;
  if (!clSession.bPrete()) {
    state.SkipWithError(clSession.sGetErreur().c_str());
    return;
  }
  bool bComplet = true;
  for (auto _ : state) bComplet = kldemo::bImprimeDocument(clSession, sPdf, sImage, NB_PAGES) && bComplet;
  if (!bComplet) state.SkipWithError("a print function is not available");
  // what was measured is only worth reporting when the whole document reached the file
  if (nPagesPdf(sPdf) != NB_PAGES) state.SkipWithError("the PDF file does not hold every page");
  state.counters["pages_per_second"] =
      benchmark::Counter(double(NB_PAGES) * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_memory_MB"] = dMemoireMaxMo();
  std::error_code ec;
  state.counters["pdf_MB"] = double(std::filesystem::file_size(sPdf, ec)) / (1024.0 * 1024.0);
  std::filesystem::remove_all(cheDossier, ec);
}
BENCHMARK(BM_MillePagesPDF)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
