// Lines of wrapped paragraphs laid out per second by the measuring output (the printer output on
// the painter's pango layout): the figure that bounds how fast reports can be laid out.
//   measure:   the height of one paragraph in a width (what the layout engine asks per field)
//   multiline: a long text laid out over lines and pages of a zone (what text zones do)
#include <benchmark/benchmark.h>

#include <cmath>
#include <mutex>
#include <string>

#include "foundation/host/HostServices.h"
#include "outputs/printer/CPrinter.h"
#include "outputs/printer/IPrinterJob.h"
#include "platform/vm/lib/CVMMemoire.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CPeintre.h"

namespace {

constexpr const char16_t* PARAGRAPHE =
    u"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et "
    u"dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex "
    u"ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu "
    u"fugiat nulla pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt "
    u"mollit anim id est laborum. ";

class CJob : public IPrinterJob {
 public:
  int nGetDestination() const override { return 10006; }
  void DebutSynchro() override { m_cs.lock(); }
  void FinSynchro() override { m_cs.unlock(); }
  int nGetPositionSautPage() override { return 0; }
  int nAppliqueProprieteImprimante(STParamPrinter&, DWORD) override { return 0; }
  void SetPageTerminee() override {}
  IVM* pGetObjetVM() override { return nullptr; }
  uintptr_t nGetValeurContexte() override { return 0; }
  BOOL bMoteurActif() override { return 0; }
  uintptr_t nGetEntreePage(int) override { return 0; }
  void SetInfoDC(int, IInfoDC*) override {}
  int nGetTypeSortieCourante() override { return 1; }
  int nGetMotSautPage() override { return 0; }
  void SetDocumentTermine() override {}
  void Abort(BOOL) override {}
  int nGetModeImage() override { return 0; }
  ICodeBarreHote* pGetCodeBarre() override { return nullptr; }

 private:
  std::recursive_mutex m_cs;
};

constexpr int POLICE = 1;

// The measuring output of a job, with the painter as the host's.
struct STSortie {
  klvm::CVMMemoire clMemoire;
  klvm::CVMPrincipal clPrincipal;
  CJob clJob;
  CPrinter* pclSortie = nullptr;

  STSortie() {
    g_pclVMMemoire = &clMemoire;
    klvm::EnregistrePeintre(clPrincipal);
    g_pclVMPrincipal = &clPrincipal;
    pclSortie = new CPrinter(COutput::NOM_CALCUL, &clJob, 0);
    pclSortie->nCreePoliceNom(POLICE, 10, 1, u"Arial", 0, 0, 0, 1);
  }
  double dLigne() { return pclSortie->dMesureTexteDansLargeur(POLICE, u" ", 1, 100.0, 0.0, 1, 0, nullptr); }
};

STSortie& Sortie() {
  static STSortie s_sortie;
  return s_sortie;
}

void BM_MesureParagraphe(benchmark::State& state) {
  CPrinter& cl = *Sortie().pclSortie;
  const double dLargeur = double(state.range(0));
  const double dLigne = Sortie().dLigne();
  int64_t nLignes = 0;
  for (auto _ : state) {
    const double dHauteur = cl.dMesureTexteDansLargeur(POLICE, PARAGRAPHE, 1, dLargeur, 0.0, 1, 0, nullptr);
    benchmark::DoNotOptimize(dHauteur);
    nLignes += std::lround(dHauteur / dLigne);
  }
  state.counters["lines"] = benchmark::Counter(double(nLignes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MesureParagraphe)->Arg(50)->Arg(100)->Arg(180);

void BM_TexteMultiligne(benchmark::State& state) {
  CPrinter& cl = *Sortie().pclSortie;
  std::u16string sTexte;
  // the paragraph count shows whether a longer text costs more per line
  for (int i = 0; i < state.range(1); ++i) sTexte += PARAGRAPHE;
  const double dLargeur = double(state.range(0));
  const double dLigne = Sortie().dLigne();
  const double dZone = 60.0;
  int64_t nLignes = 0;
  for (auto _ : state) {
    double dX = 0.0, dY = 0.0;
    int nPages = 0;
    benchmark::DoNotOptimize(
        cl.nImprimeTexteMultiligne(nullptr, sTexte.c_str(), 1, dLargeur, dZone, 1, POLICE, 0, &dX, &dY, &nPages, 0, 0, 0, 0));
    nLignes += std::lround((nPages * std::floor(dZone / dLigne) * dLigne + dY) / dLigne);
  }
  state.counters["lines"] = benchmark::Counter(double(nLignes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TexteMultiligne)->Args({50, 20})->Args({50, 200})->Args({180, 20})->Unit(benchmark::kMillisecond);

}  // namespace
