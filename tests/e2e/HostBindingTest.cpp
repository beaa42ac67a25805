// The host program loads the real shared library, opens its command channel and reports the
// commands the library sent to the host's own Execution entry, step by step.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vm/lib/CBibliothequeKL.h"
#include "platform/vm/lib/CHoteVM.h"
#include "tests/support/HoteOuvert.h"
#include "tests/support/Paths.h"

namespace {

const std::vector<uint32_t> aSERVICES_V12 = {9, 10, 12, 13, 15, 14, 17, 16, 1, 5, 2, 3, 4, 8};
const std::vector<uint32_t> aSERVICES_V11 = {9, 10, 12, 13, 15, 14, 17, 16, 7, 1, 5, 2, 3, 4, 8};

// One step that klvm reported: its answer and what the host received meanwhile.
struct STEtape {
  std::string sEtape;
  long nReponse = 0;
  std::vector<uint32_t> aServices;  // services asked (3053)
  int nDetachements = 0;            // 3052
  int nAutres = 0;                  // any other host command
};

std::vector<STEtape> Lance(const std::string& sEtapes, int* pnSortie = nullptr) {
  const std::string sCommande = "'" + kltest::sKlvmProgram() + "' " + sEtapes + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pFlux(popen(sCommande.c_str(), "r"), pclose);
  std::string sSortie;
  std::array<char, 4096> aTampon{};
  size_t n;
  while ((n = fread(aTampon.data(), 1, aTampon.size(), pFlux.get())) > 0) sSortie.append(aTampon.data(), n);
  const int nStatut = pclose(pFlux.release());
  if (pnSortie != nullptr) *pnSortie = WIFEXITED(nStatut) ? WEXITSTATUS(nStatut) : -1;

  std::vector<STEtape> aEtapes;
  std::istringstream flux(sSortie);
  std::string sLigne;
  while (std::getline(flux, sLigne)) {
    std::istringstream mots(sLigne);
    std::string a, b;
    unsigned long nCommande = 0, nArgument = 0;
    if (sLigne.rfind("  host ", 0) == 0 && !aEtapes.empty() && (mots >> a >> b >> nCommande >> nArgument)) {
      auto& st = aEtapes.back();
      if (nCommande == 3053) {
        st.aServices.push_back(static_cast<uint32_t>(nArgument));
      } else if (nCommande == 3052) {
        ++st.nDetachements;
      } else {
        ++st.nAutres;
      }
    } else if (mots >> a >> b && b == "->") {
      STEtape st;
      st.sEtape = a;
      mots >> st.nReponse;
      aEtapes.push_back(std::move(st));
    }
  }
  return aEtapes;
}

TEST(HostBinding, OpenAsksEveryServiceInOrderAndService7OnlyWithoutAMainObject) {
  struct Cas {
    const char* pszEtape;
    std::vector<uint32_t> aAttendus;
  };
  const Cas aCas[] = {{"open=12", aSERVICES_V12}, {"open=11", aSERVICES_V11}};
  for (const auto& c : aCas) {
    const auto aEtapes = Lance(c.pszEtape);
    ASSERT_EQ(aEtapes.size(), 2u) << c.pszEtape;  // the open, then the unload
    EXPECT_EQ(aEtapes[0].nReponse, 1);
    EXPECT_EQ(aEtapes[0].aServices, c.aAttendus) << c.pszEtape;
    EXPECT_EQ(aEtapes[0].nDetachements + aEtapes[0].nAutres, 0);
    EXPECT_EQ(aEtapes[1].nDetachements, 1) << "the channel was left open: unloading detaches";
  }
}

TEST(HostBinding, OnlyTheFirstOpenBindsAndTheLastCloseEndsTheChannel) {
  const auto aEtapes = Lance("open=12 open=11 close close open=11 close");
  ASSERT_EQ(aEtapes.size(), 7u);
  const std::vector<long> aReponses = {1, 1, 1, 1, 1, 1, 0};
  for (size_t i = 0; i < aEtapes.size(); ++i) EXPECT_EQ(aEtapes[i].nReponse, aReponses[i]) << aEtapes[i].sEtape;
  EXPECT_EQ(aEtapes[0].aServices, aSERVICES_V12);
  EXPECT_TRUE(aEtapes[1].aServices.empty());  // the second open does not bind again
  EXPECT_EQ(aEtapes[4].aServices, aSERVICES_V11);  // the channel was closed: a new binding
  for (const auto& st : aEtapes) EXPECT_EQ(st.nDetachements, 0) << st.sEtape;
}

TEST(HostBinding, ClosesAreCounted) {
  // two opens and one close leave the channel open, so unloading the library detaches it
  auto aEtapes = Lance("open open close");
  ASSERT_EQ(aEtapes.size(), 4u);
  EXPECT_EQ(aEtapes[3].sEtape, "unload");
  EXPECT_EQ(aEtapes[3].nDetachements, 1);
  aEtapes = Lance("open open close close");
  ASSERT_EQ(aEtapes.size(), 5u);
  EXPECT_EQ(aEtapes[4].nDetachements, 0);
}

TEST(HostBinding, StopsAreCountedAndTheLastOneDetaches) {
  const auto aEtapes = Lance("init init open term term");
  ASSERT_EQ(aEtapes.size(), 6u);
  EXPECT_EQ(aEtapes[0].nReponse, 1);
  EXPECT_EQ(aEtapes[1].nReponse, 1);
  EXPECT_EQ(aEtapes[3].nDetachements, 0);
  EXPECT_EQ(aEtapes[4].nDetachements, 1);
  EXPECT_EQ(aEtapes[5].nDetachements, 0);  // nothing left to detach at unload
}

TEST(HostBinding, TypeHandshakeAndOtherCommandsAnswerThroughTheHostProgram) {
  const auto aEtapes = Lance("types open types=1 types command=5238 command=4879 command=5684 command=5864 command=42");
  ASSERT_EQ(aEtapes.size(), 10u);
  // no type service before the open; level 1 resolves nothing; level 2 finds no frame type
  const std::vector<long> aReponses = {1, 1, 1, 2, 0, 1, 1, 1, 0};
  for (size_t i = 0; i < aReponses.size(); ++i) EXPECT_EQ(aEtapes[i].nReponse, aReponses[i]) << aEtapes[i].sEtape;
  EXPECT_EQ(aEtapes[0].sEtape, "types");
}

TEST(HostBinding, AnOpenWithoutHostModuleBindsNothingAndTheNextOpenBinds) {
  const auto aEtapes = Lance("open-null open");
  ASSERT_EQ(aEtapes.size(), 3u);
  EXPECT_EQ(aEtapes[0].nReponse, 1);
  EXPECT_TRUE(aEtapes[0].aServices.empty());
  EXPECT_EQ(aEtapes[1].aServices, aSERVICES_V12);
}

TEST(HostBinding, HostProgramRefusesUnknownSteps) {
  int nSortie = 0;
  Lance("ouvre", &nSortie);
  EXPECT_EQ(nSortie, 2);
}

// The same channel driven from inside a test program, through the entry points found by name.
TEST(HostBinding, InProcessOpenThroughDlopen) {
  kltest::CHoteOuvert clOuvert;
  ASSERT_EQ(clOuvert.sErreur, "");
  klvm::CHoteVM& clHote = clOuvert.clHote;
  std::unique_ptr<klvm::CBibliothequeKL>& pclBib = clOuvert.pclBib;
  EXPECT_EQ(clHote.aServicesDemandes(), aSERVICES_V12);
  clHote.clTypes().pclAjouteType(u"+:000:0:VM:Cadre");
  clHote.clTypes().pclAjouteType(u"+:008:2:STD:Certificat");
  EXPECT_EQ(pclBib->Execution(eEXEC_TYPESCHARGES, nullptr, 0), 1u);
  EXPECT_EQ(clHote.clTypes().aTypesCherches().size(), 2u);
  EXPECT_EQ(pclBib->Execution(eEXEC_FERME, nullptr, 0), 1u);
  clHote.EffaceJournal();
  pclBib.reset();
  EXPECT_TRUE(clHote.aJournal().empty());  // closed: nothing to detach at unload
}

}  // namespace
