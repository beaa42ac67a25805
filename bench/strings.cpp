// Host strings, 1252 conversion and the hash tables against the standard types on the same data.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/containers/CHashIntToPtr.h"
#include "foundation/containers/CHashStringToPtr.h"
#include "foundation/host/HostServices.h"
#include "foundation/strings/CXYString.h"
#include "platform/vm/lib/CVMLocale.h"
#include "platform/vm/lib/CVMMemoire.h"

namespace {

// Times the host's strings, its 1252 conversions and its hash tables, with standard-library
// counterparts run on the same input and the same arguments so that results can be compared in
// pairs. Input texts and keys are made before the timed loops. The strings and tables under test
// are built and destroyed inside them, so allocation and release are part of each figure.
// Benchmarks that use host strings or string keys install the host services first.
klvm::CVMMemoire g_clMemoire;
klvm::CVMLocale g_clLocale;

void InstalleHote() {
  g_pclVMMemoire = &g_clMemoire;
  g_pclVMLocale = &g_clLocale;
}

// Repeats the alphabet, so n = 28 ends in ab after the z. The text is pure ASCII.
std::u16string sTexte(size_t n) {
  std::u16string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char16_t>(u'a' + i % 26);
  return s;
}

std::string sAnsi(size_t n) {
  std::string s;
  // The bytes run from 0x60 to 0xFF and start again at i = 160, so a zero byte never appears. With
  // n = 64 half of them are above 0x7F.
  for (size_t i = 0; i < n; ++i) s += static_cast<char>(0x60 + i % 0xA0);  // ASCII and the 0x80-0x9F marks
  return s;
}

void BM_CXYStringCopie(benchmark::State& state) {
  InstalleHote();
  const std::u16string s = sTexte(size_t(state.range(0)));
  const CXYStringW source(s.c_str());
  for (auto _ : state) {
    CXYStringW copie(source);  // shares: one atomic increment
    benchmark::DoNotOptimize(copie.pGetBuffer());
  }
}
// Two lengths show whether the cost of a copy depends on the text, as it does for the standard
// string below.
BENCHMARK(BM_CXYStringCopie)->Arg(16)->Arg(1024);

// Copies the characters each time. Both lengths exceed the short-string storage of the common
// standard libraries, so each copy also allocates.
void BM_U16StringCopie(benchmark::State& state) {
  const std::u16string source = sTexte(size_t(state.range(0)));
  for (auto _ : state) {
    std::u16string copie(source);
    benchmark::DoNotOptimize(copie.data());
  }
}
BENCHMARK(BM_U16StringCopie)->Arg(16)->Arg(1024);

void BM_CXYStringAjoute(benchmark::State& state) {
  InstalleHote();
  for (auto _ : state) {
    CXYStringW s;
    for (int i = 0; i < state.range(0); ++i) s.nAjoute(u"word ", 5);  // exact sizes, no reserve
    benchmark::DoNotOptimize(s.pGetBuffer());
  }
}
BENCHMARK(BM_CXYStringAjoute)->Arg(10)->Arg(1000);

// The counterpart of BM_CXYStringAjoute, also without a reserve. The standard string grows its
// capacity in steps, so most appends find room already there.
void BM_U16StringAjoute(benchmark::State& state) {
  for (auto _ : state) {
    std::u16string s;
    for (int i = 0; i < state.range(0); ++i) s.append(u"word ", 5);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_U16StringAjoute)->Arg(10)->Arg(1000);

void BM_CXYStringDepuis1252(benchmark::State& state) {
  InstalleHote();
  const std::string s = sAnsi(size_t(state.range(0)));
  for (auto _ : state) {
    CXYStringW w;
    // The length is passed explicitly, so the conversion doesn't depend on a terminator.
    w.nSetDepuisMultiOctet(s.data(), int(s.size()), 0, 1252, 0);
    benchmark::DoNotOptimize(w.pGetBuffer());
  }
  // Counts the 1252 bytes read, not the UTF-16 bytes written, which keeps the rate comparable with
  // BM_U16StringDepuisOctets.
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CXYStringDepuis1252)->Arg(64)->Arg(4096);

void BM_CXYStringVers1252(benchmark::State& state) {
  InstalleHote();
  const std::string s = sAnsi(size_t(state.range(0)));
  CXYStringW w;
  // Done once, outside the loop, so that only the way back to 1252 is timed.
  w.nSetDepuisMultiOctet(s.data(), int(s.size()), 0, 1252, 0);
  for (auto _ : state) {
    CXYStringA a;
    a.nConvertitDepuis(w, 1252, 0, nullptr);
    benchmark::DoNotOptimize(a.pGetBuffer());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CXYStringVers1252)->Arg(64)->Arg(4096);

// A baseline for BM_CXYStringDepuis1252. Above 0x7F its characters differ from the converted ones,
// so compare the times and not the texts.
void BM_U16StringDepuisOctets(benchmark::State& state) {
  const std::string s = sAnsi(size_t(state.range(0)));
  for (auto _ : state) {
    std::u16string w(s.begin(), s.end());  // the widening a plain copy does, without the table
    benchmark::DoNotOptimize(w.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_U16StringDepuisOctets)->Arg(64)->Arg(4096);

void BM_CHashIntToPtr(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    CHashIntToPtrBase t;
    // Keys are multiples of 7, hence distinct but not consecutive. The table is filled from empty
    // on each iteration, so its growth is timed too.
    for (int i = 0; i < n; ++i) t.bAjoute(CHashTableBounce::Mot(i * 7), CHashTableBounce::Mot(i));
    CHashTableBounce::Mot v = 0, somme = 0;
    for (int i = 0; i < n; ++i) {
      // The return value decides, not v, because key 0 stores the value 0. With every key found, n
      // = 100 gives a sum of 4950.
      if (t.bCherche(CHashTableBounce::Mot(i * 7), &v, nullptr)) somme += v;
    }
    benchmark::DoNotOptimize(somme);
  }
  // One item is a key both inserted and looked up.
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_CHashIntToPtr)->Arg(100)->Arg(10000);

// Same keys, values and sum as BM_CHashIntToPtr. Nothing is reserved, so rehashing during the fill
// is included.
void BM_UnorderedMapInt(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    std::unordered_map<uintptr_t, uintptr_t> t;
    for (int i = 0; i < n; ++i) t.emplace(uintptr_t(i * 7), uintptr_t(i));
    uintptr_t somme = 0;
    for (int i = 0; i < n; ++i) {
      auto it = t.find(uintptr_t(i * 7));
      if (it != t.end()) somme += it->second;
    }
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_UnorderedMapInt)->Arg(100)->Arg(10000);

std::vector<std::u16string> vCles(int n) {
  std::vector<std::u16string> v;
  for (int i = 0; i < n; ++i) {
    // The last three characters encode i and stay unique up to 6760 keys, even if case is ignored,
    // since each has its own position. For i = 261 the key is Clé-abcde1Ab: 261 % 7 + 3 = 5
    // letters, then 1, A and b.
    v.push_back(u"Cl\u00E9-" + sTexte(size_t(i % 7 + 3)) + char16_t(u'0' + i % 10) + char16_t(u'A' + i / 10 % 26) +
                char16_t(u'a' + i / 260 % 26));
  }
  return v;
}

// The keys carry an accent and both cases, so hashing and comparing them exercises more than plain
// ASCII.
void BM_CHashStringToPtr(benchmark::State& state) {
  InstalleHote();
  const auto cles = vCles(int(state.range(0)));
  for (auto _ : state) {
    CHashStringToPtr t;
    for (const auto& c : cles) t.bAjoute(c.c_str(), nullptr);
    int n = 0;
    for (const auto& c : cles) n += t.pCherche(c.c_str(), nullptr) != nullptr;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CHashStringToPtr)->Arg(100)->Arg(2000);

void BM_UnorderedMapU16String(benchmark::State& state) {
  const auto cles = vCles(int(state.range(0)));
  for (auto _ : state) {
    std::unordered_map<std::u16string, void*> t;
    // Each emplace copies its key into the map, so the fill includes one string copy per key.
    for (const auto& c : cles) t.emplace(c, nullptr);  // exact keys: no case or accent folding
    int n = 0;
    // Keys are unique in the map, so count gives 0 or 1 and n ends equal to the number of keys.
    for (const auto& c : cles) n += t.count(c) != 0;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_UnorderedMapU16String)->Arg(100)->Arg(2000);

}  // namespace
