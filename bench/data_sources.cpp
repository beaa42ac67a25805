// Reading and sorting a data file of 1 000 000 records through the data-file source, over the
// stand-in host's SQLite layer: records per second of the opening walk, the sort and the read in
// table order, against the plain read along a key; and the memory the sorted read adds, which is
// bounded by its table (one position per record once sorted, the keys only while it sorts).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "foundation/values/CalculVM.h"
#include "platform/vm/lib/CVMLocale.h"
#include "platform/vm/lib/CVMMemoire.h"
#include "platform/vm/lib/database/CRQContexteSQLite.h"
#include "platform/vm/lib/values/ValeurHote.h"
#include "platform/vm/lib/values/ValeursHote.h"
#include "report/model/report/CRubTri.h"
#include "report/sources/datafile/CSourceFichier.h"
#include "report/sources/framework/SRC.h"
#include "tests/support/CEtatSourceNeutre.h"

namespace {

constexpr int NB_ENREGISTREMENTS = 1000000;

// A report over the file VENTE: its key, its sort items; no process, no field.
class CEtatBanc final : public kltest::CEtatSourceNeutre {
 public:
  std::u16string sCle;
  std::vector<std::unique_ptr<CRubTri>> aTris;

  CEtatBanc() : CEtatSourceNeutre(u"BANC", 5, u"VENTE") {}
  const WCHAR* pszGetRubriqueParcours() override { return sCle.c_str(); }
  int nGetNbTris() override { return int(aTris.size()); }
  CRubTri* pclGetTri(int i) override { return aTris[size_t(i)].get(); }
  void SupprimeTri(int i) override { aTris.erase(aTris.begin() + i); }
};

long nPicMemoireKo() {
  rusage st{};
  getrusage(RUSAGE_SELF, &st);
  return st.ru_maxrss;
}

// The database file, made once: VENTE(Num, Ville TEXT(12), Montant REAL) with an index on Num.
const std::string& sBase() {
  static const std::string s_sBase = [] {
    klvm::VALEURS_SetMemoire(nullptr);
    static klvm::CVMMemoire s_clMemoire;
    static klvm::CVMLocale s_clLocale;
    g_pclVMMemoire = &s_clMemoire;
    g_pclVMLocale = &s_clLocale;
    void* h = dlopen(KLVM_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    klvm::VALEURS_bInstalle(h, &s_clMemoire);
    bInitKLCalcFromVM(h, 2, 2);
    bInitKLConvFromVM(h, 2, 0);
    char szDossier[] = "/tmp/klbancXXXXXX";
    const std::string sFichier = std::string(mkdtemp(szDossier)) + "/ventes.db";
    sqlite3* pBase = nullptr;
    sqlite3_open(sFichier.c_str(), &pBase);
    sqlite3_exec(pBase, "PRAGMA journal_mode=OFF; CREATE TABLE VENTE(Num INTEGER, Ville TEXT(12), Montant REAL);"
                        "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* pStmt = nullptr;
    sqlite3_prepare_v2(pBase, "INSERT INTO VENTE VALUES (?1, ?2, ?3)", -1, &pStmt, nullptr);
    static const char* const aVilles[] = {"Lyon", "Paris", "Nantes", "Lille", "Brest", "Nice", "Metz", "Dijon"};
    std::mt19937 gen(7);
    for (int i = 0; i < NB_ENREGISTREMENTS; ++i) {
      sqlite3_bind_int(pStmt, 1, int(gen() % 10000000));
      sqlite3_bind_text(pStmt, 2, aVilles[gen() % 8], -1, SQLITE_STATIC);
      sqlite3_bind_double(pStmt, 3, (gen() % 1000000) / 100.0);
      sqlite3_step(pStmt);
      sqlite3_reset(pStmt);
    }
    sqlite3_finalize(pStmt);
    sqlite3_exec(pBase, "COMMIT; CREATE INDEX VENTE_Num ON VENTE(Num);", nullptr, nullptr, nullptr);
    sqlite3_close(pBase);
    return sFichier;
  }();
  return s_sBase;
}

void Lit(benchmark::State& state, CEtatBanc& clEtat) {
  klvm::CRQContexteSQLite* pclContexte = klvm::CRQContexteSQLite::pclOuvre(sBase(), nullptr);
  const long nAvant = nPicMemoireKo();
  size_t nTable = 0;
  for (auto _ : state) {
    ISourceEtat* pcl = SRC_pclCreeSourcePourEtat(&clEtat, pclContexte, nullptr);
    if (!pcl->bOuvre(0, 0)) state.SkipWithError("the source does not open");
    nTable = size_t(static_cast<CSourceFichier*>(pcl)->clGetTable().nGetNombre()) * sizeof(STEntreeTri);
    int n = 0;
    for (BOOL b = pcl->bLitPremier(); b; b = pcl->bLitSuivant(1)) {
      CAny cl;
      pcl->bLitRubrique(u"VENTE.Montant", &cl, nullptr);
      ++n;
    }
    if (n != NB_ENREGISTREMENTS) state.SkipWithError("records were lost");
    pcl->Ferme();
    pcl->Release();
  }
  pclContexte->Release();
  state.SetItemsProcessed(int64_t(state.iterations()) * NB_ENREGISTREMENTS);
  state.counters["peak_rss_growth_MB"] = double(nPicMemoireKo() - nAvant) / 1024.0;
  state.counters["sort_table_MB"] = double(nTable) / (1024.0 * 1024.0);
}

void BM_ParCle(benchmark::State& state) {
  CEtatBanc clEtat;
  clEtat.sCle = u"Num";
  Lit(state, clEtat);
}

void BM_TriVilleMontantDecroissant(benchmark::State& state) {
  CEtatBanc clEtat;
  for (const auto& [psz, bCroissant] : {std::pair{u"VENTE.Ville", true}, std::pair{u"VENTE.Montant", false}}) {
    auto p = std::make_unique<CRubTri>();
    p->m_sNom = psz;
    p->m_nCroissant = bCroissant ? 1 : 0;
    clEtat.aTris.push_back(std::move(p));
  }
  Lit(state, clEtat);
}

}  // namespace

BENCHMARK(BM_ParCle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TriVilleMontantDecroissant)->Unit(benchmark::kMillisecond)->Iterations(1);
