// What display costs: a million stored values formatted through date, time, duration, number
// and text masks, each value different, as a report run formats its fields.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "foundation/host/HostServices.h"
#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/masks/CMasqueDuree.h"
#include "foundation/masks/CMasqueNumerique.h"
#include "foundation/masks/CMasqueTextePredefini.h"
#include "foundation/values/CAny.h"
#include "platform/vm/lib/CVMLocale.h"
#include "platform/vm/lib/CVMMemoire.h"
#include "platform/vm/lib/locale/CInfoLangueHote.h"

namespace {

// Times a million formattings per benchmark through the mask classes. Each benchmark points the
// host globals at the two services here, builds one mask, then in most cases passes it with a
// table of prepared texts to a shared loop that writes into one reused output string.
// BM_ReelVersAffichage runs its own loop, because it turns a double into text before each
// formatting. Where a benchmark takes an argument, 1 gives the mask the French language object and
// 0 leaves it as constructed.
constexpr int64_t nVALEURS = 1000000;
// Small enough to build before timing starts: a million iterations pass over a table about 244
// times.
constexpr size_t nDIFFERENTES = 4096;  // values cycled through

klvm::CVMMemoire g_clMemoire;
klvm::CVMLocale g_clLocale;

// Must run before a mask is built. Repeated calls store the same addresses, and the objects are
// globals, so the pointers hold for the whole run.
void InstalleHote() {
  g_pclVMMemoire = &g_clMemoire;
  g_pclVMLocale = &g_clLocale;
}

// Widens char by char with no decoding, so it holds for ASCII only: here digits, a point and a
// minus sign.
std::u16string sLarge(std::string s) { return std::u16string(s.begin(), s.end()); }

std::vector<std::u16string> Dates() {
  std::vector<std::u16string> tab;
  for (size_t i = 0; i < nDIFFERENTES; ++i) {
    char sz[16];
    // Days stop at 28, so the date exists in every month. For i = 61 the text is 19610206.
    std::snprintf(sz, sizeof(sz), "%04zu%02zu%02zu", 1900 + i % 200, 1 + i % 12, 1 + i % 28);
    tab.push_back(sLarge(sz));
  }
  return tab;
}

std::vector<std::u16string> Heures() {
  std::vector<std::u16string> tab;
  for (size_t i = 0; i < nDIFFERENTES; ++i) {
    char sz[16];
    // For i = 61 this gives 130107: 61 % 24 = 13, 61 % 60 = 1 and 427 % 60 = 7.
    std::snprintf(sz, sizeof(sz), "%02zu%02zu%02zu", i % 24, i % 60, (i * 7) % 60);
    tab.push_back(sLarge(sz));
  }
  return tab;
}

std::vector<std::u16string> Nombres() {
  std::vector<std::u16string> tab;
  for (size_t i = 0; i < nDIFFERENTES; ++i) {
    // One value in five is negative, and i = 0 gives the only zero.
    const long long n = static_cast<long long>(i * 7919 % 100000000) * ((i % 5 == 0) ? -1 : 1);
    // The remainder takes the sign of n, so llabs keeps a second minus out of the decimals: i = 5
    // gives -39595, then -395.95.
    tab.push_back(sLarge(std::to_string(n / 100) + "." + std::to_string(std::llabs(n % 100))));
  }
  return tab;
}

std::vector<std::u16string> Durees() {
  std::vector<std::u16string> tab;
  for (size_t i = 0; i < nDIFFERENTES; ++i) {
    char sz[24];
    // The first group has one digit and the others are padded, so texts have ten digits: i = 61
    // gives 1130107061.
    std::snprintf(sz, sizeof(sz), "%zu%02zu%02zu%02zu%03zu", i % 3, i % 24, i % 60, (i * 7) % 60, i % 1000);
    tab.push_back(sLarge(sz));
  }
  return tab;
}

// The table must not be empty, since the index is taken modulo its size. Tables and masks are
// ready before the loop, so only formatting is timed.
void Formate(benchmark::State& state, CMasque& clMasque, const std::vector<std::u16string>& tabValeurs) {
  CTString clSortie;
  size_t i = 0;
  for (auto _ : state) {
    clMasque.Formate(tabValeurs[i++ % tabValeurs.size()].c_str(), clSortie);
    benchmark::DoNotOptimize(clSortie.pszGetTexte());
  }
  state.SetItemsProcessed(state.iterations());
}

void AvecLangue(CMasque& clMasque, bool bLangue) {
  if (bLangue) clMasque.SetMasque(klvm::CInfoLangueHote::pclCree(u"fr-FR"), 0, 1252);
}

void BM_DateChiffres(benchmark::State& state) {
  InstalleHote();
  CMasqueDateHeure clMasque(u"JJ/MM/AAAA", TRUE, nullptr);
  AvecLangue(clMasque, state.range(0) != 0);
  Formate(state, clMasque, Dates());
}

// Uses the same dates as BM_DateChiffres, so the gap between the two results comes from the mask.
void BM_DateNoms(benchmark::State& state) {
  InstalleHote();
  CMasqueDateHeure clMasque(u"Jjjj J Mmmm AAAA", TRUE, nullptr);
  AvecLangue(clMasque, state.range(0) != 0);
  Formate(state, clMasque, Dates());
}

void BM_Heure(benchmark::State& state) {
  InstalleHote();
  CMasqueDateHeure clMasque(u"HH:MM AM", FALSE, nullptr);
  AvecLangue(clMasque, state.range(0) != 0);
  Formate(state, clMasque, Heures());
}

void BM_Duree(benchmark::State& state) {
  InstalleHote();
  // The mask is given by name, not as a pattern. This benchmark is registered without an argument,
  // so it must not read state.range(0).
  CMasqueDuree clMasque(u"DureeProjetMask", u"");
  Formate(state, clMasque, Durees());
}

void BM_Nombre(benchmark::State& state) {
  InstalleHote();
  CMasqueNumerique clMasque(u"9 999 999,99", nullptr);
  AvecLangue(clMasque, state.range(0) != 0);
  Formate(state, clMasque, Nombres());
}

void BM_NombreSections(benchmark::State& state) {
  InstalleHote();
  // Three sections split by semicolons, fed with a table that holds positive, negative and zero
  // values.
  CMasqueNumerique clMasque(u"9 999 999,99 $;[Rouge](9 999 999,99 $);Zéro", nullptr);
  Formate(state, clMasque, Nombres());
}

void BM_NombreSysteme(benchmark::State& state) {
  InstalleHote();
  CMasqueNumerique clMasque(u"MoneySystemMask$", nullptr);
  AvecLangue(clMasque, state.range(0) != 0);
  Formate(state, clMasque, Nombres());
}

// A double to its canonical text, then through the mask: the report printer's whole path.
void BM_ReelVersAffichage(benchmark::State& state) {
  InstalleHote();
  CMasqueNumerique clMasque(u"9 999 999,99", nullptr);
  CAny clValeur, clTexte;
  clValeur.SetType(TYPE_R8);
  CTString clSortie;
  int64_t n = 0;
  for (auto _ : state) {
    // n = 123456 gives 1234.56. A million iterations end at 9999.99, well before the modulo wraps.
    const double d = static_cast<double>(n++ % 10000000) / 100.0;
    clValeur.pclValeur()->SetValeur(&d);
    CMasqueNumerique::ValeurEnTexte(clValeur, clTexte, 2, nullptr);
    const WCHAR* psz = nullptr;
    // The pointer is fetched again on each pass because ValeurEnTexte has just rewritten clTexte.
    clTexte.pclValeur()->nGetPtrTexteW(&psz);
    clMasque.Formate(psz, clSortie, &clTexte);
    benchmark::DoNotOptimize(clSortie.pszGetTexte());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Telephone(benchmark::State& state) {
  InstalleHote();
  CMasqueTextePredefini clMasque(75);
  std::vector<std::u16string> tab;
  // Every text has nine digits: the last is 100000000 + 4095 * 104729 = 528865255.
  for (size_t i = 0; i < nDIFFERENTES; ++i) tab.push_back(sLarge(std::to_string(100000000 + i * 104729)));
  Formate(state, clMasque, tab);
}

}  // namespace

// A fixed iteration count replaces the library's own choice, so each variant formats the same
// number of values.
BENCHMARK(BM_DateChiffres)->Arg(0)->Arg(1)->Iterations(nVALEURS);
BENCHMARK(BM_DateNoms)->Arg(0)->Arg(1)->Iterations(nVALEURS);
BENCHMARK(BM_Heure)->Arg(0)->Arg(1)->Iterations(nVALEURS);
BENCHMARK(BM_Duree)->Iterations(nVALEURS);
BENCHMARK(BM_Nombre)->Arg(0)->Arg(1)->Iterations(nVALEURS);
BENCHMARK(BM_NombreSections)->Iterations(nVALEURS);
BENCHMARK(BM_NombreSysteme)->Arg(0)->Arg(1)->Iterations(nVALEURS);
BENCHMARK(BM_ReelVersAffichage)->Iterations(nVALEURS);
BENCHMARK(BM_Telephone)->Iterations(nVALEURS);
