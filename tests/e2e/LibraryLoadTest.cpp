// The host loads the real shared library and finds exactly the host-interface entry points.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "platform/vm/lib/CBibliothequeKL.h"
#include "tests/support/Paths.h"

namespace {

// Standard output only, read to its end. The exit status is dropped when the pipe closes, so a
// failing command shows up only as missing text, which the callers must check.
std::string sSortieCommande(const std::string& sCommande) {
  std::string sSortie;
  std::unique_ptr<FILE, int (*)(FILE*)> pFlux(popen(sCommande.c_str(), "r"), pclose);
  if (!pFlux) return sSortie;
  std::array<char, 4096> aTampon{};
  size_t n;
  while ((n = fread(aTampon.data(), 1, aTampon.size(), pFlux.get())) > 0) sSortie.append(aTampon.data(), n);
  return sSortie;
}

TEST(LibraryLoad, CheckVersionAnswers22ThroughDlopen) {
  klvm::CBibliothequeKL clBibliotheque;
  ASSERT_TRUE(clBibliotheque.bEstChargee()) << clBibliotheque.sGetErreur();
  // A function pointer, so a fatal check has to come before the call through it.
  ASSERT_NE(clBibliotheque.CheckVersion, nullptr);
  EXPECT_EQ(clBibliotheque.CheckVersion(), 22);
}

TEST(LibraryLoad, ExportsOnlyTheHostInterface) {
  // -D reads the dynamic symbol table, the one other programs bind to, and --defined-only leaves
  // out symbols the library merely imports.
  const std::string sSortie = sSortieCommande("nm -D --defined-only '" + std::string(KL_LIBRARY_PATH) + "'");
  std::set<std::string> setExportes;
  std::istringstream flux(sSortie);
  std::string sLigne;
  while (std::getline(flux, sLigne)) {
    std::istringstream mots(sLigne);
    std::string sAdresse, sType, sNom;
    if (!(mots >> sAdresse >> sType >> sNom)) continue;
    if (sType == "A") continue;  // version-script nodes
    setExportes.insert(sNom);
  }
  // An upper bound: a name on this list that the library lacks goes unnoticed, and only
  // CheckVersion is required below.
  const std::set<std::string> setPermis = {
      "Execution",         "bExternalInitLibrary", "ExternalTermLibrary", "pQueryProxy",  "InfoComposante",
      "CommandeComposante", "bInitKLCalcFromVM",    "bInitKLConvFromVM",   "CheckVersion", "DLLRES_pLoadResourceModule"};
  // If nm fails the set is empty, and the loop would accept it without a single check.
  ASSERT_FALSE(setExportes.empty()) << sSortie;
  for (const auto& sNom : setExportes) EXPECT_TRUE(setPermis.count(sNom)) << "unexpected export " << sNom;
  EXPECT_TRUE(setExportes.count("CheckVersion"));
}

TEST(LibraryLoad, HostProgramReportsTheVersion) {
  const std::string sSortie = sSortieCommande("'" + kltest::sKlvmProgram() + "'");
  // The line end is part of the match, so that 220 would not pass for 22.
  EXPECT_NE(sSortie.find("version -> 22\n"), std::string::npos) << sSortie;
}

}  // namespace
