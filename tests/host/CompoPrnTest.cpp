// The print component itself: its hold on the process's print interface, its initialisation, the
// end of the document (re-entry, the host told once) and the import of the job's error.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/errors/STModuleDef.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/IMainIMG.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "print/interface/CInterfPrn.h"
#include "print/job/PRNJob.h"
#include "tests/host/CompoPrnFixture.h"

namespace {

using kltest::CompoPrnFixture;

TEST(CompoPrn, HoldsTheProcessPrintInterfaceWhileItLives) {
  kltest::InstalleServicesHote();
  IImpression* pclInterf = PRN_pclQueryInterfPrn();  // keeps the object alive across the test
  const int nAvant = PRN_nGetRefInterfPrn();
  {
    CCompoPrn clCompo;
    EXPECT_EQ(clCompo.pclGetImpression(), pclInterf);
    EXPECT_EQ(PRN_nGetRefInterfPrn(), nAvant + 1);
    EXPECT_EQ(g_pclCompoPrn, &clCompo);
    {
      // the newest is the one designated; destroying an older one would leave it designated
      CCompoPrn clAutre;
      EXPECT_EQ(g_pclCompoPrn, &clAutre);
    }
    EXPECT_EQ(g_pclCompoPrn, nullptr);
  }
  EXPECT_EQ(PRN_nGetRefInterfPrn(), nAvant);
  pclInterf->vRelease();
}

// Threads that take and give back the interface at once, with and without a reference kept
// meanwhile, each see one live object, and the last release leaves none.
TEST(CompoPrn, ThePrintInterfaceIsCountedFromManyThreads) {
  kltest::InstalleServicesHote();
  for (const bool bTenue : {true, false}) {
    IImpression* pclTenue = bTenue ? PRN_pclQueryInterfPrn() : nullptr;
    const int nAvant = PRN_nGetRefInterfPrn();
    std::atomic<int> nAutres{0};
    std::vector<std::thread> tabThreads;
    for (int t = 0; t < 8; ++t) {
      tabThreads.emplace_back([&] {
        for (int i = 0; i < 2000; ++i) {
          IImpression* pcl = PRN_pclQueryInterfPrn();
          if (pclTenue != nullptr && pcl != pclTenue) ++nAutres;
          pcl->vRelease();
        }
      });
    }
    for (std::thread& th : tabThreads) th.join();
    EXPECT_EQ(nAutres.load(), 0) << "a reference kept keeps the one object";
    EXPECT_EQ(PRN_nGetRefInterfPrn(), nAvant);
    if (pclTenue != nullptr) pclTenue->vRelease();
  }
  EXPECT_EQ(PRN_nGetRefInterfPrn(), 0);
}

TEST(CompoPrn, DestroyingAnotherComponentLeavesTheDesignatedOne) {
  kltest::CImpressionEnregistree clImpression;
  auto* pclAncien = new CCompoPrn(&clImpression, &clImpression);
  CCompoPrn clRecent(&clImpression, &clImpression);
  delete pclAncien;
  EXPECT_EQ(g_pclCompoPrn, &clRecent);
}

TEST_F(CompoPrnFixture, InitialisationAnswersThePrintInterfaceAndInstallsTheBodies) {
  g_stCorpsModule9 = {};
  clImpression.Nomme(g_pclVMPrincipal, "principal");
  for (const int nResultat : {1, 0}) {
    clImpression.Vide();
    clImpression.SetResultat("bInitEx", nResultat);
    EXPECT_EQ(clCompo.bInitComposante(0, 0), nResultat);
    EXPECT_EQ(clImpression.tabTextes(),
              std::vector<std::string>{std::string("bInitEx(0, ") + (g_pclVMPrincipal ? "principal" : "null") + ", erreur)"});
  }
  EXPECT_NE(g_stCorpsModule9.bFinDocument, nullptr);
  EXPECT_NE(g_stCorpsModule9.bChoisitDestination, nullptr);
  EXPECT_NE(g_stCorpsModule9.PositionX, nullptr);
  clImpression.Vide();
  clCompo.TermineComposante(0, 0);
  EXPECT_TRUE(clImpression.tabTextes().empty());
}

// A host image service that counts how often it is asked for and given back.
class CMainIMGCompte final : public IMainIMG {
 public:
  uintptr_t nGetValeur() override { return 0x5A5A; }
  void vLibere() override { ++nLiberations; }
  int nLiberations = 0;
};

TEST(CompoPrn, TerminationGivesTheKeptImageServiceBackToTheHost) {
  kltest::CImpressionEnregistree clImpression;
  CCompoPrn clCompo(&clImpression, &clImpression);
  CMainIMGCompte clService;
  int nDemandes = 0;
  klvm::CVMPrincipal clHote;
  clHote.EnregistreProxy(IMainIMG::CLASSE, IMainIMG::MODULE, [&](int nGenre, uint32_t nVersion, int, CXError*) {
    ++nDemandes;
    EXPECT_EQ(nGenre, IMainIMG::GENRE);
    EXPECT_EQ(nVersion, IMainIMG::VERSION);
    return static_cast<IMainIMG*>(&clService);
  });
  clCompo.TermineComposante(0, 0);  // nothing kept yet: nothing given back
  EXPECT_EQ(clService.nLiberations, 0);

  EXPECT_EQ(PRN_nGetMainIMG(&clHote), 0x5A5Au);
  EXPECT_EQ(PRN_nGetMainIMG(&clHote), 0x5A5Au);
  EXPECT_EQ(nDemandes, 1) << "asked once, then kept";
  clCompo.TermineComposante(0, 0);
  EXPECT_EQ(clService.nLiberations, 1);
  clCompo.TermineComposante(0, 0);
  EXPECT_EQ(clService.nLiberations, 1) << "given back once";

  // a later job asks again; the process's last print interface going away gives it back too
  EXPECT_EQ(PRN_nGetMainIMG(&clHote), 0x5A5Au);
  EXPECT_EQ(nDemandes, 2);
  PRN_LibereObjetsProcessus();
  EXPECT_EQ(clService.nLiberations, 2);
}

TEST_F(CompoPrnFixture, EndOfDocumentReenteredAnswersAtOnceAndTellsTheHostOnce) {
  clImpression.SetResultat("bFinDocument", 0);
  kltest::STAppelCompo stDedans;
  clImpression.SetAction("bFinDocument", [&] { stDedans = Appelle(40, 0, {}); });
  const kltest::STAppelCompo st = Appelle(40, 0, {});
  ASSERT_EQ(stDedans.tabResultats.size(), 1u);
  EXPECT_EQ(stDedans.tabResultats[0].xValeur, klvm::CValeurVM(int32_t(1))) << "the inner call answers 1 at once";
  EXPECT_EQ(stDedans.nFinsTraitement, 0);
  EXPECT_EQ(clImpression.nAppels("bFinDocument"), 1);
  ASSERT_EQ(st.tabResultats.size(), 1u);
  EXPECT_EQ(st.tabResultats[0].xValeur, klvm::CValeurVM(int32_t(0))) << "the end's own result";
  EXPECT_EQ(st.nFinsTraitement, 1);
  // the end can run again afterwards
  clImpression.SetAction("bFinDocument", {});
  EXPECT_EQ(Appelle(40, 0, {}).nFinsTraitement, 1);
  EXPECT_EQ(clImpression.nAppels("bFinDocument"), 2);
}

TEST_F(CompoPrnFixture, TheJobsErrorIsImportedOnlyWhenItHasOne) {
  const struct {
    uint32_t nFonction, nSyntaxe;
    std::vector<klvm::CValeurVM> tabArguments;
  } tabCas[] = {{40, 0, {}}, {16, 0, {}}, {16, 2, {std::u16string(u"X=1")}}, {16, 3, {int32_t(99), int32_t(1)}}};
  for (const auto& c : tabCas) {
    SCOPED_TRACE(std::to_string(c.nFonction) + "." + std::to_string(c.nSyntaxe));
    clImpression.rErreurJob().Reinitialise();
    Appelle(c.nFonction, c.nSyntaxe, c.tabArguments);
    EXPECT_EQ(clCompo.pclGetErreur()->nGetNiveau(), ERR_NIVEAU_AUCUNE);

    clImpression.rErreurJob().SetErreur(&gstModuleDef, 90005);
    Appelle(c.nFonction, c.nSyntaxe, c.tabArguments);
    EXPECT_EQ(clCompo.pclGetErreur()->nGetIdErreur(), 90005u);
    EXPECT_EQ(clCompo.pclGetErreur()->nGetNiveau(), ERR_NIVEAU_ERREUR);
    EXPECT_EQ(clImpression.rErreurJob().nGetIdErreur(), 90005u) << "the job keeps its record";
  }
  // the printer-identifier path of 16.1 imports nothing
  Appelle(16, 1, {int32_t(0)});
  EXPECT_EQ(clCompo.pclGetErreur()->nGetNiveau(), ERR_NIVEAU_AUCUNE);
}

TEST_F(CompoPrnFixture, RaisedIdsCarryTheirMessages) {
  // destination 9 unsupported: a warning with the system's error; 60 and 90041 have messages too
  const struct {
    uint32_t nFonction, nSyntaxe;
    std::vector<klvm::CValeurVM> tabArguments;
    uint32_t nNiveau;
  } tabCas[] = {
      {20, 5, {int32_t(9), std::u16string(u"a"), std::u16string(u"b")}, ERR_NIVEAU_AVERTISSEMENT},
      {60, 0, {int32_t(4)}, ERR_NIVEAU_ERREUR},
      {60, 6, {int32_t(1), klvm::STObjetVM{&clImpression, {}}}, ERR_NIVEAU_ERREUR},
      {49, 2, {int32_t(0)}, ERR_NIVEAU_AUCUNE},
      // a protection text with a character code page 1252 lacks is refused, not altered
      {49, 6, {std::u16string(u"u"), std::u16string(u"\u4e2d")}, ERR_NIVEAU_ERREUR},
      {49, 0, {std::u16string(u"\u4e2d")}, ERR_NIVEAU_ERREUR},
  };
  for (const auto& c : tabCas) {
    SCOPED_TRACE(std::to_string(c.nFonction) + "." + std::to_string(c.nSyntaxe));
    Appelle(c.nFonction, c.nSyntaxe, c.tabArguments);
    const CXError& cl = *clCompo.pclGetErreur();
    EXPECT_EQ(cl.nGetNiveau(), c.nNiveau);
    if (c.nNiveau != ERR_NIVEAU_AUCUNE) {
      EXPECT_NE(std::u16string(cl.pszGetMessage()), u"");
    }
  }
}

}  // namespace
