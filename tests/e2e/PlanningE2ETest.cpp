#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "examples/GrandLivreDemo.h"
#include "examples/data/PLANNING.h"
#include "examples/definition/EtatPlanning.h"
#include "tests/e2e/AgendaPdf.h"

namespace {

namespace fs = std::filesystem;

std::string Imprime(bool bColonnes, const fs::path& che) {
  fs::remove_all(che);
  fs::create_directories(che);
  const std::string sBase = (che / "planning.db").string(), sPdf = (che / "planning.pdf").string();
  std::string sErreur;
  EXPECT_TRUE(PLANNING_bEcritBase(sBase, &sErreur)) << sErreur;
  const def::Etat e = def::EtatPlanning(bColonnes);
  EXPECT_TRUE(kldemo::bEcritDefinitionGrandLivre(che.string(), &sErreur, e)) << sErreur;
  kldemo::CSession clSession;
  EXPECT_TRUE(clSession.bPrete()) << clSession.sGetErreur();
  EXPECT_TRUE(kldemo::bImprimeGrandLivre(clSession, che.string(), sBase, sPdf, &sErreur, e.nom.c_str())) << sErreur;
  return sPdf;
}

TEST(PlanningE2E, Explore) {
  for (bool b : {true, false}) {
    const fs::path che = fs::path("/tmp/x") / (b ? "col" : "lig");
    const std::string sPdf = Imprime(b, che);
    for (auto& [s, m] : klagenda::Mots(sPdf))
      std::printf("%s p%d %.2f %.2f %.2f %.2f\n", s.c_str(), m.nPage, m.xMin, m.yMin, m.xMax, m.yMax);
  }
}

}  // namespace
