// The report demo: a host program loads the library through the stand-in host, as the real host
// does, puts the sales ledger's compiled definition in its report store and 600 sales records in
// an SQLite data file, and, calling the report functions of the language by number only, prints
// the ledger to PDF, ending with a bar chart of the regions' totals, then says where the file is.
//
//   example_report_demo [folder]     (default: build/demo)
#include <cstdio>
#include <filesystem>

#include "examples/GrandLivreDemo.h"
#include "tests/support/definition/ChampGraphe.h"

namespace {
constexpr int NB_VENTES = 600;
}

int main(int argc, char** argv) {
  const std::filesystem::path cheDossier = std::filesystem::absolute(argc > 1 ? argv[1] : "build/demo");
  const std::filesystem::path cheEtats = cheDossier / "reports";
  const std::string sBase = (cheDossier / "sales.db").string();
  const std::string sPdf = (cheDossier / "ledger.pdf").string();
  std::error_code ec;
  std::filesystem::create_directories(cheEtats, ec);
  std::filesystem::remove(sPdf, ec);
  std::string sErreur;
  if (!VENTES_bEcritBase(sBase, NB_VENTES, &sErreur) ||
      !kldemo::bEcritDefinitionGrandLivre(cheEtats.string(), &sErreur, def::EtatGrandLivreGraphe())) {
    std::fprintf(stderr, "report demo: %s\n", sErreur.c_str());
    return 1;
  }
  bool bImprime = false;
  {
    kldemo::CSession clSession;
    if (!clSession.bPrete()) {
      std::fprintf(stderr, "report demo: %s\n", clSession.sGetErreur().c_str());
      return 1;
    }
    bImprime = kldemo::bImprimeGrandLivre(clSession, cheEtats.string(), sBase, sPdf, &sErreur);
  }
  if (!bImprime) {
    std::fprintf(stderr, "report demo: %s\n", sErreur.c_str());
    return 1;
  }
  if (!std::filesystem::exists(sPdf)) {
    std::fprintf(stderr, "report demo: no PDF was written\n");
    return 1;
  }
  std::printf("the sales ledger report (%d records of %s) is %s\n", NB_VENTES, sBase.c_str(), sPdf.c_str());
  return 0;
}
