// What the whole-document benchmarks share: a run measured in a child process of its own (so
// that its peak memory is its own and not that of the runs before it), its processor time, and
// the page count of the PDF file it wrote.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace klbench {

// The library file the runs load: empty for the one built beside the benchmark, else another
// build's (--ledger_library=FILE), so that today's build can run beside a new one under the same
// host and the PDF files of both can be compared.
inline std::string& sBibliotheque() {
  static std::string s_s;
  return s_s;
}

// With KLPRINT_BENCH_GARDE=PREFIX set the PDF file of a run is kept as PREFIX-NAME.pdf, so that the
// files of two builds can be compared (bench/compare_builds.py).
inline void GardePdf(const std::string& sPdf, const std::string& sNom) {
  const char* pszGarde = std::getenv("KLPRINT_BENCH_GARDE");
  if (pszGarde == nullptr) return;
  std::error_code ec;
  std::filesystem::copy_file(sPdf, std::string(pszGarde) + "-" + sNom + ".pdf",
                             std::filesystem::copy_options::overwrite_existing, ec);
}

// The page count of the PDF file, as qpdf reads it; 0 when it cannot be read.
inline int nPagesPdf(const std::string& sPdf) {
  std::unique_ptr<FILE, int (*)(FILE*)> pFlux(popen(("qpdf --show-npages '" + sPdf + "' 2>/dev/null").c_str(), "r"),
                                              pclose);
  int nPages = 0;
  if (!pFlux || std::fscanf(pFlux.get(), "%d", &nPages) != 1) return 0;
  return nPages;
}

// What a child's run sends back to the benchmark.
struct STMesure {
  double dSecondes = 0.0;
  bool bComplet = false;
  char szErreur[200] = {};
};

// Runs fnMesure (which answers an STMesure) in a child process: its answer, and the child's
// peak memory and times in the rusage record. With KLBENCH_IN_PROCESS set it runs in this
// process instead, for a memory profiler that does not follow a fork (the peak is then the
// process's so far).
template <typename F>
STMesure stMesureDansFils(F&& fnMesure, rusage& stUsage) {
  if (std::getenv("KLBENCH_IN_PROCESS") != nullptr) {
    const STMesure st = fnMesure();
    getrusage(RUSAGE_SELF, &stUsage);
    return st;
  }
  STMesure stMesure;
  int anTube[2];
  if (pipe(anTube) != 0) return stMesure;
  const pid_t nFils = fork();
  if (nFils == 0) {
    close(anTube[0]);
    const STMesure st = fnMesure();
    const bool bEcrit = write(anTube[1], &st, sizeof(st)) == ssize_t(sizeof(st));
    _exit(bEcrit ? 0 : 1);
  }
  close(anTube[1]);
  const bool bLu = nFils > 0 && read(anTube[0], &stMesure, sizeof(stMesure)) == ssize_t(sizeof(stMesure));
  close(anTube[0]);
  int nStatut = 0;
  if (nFils > 0) wait4(nFils, &nStatut, 0, &stUsage);
  if (!bLu) stMesure.bComplet = false;
  return stMesure;
}

// The child's processor time, every thread and the kernel's part: on a busy machine it says more
// than the wall time does.
inline double dSecondesCpu(const rusage& st) {
  return double(st.ru_utime.tv_sec + st.ru_stime.tv_sec) + double(st.ru_utime.tv_usec + st.ru_stime.tv_usec) / 1e6;
}

// The counters of a ledger run: its size, speed, peak memory, processor time and PDF size.
inline void CompteursGrandLivre(benchmark::State& state, const STMesure& stMesure, const rusage& stUsage, int nRecords,
                                int nPages, const std::string& sPdf) {
  const double dSecondes = stMesure.dSecondes > 0.0 ? stMesure.dSecondes : 1.0;
  state.counters["records"] = nRecords;
  state.counters["pages"] = nPages;
  state.counters["pages_per_second"] = nPages / dSecondes;
  state.counters["records_per_second"] = nRecords / dSecondes;
  state.counters["peak_memory_MB"] = double(stUsage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  state.counters["cpu_seconds"] = dSecondesCpu(stUsage);
  std::error_code ec;
  state.counters["pdf_MB"] = double(std::filesystem::file_size(sPdf, ec)) / (1024.0 * 1024.0);
}

}  // namespace klbench
