// The report demo: a host program loads the library through the stand-in host, as the real host
// does, puts the sales ledger's compiled definition in its report store and 600 sales records in
// an SQLite data file, and, calling the report functions of the language by number only, prints
// the ledger to PDF, ending with a bar chart of the regions' totals; then the sales of one region
// from the file's named query, the region given as the query's parameter; then a week planning of
// three rooms over a data file of bookings; and says where the files are.
//
//   example_report_demo [folder]     (default: build/demo)
#include <cstdio>
#include <filesystem>

#include "examples/GrandLivreDemo.h"
#include "examples/data/PLANNING.h"
#include "examples/definition/ChampGraphe.h"
#include "examples/definition/EtatPlanning.h"

namespace {
constexpr int NB_VENTES = 600;
constexpr char16_t REGION[] = u"Fjords";
}

int main(int argc, char** argv) {
  const std::filesystem::path cheDossier = std::filesystem::absolute(argc > 1 ? argv[1] : "build/demo");
  const std::filesystem::path cheEtats = cheDossier / "reports";
  const std::string sBase = (cheDossier / "sales.db").string();
  const std::string sPdf = (cheDossier / "ledger.pdf").string();
  const std::string sPdfRegion = (cheDossier / "region.pdf").string();
  const std::string sBasePlanning = (cheDossier / "bookings.db").string();
  const std::string sPdfPlanning = (cheDossier / "planning.pdf").string();
  std::error_code ec;
  std::filesystem::create_directories(cheEtats, ec);
  std::filesystem::remove(sPdf, ec);
  std::filesystem::remove(sPdfRegion, ec);
  std::filesystem::remove(sPdfPlanning, ec);
  std::string sErreur;
  if (!VENTES_bEcritBase(sBase, NB_VENTES, &sErreur) ||
      !kldemo::bEcritDefinitionGrandLivre(cheEtats.string(), &sErreur, def::EtatGrandLivreGraphe()) ||
      !kldemo::bEcritDefinitionGrandLivre(cheEtats.string(), &sErreur, def::EtatVentesRegion()) ||
      !PLANNING_bEcritBase(sBasePlanning, &sErreur) ||
      !kldemo::bEcritDefinitionGrandLivre(cheEtats.string(), &sErreur, def::EtatPlanning(true))) {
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
    bImprime = kldemo::bImprimeGrandLivre(clSession, cheEtats.string(), sBase, sPdf, &sErreur) &&
               kldemo::bImprimeGrandLivre(clSession, cheEtats.string(), sBase, sPdfRegion, &sErreur,
                                          def::VENTES_REGION_NOM, {std::u16string(REGION)}) &&
               kldemo::bImprimeGrandLivre(clSession, cheEtats.string(), sBasePlanning, sPdfPlanning, &sErreur,
                                          def::PLANNING_NOM_COLONNES);
  }
  if (!bImprime) {
    std::fprintf(stderr, "report demo: %s\n", sErreur.c_str());
    return 1;
  }
  if (!std::filesystem::exists(sPdf) || !std::filesystem::exists(sPdfRegion) || !std::filesystem::exists(sPdfPlanning)) {
    std::fprintf(stderr, "report demo: no PDF was written\n");
    return 1;
  }
  std::printf("the sales ledger report (%d records of %s) is %s\n", NB_VENTES, sBase.c_str(), sPdf.c_str());
  std::printf("the sales of the region Fjords, from the named query %s, are %s\n", "SalesOfRegion", sPdfRegion.c_str());
  std::printf("the week planning of three rooms, from %s, is %s\n", sBasePlanning.c_str(), sPdfPlanning.c_str());
  return 0;
}
