// Compression and expansion throughput of the library's LZW container against zlib at levels 1
// and 6, on the same corpus: serialised records (words, doubles, marked texts) mixed with text
// and some incompressible bytes, as report definitions and print states are.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/compression/CCompresseur.h"

namespace {
using Octets = std::vector<uint8_t>;

// Built once, on the first call, and shared by every benchmark here. Each of them calls it before
// its timed loop, so the cost of building the corpus stays out of the figures.
const Octets& Corpus() {
  static const Octets s_corpus = [] {
    static const char* const aMots[] = {"Etat", "Bloc", "Champ", "Rubrique", "Libelle", "Total", "Client",
                                        "Facture", "Date", "Montant", "Police", "Arial", "Page", "Cadre"};
    // The fixed seed, with plain remainders instead of library distributions, gives the same
    // corpus on each run, so ratios can be compared between builds.
    std::mt19937 gen(42);
    CZVBuffer cl;
    // The size is tested before each record, so the corpus ends at or a little past 4 MiB
    // (4,194,304 bytes), on a whole record.
    while (cl.nGetTaille() < (4u << 20)) {
      const uint32_t nDebut = cl.nDebutEcritureBloc();
      cl.EcritU32(gen() % 40);
      for (int i = 0; i < 4; ++i) cl.EcritDouble((gen() % 20000) / 100.0);
      std::string s;
      for (int i = 0, n = 1 + gen() % 6; i < n; ++i) s += std::string(aMots[gen() % std::size(aMots)]) + ' ';
      // The extra byte is the text's terminating zero.
      cl.Ecrit(s.data(), static_cast<uint32_t>(s.size() + 1));
      if (gen() % 16 == 0) {  // an embedded image or other packed data
        uint8_t ab[256];
        for (auto& b : ab) b = static_cast<uint8_t>(gen());
        cl.Ecrit(ab, sizeof ab);
      }
      cl.nFinEcritureBloc(nDebut);
    }
    // The bytes are copied out because the buffer dies with the lambda.
    return Octets(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
  }();
  return s_corpus;
}

// The output starts at the largest size the compressor announces and is cut afterwards to the
// value bCompresse returns, which serves as a byte count here despite its prefix.
Octets CompresseLZW(const Octets& entree) {
  CCompresseur cl(true);
  Octets sortie(cl.nGetTailleMaxSortie(static_cast<uint32_t>(entree.size())));
  cl.SetEntree(entree.data(), static_cast<uint32_t>(entree.size()));
  cl.SetSortie(sortie.data(), static_cast<uint32_t>(sortie.size()));
  sortie.resize(static_cast<size_t>(cl.bCompresse()));
  return sortie;
}

Octets CompresseZlib(const Octets& entree, int nNiveau) {
  // In and out value: the capacity going in, the compressed length once compress2 returns.
  uLongf nSortie = compressBound(entree.size());
  Octets sortie(nSortie);
  compress2(sortie.data(), &nSortie, entree.data(), entree.size(), nNiveau);
  sortie.resize(nSortie);
  return sortie;
}

// Throughput counts the clear bytes in both directions, so compression and expansion rates compare
// directly. The ratio is compressed over clear: 1 MB out of 4 MB gives 0.25, and lower is better.
void Rapporte(benchmark::State& state, size_t nClair, size_t nCompresse) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nClair));
  state.counters["ratio"] = static_cast<double>(nCompresse) / static_cast<double>(nClair);
}

void BM_LZW_Compression(benchmark::State& state) {
  const Octets& corpus = Corpus();
  CCompresseur cl(true);
  // Allocated once outside the loop, so that only the compression is timed.
  Octets sortie(cl.nGetTailleMaxSortie(static_cast<uint32_t>(corpus.size())));
  int n = 0;
  for (auto _ : state) {
    cl.SetEntree(corpus.data(), static_cast<uint32_t>(corpus.size()));
    cl.SetSortie(sortie.data(), static_cast<uint32_t>(sortie.size()));
    n = cl.bCompresse();
    benchmark::DoNotOptimize(n);
  }
  Rapporte(state, corpus.size(), static_cast<size_t>(n));
}

void BM_LZW_Expansion(benchmark::State& state) {
  const Octets& corpus = Corpus();
  const Octets conteneur = CompresseLZW(corpus);
  CCompresseur cl(true);
  // The container holds no more than the corpus, so its clear size is enough.
  Octets sortie(corpus.size());
  for (auto _ : state) {
    cl.SetEntree(conteneur.data(), static_cast<uint32_t>(conteneur.size()));
    cl.SetSortie(sortie.data(), static_cast<uint32_t>(sortie.size()));
    benchmark::DoNotOptimize(cl.bDecompresse());
  }
  Rapporte(state, corpus.size(), conteneur.size());
}

void BM_Zlib_Compression(benchmark::State& state) {
  const Octets& corpus = Corpus();
  const int nNiveau = static_cast<int>(state.range(0));
  Octets sortie(compressBound(corpus.size()));
  uLongf nSortie = 0;
  for (auto _ : state) {
    // compress2 overwrote this with the last result's length, so the full capacity is restored
    // before each pass.
    nSortie = sortie.size();
    benchmark::DoNotOptimize(compress2(sortie.data(), &nSortie, corpus.data(), corpus.size(), nNiveau));
  }
  Rapporte(state, corpus.size(), nSortie);
}

void BM_Zlib_Expansion(benchmark::State& state) {
  const Octets& corpus = Corpus();
  const Octets compresse = CompresseZlib(corpus, static_cast<int>(state.range(0)));
  Octets sortie(corpus.size());
  for (auto _ : state) {
    // The capacity must cover the whole clear text, whose size the caller has to know: the zlib
    // stream does not carry it.
    uLongf nSortie = sortie.size();
    benchmark::DoNotOptimize(uncompress(sortie.data(), &nSortie, compresse.data(), compresse.size()));
  }
  Rapporte(state, corpus.size(), compresse.size());
}

// The buffer's whole path as a record writer and reader use it: encode, load, decode.
void BM_ZVBuffer_EncodeDecode(benchmark::State& state) {
  const Octets& corpus = Corpus();
  size_t nEncode = 0;
  for (auto _ : state) {
    // Both buffers are made anew in each pass, so their construction and filling are timed too,
    // unlike in the benchmarks above.
    CZVBuffer ecrivain(1, 0, 64);
    ecrivain.Ecrit(corpus.data(), static_cast<uint32_t>(corpus.size()));
    ecrivain.bEncode();
    // Read after bEncode, so the ratio uses the encoded size.
    nEncode = ecrivain.nGetTaille();
    CZVBuffer lecteur(1, 0, 64);
    lecteur.EcritEncode(ecrivain.pGetDonnees(), ecrivain.nGetTaille());
    benchmark::DoNotOptimize(lecteur.Decode());
  }
  // The corpus counts once per pass although it is encoded and decoded, so this is the round
  // trip's throughput.
  Rapporte(state, corpus.size(), nEncode);
}
}  // namespace

BENCHMARK(BM_LZW_Compression)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LZW_Expansion)->Unit(benchmark::kMillisecond);
// Each Arg registers a separate run, whose level the function reads as state.range(0).
BENCHMARK(BM_Zlib_Compression)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zlib_Expansion)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZVBuffer_EncodeDecode)->Unit(benchmark::kMillisecond);
