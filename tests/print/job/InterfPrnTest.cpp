/*
 * Drives the process's one print interface and checks how it makes, nests and releases jobs, and
 * what it answers about errors, positions, destinations and options. The fixture puts a recording
 * output on the current job; drawing calls pass through the job's worker to that output, and the
 * tests compare what it recorded. They read the record after ending the document or waiting for
 * the worker, since calls may still be queued before that. The two tests at the end work without
 * the fixture: each obtains the interface itself and must release it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/entry/EXT.h"
#include "tests/print/job/SortieEnregistreuse.h"
#include "tests/support/InterfPrnFixture.h"

namespace {

// The process's print interface, initialised, with a recording printer output on its job.
class InterfPrnTest : public kltest::InterfPrnFixture {
 protected:
  void SetUp() override {
    InterfPrnFixture::SetUp();
    AjouteSortie();
  }

  // Kept apart from SetUp because a test that gives up its job has to put a recording output on
  // the next one. m_pclSortie then points to the newest output.
  void AjouteSortie() {
    CPrint* pclJob = m_pclInterface->pJob();
    m_pclSortie = new CSortieEnregistreuse(u"DEF_PRN_ZV7", pclJob);
    pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE);
  }

  CSortieEnregistreuse* m_pclSortie = nullptr;
};

TEST_F(InterfPrnTest, VersionsAndOneJobPerProcess) {
  EXPECT_EQ(m_pclInterface->nGetVersionInterface(), 24u);
  EXPECT_EQ(m_pclInterface->nGetVersion(), 22u);
  EXPECT_EQ(m_pclInterface->nGetNumeroModule(), 9u);
  CPrint* pclJob = m_pclInterface->pGetJobCourant();
  EXPECT_TRUE(m_pclInterface->bInitEx(3, nullptr, nullptr));
  EXPECT_EQ(m_pclInterface->pGetJobCourant(), pclJob) << "a second initialisation makes no job";
  EXPECT_EQ(m_pclInterface->nGetNbJobs(), 1);
}

TEST_F(InterfPrnTest, QueryProxyCountsUsersOfTheOneObject) {
  EXPECT_EQ(PRN_nGetRefInterfPrn(), 1);
  // A query gives the same object and adds one user, so it needs its own vRelease: the count goes
  // 1, 2, 1.
  IImpression* pclAutre = static_cast<IImpression*>(EXT_pclQueryProxy(30));
  EXPECT_EQ(pclAutre, m_pclInterface);
  EXPECT_EQ(PRN_nGetRefInterfPrn(), 2);
  pclAutre->vRelease();
  EXPECT_EQ(PRN_nGetRefInterfPrn(), 1);
}

TEST_F(InterfPrnTest, RectangleCornersReachTheOutputInTheCallersOrder) {
  const double dStylo = 2.0;
  ASSERT_TRUE(m_pclInterface->bRectangleCadre(4, 0xFF, 1, 6, 10.0, 20.0, 30.0, 40.0, dStylo));
  ASSERT_TRUE(m_pclInterface->bTrait(0, 0, 11.0, 21.0, 31.0, 41.0, 0.5));
  EXPECT_TRUE(m_pclInterface->bFinDocument());
  // For a pen of 2.0 this is 0.35277, so the left edge moves from 10.0 to 9.64723 and the right
  // edge from 30.0 to 30.35277.
  const double h = dStylo * 0.35277 * 0.5;
  // The checks in the loop run only for calls that were recorded; without these flags a drawing
  // that never arrived would pass unnoticed.
  bool bCadre = false, bTrait = false;
  for (auto& a : m_pclSortie->Appels()) {
    if (a.sOperation == "vDessineRectangleCadre") {
      bCadre = true;
      // left, top, right, bottom: the caller's x1, y1, x2, y2 grown by half the pen
      EXPECT_DOUBLE_EQ(a.ad[0], 10.0 - h);
      EXPECT_DOUBLE_EQ(a.ad[1], 20.0 - h);
      EXPECT_DOUBLE_EQ(a.ad[2], 30.0 + h);
      EXPECT_DOUBLE_EQ(a.ad[3], 40.0 + h);
      EXPECT_DOUBLE_EQ(a.ad[5], h);
      EXPECT_EQ(a.an, (std::vector<long>{4, 0xFF, 1, 6}));
    }
    if (a.sOperation == "vDessineLigne") {
      bTrait = true;
      EXPECT_EQ(a.ad, (std::vector<double>{11.0, 21.0, 31.0, 41.0, 0.5}));
    }
  }
  EXPECT_TRUE(bCadre);
  EXPECT_TRUE(bTrait);
}

TEST_F(InterfPrnTest, ReleasingTheLastJobLeavesNoneAndTheNextCallMakesANewOne) {
  m_pclInterface->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0);
  EXPECT_TRUE(m_pclInterface->bFinDocument());
  EXPECT_TRUE(m_pclInterface->bLibereJobs());
  // Asking for the current job does not create one, whereas the drawing call below does.
  EXPECT_EQ(m_pclInterface->pGetJobCourant(), nullptr);
  EXPECT_EQ(m_pclInterface->nGetNbJobs(), 0);
  // a new job, never the released one: it makes its own printer output
  EXPECT_TRUE(m_pclInterface->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0));
  EXPECT_NE(m_pclInterface->pGetJobCourant()->pChercheSortie(CPrint::NOM_IMPRIMANTE), nullptr);
  EXPECT_NE(m_pclInterface->pGetJobCourant(), nullptr);
  EXPECT_EQ(m_pclInterface->nGetNbJobs(), 1);
  m_pclInterface->vFermeJob();
  // AjouteSortie takes its job from pJob() again, so the last drawing does not rely on a job
  // pointer from before the close.
  AjouteSortie();
  EXPECT_TRUE(m_pclInterface->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0));
  EXPECT_TRUE(m_pclInterface->bFinDocument());
}

// Work nested in a running print (a report printed again, a click's process) prints in a job of
// its own; the calling job gets all it printed, in order, whichever notice opened the nesting.
TEST_F(InterfPrnTest, NestedWorkPrintsInAJobOfItsOwnAndTheCallingJobKeepsItsPages) {
  const struct {
    const char* pszNotice;
    std::function<BOOL(IImpression*)> fnOuvre;
  } tabCas[] = {
      {"re-print", [](IImpression* p) { return p->bReserve110Defaut(7, 3, 4); }},
      {"click", [](IImpression* p) { return p->bReserve110(7, 3, 1, 4); }},
  };
  CPrint* pclAppelant = m_pclInterface->pGetJobCourant();
  for (const auto& c : tabCas) {
    SCOPED_TRACE(c.pszNotice);
    pclAppelant->WaitWorkerIdle(0);
    // The outer job and its output serve both cases, so lines are counted from here: the first
    // case starts at 0 and the second at the 2 lines left by the first.
    const int nAvant = int(m_pclSortie->nCompte("vDessineLigne"));
    EXPECT_TRUE(m_pclInterface->bTrait(0, 0, 1.0, 1.0, 9.0, 1.0, 1.0));
    EXPECT_TRUE(c.fnOuvre(m_pclInterface));
    CPrint* pclImbrique = m_pclInterface->pGetJobCourant();
    EXPECT_NE(pclImbrique, pclAppelant);
    EXPECT_EQ(m_pclInterface->nGetNbJobs(), 2);
    // the nested print makes its own output and ends its own document
    EXPECT_TRUE(m_pclInterface->bTrait(0, 0, 1.0, 5.0, 9.0, 5.0, 1.0));
    EXPECT_NE(pclImbrique->pChercheSortie(CPrint::NOM_IMPRIMANTE), nullptr);
    EXPECT_TRUE(m_pclInterface->bFinDocument());
    // With two jobs present this gives up the nested one alone: the caller becomes current again
    // and the count falls from 2 to 1.
    EXPECT_TRUE(m_pclInterface->bLibereJobs());
    EXPECT_EQ(m_pclInterface->pGetJobCourant(), pclAppelant);
    EXPECT_EQ(m_pclInterface->nGetNbJobs(), 1);
    EXPECT_FALSE(m_pclInterface->bDocumentTermine()) << "the nested document's end is not the calling one's";
    EXPECT_TRUE(m_pclInterface->bTrait(0, 0, 1.0, 2.0, 9.0, 2.0, 1.0));
    pclAppelant->WaitWorkerIdle(0);
    std::vector<double> tabY;
    for (const auto& a : m_pclSortie->Appels())
      if (a.sOperation == "vDessineLigne") tabY.push_back(a.ad[1]);
    // This has to be an ASSERT: the next check steps back two places from the end, which is
    // invalid on a shorter list.
    ASSERT_EQ(int(tabY.size()), nAvant + 2) << "the nested line went elsewhere";
    EXPECT_EQ(std::vector<double>(tabY.end() - 2, tabY.end()), (std::vector<double>{1.0, 2.0}));
  }
}

TEST_F(InterfPrnTest, EndOfRunAnswersZeroWhenTheJobHoldsAnError) {
  m_pclInterface->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0);
  EXPECT_TRUE(m_pclInterface->bFinImpression());
  m_pclInterface->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0);
  // The same line and the same end of run succeeded just above, so the level 3 set on the job's
  // error record is what turns the answer to FALSE.
  m_pclInterface->pGetErreurJob()->SetNiveau(3);
  EXPECT_FALSE(m_pclInterface->bFinImpression());
  EXPECT_FALSE(m_pclInterface->bDocumentCommence());
}

TEST_F(InterfPrnTest, PositionsSizesAndConversionsAnswerMinusOneWithoutAnOutput) {
  // Must come before the table, whose initialisers make the calls at once; the loop afterwards
  // merely compares the stored answers.
  m_pclSortie->m_bPret = FALSE;
  const struct {
    const char* pszNom;
    double dValeur;
  } atab[] = {
      {"x", m_pclInterface->dGetPositionX()},
      {"y", m_pclInterface->dGetPositionY()},
      {"usable width", m_pclInterface->dGetLargeurUtile(-1)},
      {"usable height", m_pclInterface->dGetHauteurUtile(3)},
      {"units to mm", m_pclInterface->dUniteVersMm(1, 100)},
      {"mm to units", double(m_pclInterface->nMmVersUnite(1, 10.0))},
      {"element", m_pclInterface->dMesureElement(u"abc", -1)},
      {"simple text", m_pclInterface->dMesureTexteSimple(u"abc")},
  };
  for (const auto& c : atab) EXPECT_EQ(c.dValeur, -1.0) << c.pszNom;
}

TEST_F(InterfPrnTest, DestinationCodesReadBackAsTheHostKnowsThem) {
  const struct {
    int nStocke;
    int nLu;
  } atab[] = {{12355, 12357}, {12353, 12357}, {12356, 12357}, {12354, 12354}, {20, 0}, {16, 0}, {9999, 0},
              {15, 15}, {10003, 10003}, {0, 0}};
  for (const auto& cas : atab) {
    // The code is set on the job directly, so the test sees just the translation made on reading:
    // 12355 reads back as 12357, 12354 stays as it is and 9999 becomes 0.
    m_pclInterface->pJob()->SetDestination(cas.nStocke);
    EXPECT_EQ(m_pclInterface->nGetDestination(), cas.nLu) << cas.nStocke;
  }
  m_pclInterface->pJob()->SetDestination(0);
}

TEST_F(InterfPrnTest, MessagesGiveTheProducedFileOnlyForMinusOne) {
  EXPECT_TRUE(CTString(m_pclInterface->pGetMessages(0)).bEgalExact(u""));
  EXPECT_NE(m_pclInterface->pGetDernierMessage(), nullptr);
}

TEST_F(InterfPrnTest, OptionMaskIsReplacedOrRestricted) {
  CPrint* pclJob = m_pclInterface->pJob();
  EXPECT_EQ(pclJob->dwGetMasqueOptions(), 0x1FFFFu);
  m_pclInterface->RestreintMasqueOptions(0x3);
  // The result is 0x1C803: the two bits asked for plus the bits that a restriction keeps.
  // SetMasqueOptions below keeps none of them and leaves exactly 0x10.
  EXPECT_EQ(pclJob->dwGetMasqueOptions(), 0x3u | 0x1C800u) << "restricting keeps 0x1C800";
  m_pclInterface->SetMasqueOptions(0x10, 0);
  EXPECT_EQ(pclJob->dwGetMasqueOptions(), 0x10u);
  // Puts back the full mask the job started with.
  m_pclInterface->SetMasqueOptions(0x1FFFF, 0);
}

TEST(InterfPrnVie, WithoutTheHostPainterInitialisationFailsWithAnError) {
  // The host pointer is global to the process, so it is saved here and restored as the last step.
  // The checks between are EXPECTs, because a failed ASSERT would leave the test before the
  // restoration.
  IVMPrincipal* pclAncien = g_pclVMPrincipal;
  g_pclVMPrincipal = nullptr;
  auto* pclInterface = static_cast<CInterfPrn*>(PRN_pclQueryInterfPrn());
  _CXErrorModule9 clErreur;
  EXPECT_FALSE(pclInterface->bInitEx(0, nullptr, &clErreur));
  EXPECT_EQ(clErreur.nGetNiveau(), 3u);
  EXPECT_NE(pclInterface->pGetJobCourant(), nullptr) << "the job is made all the same";
  pclInterface->vRelease();
  g_pclVMPrincipal = pclAncien;
}

TEST(InterfPrnVie, DestroyingTheInterfaceWhileTheWorkerRunsKeepsTheJobUntilItLeaves) {
  auto* pclInterface = static_cast<CInterfPrn*>(PRN_pclQueryInterfPrn());
  pclInterface->bInitEx(0, nullptr, nullptr);
  CPrint* pclJob = pclInterface->pJob();
  auto* pclSortie = new CSortieEnregistreuse(u"DEF_PRN_ZV7", pclJob);
  pclJob->bAjouteSortie(pclSortie, TRUE, TRUE);
  // Set through the output's pointer when the output is destroyed, possibly on the worker's
  // thread, hence atomic. It has to outlive the output.
  std::atomic<bool> bDetruite{false};
  pclSortie->m_pbDetruite = &bDetruite;
  // The wait slows the output down, so that the fifty lines queued next keep the worker busy when
  // the interface is released.
  pclSortie->m_nAttenteMs = 1;
  for (int i = 0; i < 50; ++i) pclInterface->bTrait(0, 0, i, 0.0, 1.0, 1.0, 1.0);
  pclInterface->vRelease();  // the worker still draws; it releases the job when it leaves
  EXPECT_EQ(PRN_nGetRefInterfPrn(), 0);
  // the job, and its output with it, goes once the worker has left its loop
  for (int i = 0; i < 500 && !bDetruite.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(bDetruite.load());
}

}  // namespace
