/*
 * Runs a print job from its first drawing call to its close against an output that records what it
 * is told, in which order and on which thread. Drawing calls queue commands and a worker executes
 * them, so the tests wait for the worker, or close the document, before relying on a finished log.
 * They follow page records, output exceptions, aborts, pending lists and report runs, and check
 * that the same job can take another document afterwards. The close empties the job's queue and
 * page records, while the output's log carries on from one document to the next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "outputs/commands/CCmd.h"
#include "platform/win/WinThread.h"
#include "print/interface/CInterfPrn.h"
#include "print/job/CPage.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "print/job/CXTableauCmdEnAttente.h"
#include "tests/print/job/ElementEssai.h"
#include "tests/print/job/SortieEnregistreuse.h"

namespace {

class PrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pclJob = new CPrint(7, nullptr);
    m_pclSortie = new CSortieEnregistreuse(u"DEF_PRN_ZV7", m_pclJob);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
  }
  void TearDown() override {
    // A test that releases the job itself sets the pointer to null, which avoids a second Release
    // here.
    if (m_pclJob == nullptr) return;
    // Lets commands that are still being executed finish before the job is given back.
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
  }

  // The x1 of every line the output drew, in order.
  std::vector<double> LignesX() {
    std::vector<double> tab;
    for (auto& a : m_pclSortie->Appels()) {
      if (a.sOperation == "vDessineLigne") tab.push_back(a.ad[0]);
    }
    return tab;
  }

  CPrint* m_pclJob = nullptr;
  CSortieEnregistreuse* m_pclSortie = nullptr;
};

TEST_F(PrintJobTest, FirstDrawingCallOpensDocumentAndLinesRunInOrderOnWorker) {
  EXPECT_FALSE(m_pclJob->bDocumentCommence());
  constexpr int N = 200;
  // No explicit start is needed: the first of these calls opens the document, as the two checks
  // around the loop show.
  for (int i = 0; i < N; ++i) ASSERT_TRUE(m_pclJob->bTrait(1, 2, i, 0.0, i + 1.0, 5.0, 0.5));
  EXPECT_TRUE(m_pclJob->bDocumentCommence());
  m_pclJob->WaitWorkerIdle(0);

  // every executed command is gone from the queue and left a null entry
  ASSERT_EQ(m_pclJob->nGetNbCommandes(), N);
  // Entries become null but are not removed, so command indexes stay valid after execution. The
  // page records rely on this, since they hold the index of their first command.
  for (int i = 0; i < N; ++i) EXPECT_EQ(m_pclJob->pGetCommande(i), nullptr) << i;

  std::vector<double> tabX = LignesX();
  ASSERT_EQ(tabX.size(), size_t(N));
  for (int i = 0; i < N; ++i) EXPECT_EQ(tabX[i], i);
  auto tabAppels = m_pclSortie->Appels();
  // Guards the fixed indexes below. The document and page starts take entries 0 and 1, so the
  // first line drawn is entry 2.
  ASSERT_GE(tabAppels.size(), 2u);
  EXPECT_EQ(tabAppels[0].sOperation, "bDebutDocument");
  EXPECT_EQ(tabAppels[1].sOperation, "bDebutPage");
  for (auto& a : tabAppels) {
    if (a.sOperation == "vDessineLigne") {
      EXPECT_NE(a.idThread, std::this_thread::get_id());
    }
  }
  // parameters in the order the executor hands them on: colour a, style b, then the width
  EXPECT_EQ(tabAppels[2].an[0], 1);
  EXPECT_EQ(tabAppels[2].an[1], 2);
  // The four coordinates come first, which puts the width at index 4.
  EXPECT_EQ(tabAppels[2].ad[4], 0.5);

  EXPECT_TRUE(m_pclJob->bFinDocument());
  // Read without waiting: by the time bFinDocument returns, the output has ended its document.
  EXPECT_EQ(m_pclSortie->Operations().back(), "bFinDocument");
  EXPECT_FALSE(m_pclJob->bDocumentCommence());
  EXPECT_TRUE(m_pclJob->bDocumentTermine()) << "told by the output's end of document";
  EXPECT_EQ(m_pclJob->nGetNbCommandes(), 0);
  EXPECT_EQ(m_pclJob->nGetNbPages(), 0);
}

TEST_F(PrintJobTest, PageRecordsCountAndNumberThePages) {
  m_pclJob->bTrait(0, 0, 1.0, 0.0, 2.0, 0.0, 1.0);  // index 0, page 1
  m_pclJob->bSautPage();                              // index 1
  m_pclJob->bTrait(0, 0, 3.0, 0.0, 4.0, 0.0, 1.0);  // index 2, page 2
  m_pclJob->bSautPage();                              // index 3
  m_pclJob->bTrait(0, 0, 5.0, 0.0, 6.0, 0.0, 1.0);  // index 4, page 3
  m_pclJob->WaitWorkerIdle(0);

  ASSERT_EQ(m_pclJob->nGetNbPages(), 3);
  EXPECT_EQ(m_pclJob->nGetIndicePageCourante(), 2);
  const int anPremiere[] = {0, 2, 4};
  for (int i = 0; i < 3; ++i) {
    CPage* pclPage = m_pclJob->pGetPage(i);
    ASSERT_NE(pclPage, nullptr);
    EXPECT_EQ(pclPage->m_nNumero, i + 1);
    // A page break takes a place in the queue like a line does, so the pages start at indexes 0, 2
    // and 4.
    EXPECT_EQ(pclPage->m_nPremiereCommande, anPremiere[i]);
    EXPECT_EQ(pclPage->m_bTerminee, i < 2) << "the output ended pages 1 and 2";
  }
  EXPECT_EQ(m_pclJob->pGetPageCourante(), m_pclJob->pGetPage(2));
  int nPremier, nDernier;
  // The range of page 2 stops just before the first command of page 3: 4 - 1 = 3, so it includes
  // the break that ends the page.
  ASSERT_TRUE(m_pclJob->bGetPlageCommandesPage(1, &nPremier, &nDernier));
  EXPECT_EQ(nPremier, 2);
  EXPECT_EQ(nDernier, 3);
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 3u);
  // The third page is still open here, hence one bFinPage fewer than bDebutPage.
  EXPECT_EQ(m_pclSortie->nCompte("bFinPage"), 2u);
  m_pclJob->bFinDocument();
}

TEST_F(PrintJobTest, TwoDocumentsInARow) {
  for (int nDoc = 0; nDoc < 2; ++nDoc) {
    m_pclJob->bTrait(0, 0, 10.0 + nDoc, 0.0, 1.0, 1.0, 1.0);
    m_pclJob->bSautPage();
    m_pclJob->bTrait(0, 0, 20.0 + nDoc, 0.0, 1.0, 1.0, 1.0);
    EXPECT_TRUE(m_pclJob->bFinDocument());
    EXPECT_FALSE(m_pclJob->bDocumentCommence());
  }
  EXPECT_EQ(m_pclSortie->nCompte("bDebutDocument"), 2u);
  EXPECT_EQ(m_pclSortie->nCompte("bFinDocument"), 2u);
  // Two documents of two pages each. The totals cover both because the output keeps its log across
  // the close.
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 4u);
  EXPECT_EQ(LignesX(), (std::vector<double>{10.0, 20.0, 11.0, 21.0}));
}

TEST_F(PrintJobTest, AbortMidDocumentStopsTheWorkerAndTheNextDocumentStartsClean) {
  // Slows the output so that lines are still waiting when the abort comes. Without it, all 200
  // could be drawn first and the check for fewer than 200 would fail.
  m_pclSortie->m_nAttenteMs = 2;
  for (int i = 0; i < 200; ++i) m_pclJob->bTrait(0, 0, i, 0.0, 1.0, 1.0, 1.0);
  // aborted once the worker is drawing, however late a loaded machine starts it
  for (int i = 0; i < 5000 && LignesX().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The wait above is bounded, so a worker that does not start makes the test fail here instead of
  // blocking it.
  ASSERT_FALSE(LignesX().empty());
  m_pclJob->Abort(TRUE);
  EXPECT_TRUE(m_pclJob->bEstAnnule());
  EXPECT_TRUE(m_pclJob->bEchecImpression());
  EXPECT_FALSE(m_pclJob->bTrait(0, 0, 999.0, 0.0, 1.0, 1.0, 1.0)) << "an aborted job records nothing";
  // The line being drawn at the abort may still be added to the log; the count is taken once the
  // worker has stopped.
  m_pclJob->WaitWorkerIdle(0);
  size_t nDessinees = LignesX().size();
  EXPECT_LT(nDessinees, 200u);
  EXPECT_EQ(m_pclSortie->Operations().back(), "bAbandonneDocument");

  // the execution semaphore was given back: the next abort with waiting does not hang
  m_pclJob->bFinDocument();  // closes the aborted job
  // The close clears the aborted state, which is what lets the same job record again.
  EXPECT_FALSE(m_pclJob->bEstAnnule());
  m_pclSortie->m_nAttenteMs = 0;
  EXPECT_TRUE(m_pclJob->bTrait(0, 0, 500.0, 0.0, 1.0, 1.0, 1.0));
  EXPECT_TRUE(m_pclJob->bFinDocument());
  EXPECT_EQ(LignesX().back(), 500.0);
  // No document is open now, yet the abort still returns and marks the job.
  m_pclJob->Abort(TRUE);
  EXPECT_TRUE(m_pclJob->bEstAnnule());
}

// One kind of exception raised by the output, given by its stop word and code, with the effect
// expected on the rest of the document.
struct STCasException {
  BOOL bArret;
  int nCode;
  bool bSuiteDessinee;   // the lines after the one that raised are drawn
  bool bAbandon;         // the output was told to abandon the document
};

class PrintExceptionTest : public PrintJobTest, public ::testing::WithParamInterface<STCasException> {};

TEST_P(PrintExceptionTest, AnOutputExceptionIsHandledByItsStopWordAndCode) {
  const STCasException& cas = GetParam();
  // Style 77 is the trigger: of the three lines below, only the second carries it.
  m_pclSortie->m_nStyleQuiLeve = 77;
  m_pclSortie->m_nCodeLeve = cas.nCode;
  m_pclSortie->m_bArretLeve = cas.bArret;
  m_pclJob->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0);
  m_pclJob->bTrait(0, 77, 2.0, 0.0, 1.0, 1.0, 1.0);
  m_pclJob->bTrait(0, 0, 3.0, 0.0, 1.0, 1.0, 1.0);
  m_pclJob->WaitWorkerIdle(0);
  std::vector<double> tabAttendu = cas.bSuiteDessinee ? std::vector<double>{1.0, 2.0, 3.0}
                                                      : std::vector<double>{1.0, 2.0};
  EXPECT_EQ(LignesX(), tabAttendu);
  EXPECT_EQ(m_pclSortie->nCompte("bAbandonneDocument"), cas.bAbandon ? 1u : 0u);
  EXPECT_EQ(m_pclJob->pGetCommande(1), nullptr) << "the command that raised is not run again";
  m_pclJob->bFinDocument();
}

INSTANTIATE_TEST_SUITE_P(Cas, PrintExceptionTest,
                         ::testing::Values(STCasException{TRUE, 0, true, false},   // go on
                                           STCasException{TRUE, 1, false, true},   // stop, abandon
                                           STCasException{FALSE, 1, false, false}  // stop at next pass
                                           ));

TEST_F(PrintJobTest, StoppedAfterExceptionKeepsTheRestQueuedUntilTheClose) {
  m_pclSortie->m_nStyleQuiLeve = 5;
  m_pclSortie->m_bArretLeve = FALSE;
  m_pclJob->bTrait(0, 5, 1.0, 0.0, 1.0, 1.0, 1.0);
  m_pclJob->WaitWorkerIdle(0);
  // The job still accepts the line after the stop, but the worker does not run it.
  m_pclJob->bTrait(0, 0, 2.0, 0.0, 1.0, 1.0, 1.0);
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(LignesX(), std::vector<double>{1.0});
  // An entry that is not null is a command that has not been executed.
  EXPECT_NE(m_pclJob->pGetCommande(1), nullptr);
  m_pclJob->CloseJob();
  EXPECT_EQ(m_pclJob->nGetNbCommandes(), 0);
}

TEST_F(PrintJobTest, DocumentStartFailsOnAPageWithoutWidth) {
  // With no usable width the start of the document fails inside the first drawing call, which then
  // returns false. The output is told once to abandon.
  m_pclSortie->m_dLargeurUtile = 0.0;
  EXPECT_FALSE(m_pclJob->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0));
  EXPECT_FALSE(m_pclJob->bDocumentCommence());
  EXPECT_TRUE(LignesX().empty());
  EXPECT_EQ(m_pclSortie->nCompte("bAbandonneDocument"), 1u);
}

TEST(PrintJobOutputs, CloseDeletesExportOutputsAndLeavesNoDanglingPointer) {
  CPrint* pclJob = new CPrint(0, nullptr);
  auto* pclImprimante = new CSortieEnregistreuse(u"DEF_PRN_ZV7", pclJob);
  auto* pclExport = new CSortieEnregistreuse(u"PDF", pclJob, SORTIE_PDF);
  // Kept outside the output because the close deletes it; asking the export itself afterwards
  // would read freed memory.
  std::atomic<bool> bDetruite{false};
  pclExport->m_pbDetruite = &bDetruite;
  pclJob->bAjouteSortie(pclImprimante, FALSE, TRUE);
  pclJob->bAjouteSortie(pclExport, TRUE, FALSE);
  pclJob->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0);
  // From here on pclExport must not be used. The checks read the flag and the printer output,
  // which outlives the close.
  pclJob->bFinDocument();
  EXPECT_TRUE(bDetruite.load());
  // Both the current and the measuring output are now the printer, although the document went to
  // the export: the printer logged no document start.
  EXPECT_EQ(pclJob->pGetSortieCourante(), pclImprimante);
  EXPECT_EQ(pclJob->pGetSortieMesure(), pclImprimante);
  EXPECT_EQ(pclImprimante->nCompte("bDebutDocument"), 0u);
  pclJob->Release();
}

TEST(PrintJobOutputs, WithoutAReadyOutputNothingIsRecordedAndLaterChecksFailAtOnce) {
  CPrint* pclJob = new CPrint(0, nullptr);
  auto* pclSortie = new CSortieEnregistreuse(u"DEF_PRN_ZV7", pclJob);
  pclSortie->m_bPret = FALSE;
  pclJob->bAjouteSortie(pclSortie, TRUE, TRUE);
  EXPECT_FALSE(pclJob->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0));
  EXPECT_EQ(pclJob->nGetNbCommandes(), 0);
  // The first call already failed to prepare the output, so this one meets a job marked aborted.
  EXPECT_FALSE(pclJob->EnsureOutput(FALSE));
  EXPECT_TRUE(pclJob->bEstAnnule()) << "a failed preparation marks the job aborted";
  // CloseJob clears that mark, as it does after an ordinary abort.
  pclJob->CloseJob();
  EXPECT_FALSE(pclJob->bEstAnnule());
  pclJob->Release();
}

TEST_F(PrintJobTest, PendingListsHandOverOnlyAfterARunStarted) {
  m_pclJob->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0);
  m_pclJob->WaitWorkerIdle(0);
  {
    // Nothing is handed over explicitly here: leaving the scope is the moment when the list would
    // pass its commands to the job.
    CXTableauCmdEnAttente clListe(m_pclJob, FALSE);
    clListe.Ajoute(new CCmd(CMD_MARQUEUR));
  }
  // The one entry is the line drawn above, whose null place remains in the queue.
  EXPECT_EQ(m_pclJob->nGetNbCommandes(), 1) << "no run started: the list is dropped";

  STInfoImpression stInfo;
  ASSERT_TRUE(m_pclJob->bDebutImpression(stInfo));
  EXPECT_TRUE(m_pclJob->bMoteurLance());
  {
    CXTableauCmdEnAttente clListe(m_pclJob, TRUE);
    clListe.Ajoute(new CCmd(CMD_POSITIONX));
    // While the list captures, a command made by the job goes into the list and not into the
    // queue. It takes second place, between the two added by hand, and that order is kept at the
    // transfer.
    CCmd* pclDuJob = m_pclJob->NewCmd(CMD_POSITIONY);  // made by the job while the list captures
    EXPECT_EQ(clListe.nGetNombre(), 2);
    EXPECT_EQ(clListe[1], pclDuJob);
    clListe.Ajoute(new CCmd(CMD_MARQUEUR));
    // Empties the list, so the second hand-over at the end of the scope has nothing left to queue:
    // 1 old entry + 3 commands = 4.
    clListe.Transfere();
    EXPECT_EQ(clListe.nGetNombre(), 0);
  }
  // The capture ends with the list's scope; a pointer left in the job would refer to a destroyed
  // list.
  EXPECT_EQ(m_pclJob->pGetListeEnAttente(), nullptr);
  ASSERT_EQ(m_pclJob->nGetNbCommandes(), 4) << "a list handed over twice queues once";
  EXPECT_EQ(m_pclJob->pGetCommande(1)->nGetType(), uint32_t(CMD_POSITIONX));
  EXPECT_EQ(m_pclJob->pGetCommande(2)->nGetType(), uint32_t(CMD_POSITIONY));
  EXPECT_EQ(m_pclJob->pGetCommande(3)->nGetType(), uint32_t(CMD_MARQUEUR));
  m_pclJob->bFinDocument();
}

// The threads that drew the output's lines, in order.
std::vector<std::thread::id> ThreadsLignes(CSortieEnregistreuse& clSortie) {
  std::vector<std::thread::id> tab;
  for (auto& a : clSortie.Appels())
    if (a.sOperation == "vDessineLigne") tab.push_back(a.idThread);
  return tab;
}

TEST_F(PrintJobTest, WorkerRunsPerBatchOnTheDocumentsOneThreadAndResumesAtTheNextIndex) {
  for (int i = 0; i < 3; ++i) m_pclJob->bTrait(0, 0, i, 0.0, 1.0, 1.0, 1.0);
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_FALSE(m_pclJob->bTravailleurActif());
  EXPECT_EQ(LignesX().size(), 3u);
  m_pclJob->bTrait(0, 0, 3.0, 0.0, 1.0, 1.0, 1.0);
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(LignesX(), (std::vector<double>{0.0, 1.0, 2.0, 3.0}));
  // both runs on the one thread that waited between them
  const std::vector<std::thread::id> tabThreads = ThreadsLignes(*m_pclSortie);
  ASSERT_EQ(tabThreads.size(), 4u);
  // The worker counts as inactive between batches, yet its thread is kept for the document and
  // taken up again.
  for (const auto& id : tabThreads) EXPECT_EQ(id, tabThreads[0]);
  EXPECT_NE(tabThreads[0], std::this_thread::get_id());
  m_pclJob->bFinDocument();
}

// A worker that waits for work does not keep the library from stopping, nor its job from going;
// the job's next drawing gets a thread again.
TEST_F(PrintJobTest, AWaitingWorkerEndsAtTheLibrarysStopAndWithItsJob) {
  ASSERT_TRUE(m_pclJob->bTrait(0, 0, 0.0, 0.0, 1.0, 1.0, 1.0));
  m_pclJob->WaitWorkerIdle(0);
  PRN_ArreteTravailleursAuRepos();
  // The limit of 10000 makes a thread that does not end a test failure rather than a hang.
  EXPECT_TRUE(klwin::bAttendFinThreads(10000));
  // The document is still open, so this line needs a new thread but continues the same queue.
  ASSERT_TRUE(m_pclJob->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0));
  m_pclJob->WaitWorkerIdle(0);
  EXPECT_EQ(LignesX(), (std::vector<double>{0.0, 1.0}));
  // the document stays open: the job's end takes its waiting thread with it
  m_pclJob->Release();
  // Tells TearDown that the job has already been released.
  m_pclJob = nullptr;
  EXPECT_TRUE(klwin::bAttendFinThreads(10000));
}

TEST_F(PrintJobTest, TextThatRunsOverTwoPagesMakesTwoPageRecordsWithItsPieces) {
  ASSERT_TRUE(m_pclJob->bTrait(0, 0, 1.0, 0.0, 1.0, 1.0, 1.0));
  {
    // Holds the lock until all five parameters are in. NewCmd puts the command in the job at once,
    // and a worker running at that moment must not meet it half filled.
    CXPrintAutoSynchro verrou(m_pclJob);
    CCmd* pclCmd = m_pclJob->NewCmd(CMD_TEXTE);
    // Room is made first, then the parameters are added in index order: the text is 0, the
    // integers 1 and 2, the doubles 3 and 4.
    ASSERT_TRUE(pclCmd->AlloueParametres(5));
    pclCmd->bAjouteParamTexte(u"first|second|third");
    pclCmd->bAjouteParamEntier(1);
    pclCmd->bAjouteParamEntier(0);
    pclCmd->bAjouteParamDouble(12.5);
    pclCmd->bAjouteParamDouble(40.0);
  }
  // Building a command by hand does not set the worker going, unlike a drawing call such as
  // bTrait.
  m_pclJob->StartWorker();
  m_pclJob->WaitWorkerIdle(0);
  // The output cuts the text at the bars. The first piece stays on page 1 and the two others open
  // a page each, which makes three.
  ASSERT_EQ(m_pclJob->nGetNbPages(), 3);
  const WCHAR* apszSuite[] = {u"second", u"third"};
  for (int i = 1; i < 3; ++i) {
    CPage* pclPage = m_pclJob->pGetPage(i);
    EXPECT_EQ(pclPage->m_nNumero, i + 1);
    ASSERT_NE(pclPage->m_pclCommandeSuite, nullptr);
    CCmd* pclSuite = pclPage->m_pclCommandeSuite;
    EXPECT_EQ(pclSuite->nGetType(), uint32_t(CMD_TEXTE));
    // The piece has its own command with 11 parameters instead of 5. The caller's values keep
    // their places, such as 12.5 at index 3, and the page index is at 5.
    ASSERT_EQ(pclSuite->nGetNbParametres(), 11);
    EXPECT_TRUE(CTString(pclSuite->pszGetTexte(0)).bEgalExact(apszSuite[i - 1]));
    EXPECT_EQ(pclSuite->dGetDouble(3), 12.5);
    // Counted from 0 over the pieces that follow the first: page 2 holds 0 and page 3 holds 1.
    EXPECT_EQ(pclSuite->nGetEntier(5), i - 1) << "the page index of the piece";
  }
  EXPECT_TRUE(m_pclJob->pGetPage(1)->m_bTerminee);
  // The text ended on this page, so nothing has closed it yet.
  EXPECT_FALSE(m_pclJob->pGetPage(2)->m_bTerminee);
  EXPECT_EQ(m_pclJob->nGetIndicePageCourante(), 2);
  m_pclJob->bFinDocument();
}

TEST_F(PrintJobTest, AReportRunPlacesBlocksOnPagesAndItsEndClosesTheJob) {
  m_pclJob->bSautPageMoteur();
  EXPECT_EQ(m_pclJob->nGetNbCommandes(), 0) << "no run started: nothing is queued";
  STInfoImpression stInfo;
  ASSERT_TRUE(m_pclJob->bDebutImpression(stInfo));
  EXPECT_TRUE(m_pclJob->bModeEtat());
  EXPECT_TRUE(m_pclJob->bDocumentCommence());
  EXPECT_EQ(m_pclJob->nGetNumeroPasse(), 0) << "a run's passes are not the job's to count";
  double dRestante = 0.0;
  for (int i = 0; i < 3; ++i) {
    auto* pclBloc = new kljob::CElementEssai(FALSE, eBLOC_CORPS, 0.0, 100.0);
    ASSERT_TRUE(m_pclJob->bImprimeElement(pclBloc, TRUE, &dRestante, 0.0));
    // The test's reference ends here, although the block may still be waiting for the worker.
    pclBloc->Release();
  }
  // 277 mm per page: the third block of 100 mm goes to the second page
  EXPECT_DOUBLE_EQ(dRestante, 177.0);
  // Two blocks use 200 of the 277 mm, and the 77 left cannot hold a third. It starts at the top of
  // page 2 and ends at 100, which leaves 277 - 100 = 177.
  EXPECT_DOUBLE_EQ(m_pclJob->dGetPositionY(), 100.0);
  // Starts at -1 so that the 0 expected below proves that EndJob wrote the code.
  int nCode = -1;
  EXPECT_TRUE(m_pclJob->EndJob(&nCode));
  EXPECT_EQ(nCode, 0);
  EXPECT_FALSE(m_pclJob->bDocumentCommence()) << "the worker ran the end of the document";
  EXPECT_FALSE(m_pclJob->bModeEtat());
  EXPECT_EQ(m_pclSortie->nCompte("vImprimeChamp"), 3u);
  EXPECT_EQ(m_pclSortie->nCompte("bDebutPage"), 2u);
  std::vector<std::string> tabOps = m_pclSortie->Operations();
  ASSERT_GE(tabOps.size(), 2u);
  // The end of the run closes the last page before the document, so these are the final two
  // operations.
  EXPECT_EQ(tabOps[tabOps.size() - 2], "bFinPage");
  EXPECT_EQ(tabOps.back(), "bFinDocument");
}

TEST(PrintJobStress, ThousandsOfCommandsWithPagesAndAborts) {
  CPrint* pclJob = new CPrint(0, nullptr);
  auto* pclSortie = new CSortieEnregistreuse(u"DEF_PRN_ZV7", pclJob);
  pclJob->bAjouteSortie(pclSortie, TRUE, TRUE);
  size_t nAttendues = 0;
  for (int nDoc = 0; nDoc < 30; ++nDoc) {
    // Picks documents 2, 5, 8 up to 29, which makes 10 of the 30.
    const bool bAbandon = nDoc % 3 == 2;
    int nPages = 1;
    for (int i = 0; i < 400; ++i) {
      if (bAbandon && i == 200) {
        // The aborted documents are alternately even and odd, so aborts with and without waiting
        // both occur.
        pclJob->Abort(nDoc % 2 == 0);
        break;
      }
      pclJob->bTrait(0, 0, i, 0.0, 1.0, 1.0, 1.0);
      // Lines of aborted documents are left out because how many get drawn depends on timing. The
      // 20 others give 20 * 400 = 8000.
      if (!bAbandon) ++nAttendues;
      // True for 49, 99 up to 399: eight breaks, so a full document has nine pages, the last one
      // empty.
      if (i % 50 == 49) {
        pclJob->bSautPage();
        ++nPages;
      }
      // With a step of 97, these calls do not fall on the same turn as a page break.
      if (i % 97 == 0) pclJob->bVideFile();
    }
    if (!bAbandon) {
      pclJob->WaitWorkerIdle(0);
      // Read before the close, which brings the number of pages back to 0.
      EXPECT_EQ(pclJob->nGetNbPages(), nPages);
    }
    pclJob->bFinDocument();
    EXPECT_FALSE(pclJob->bDocumentCommence());
  }
  size_t nDessinees = pclSortie->nCompte("vDessineLigne");
  EXPECT_GE(nDessinees, nAttendues);
  // An aborted document adds between 0 and 200 lines, so the total lies between 8000 and 8000 + 10
  // * 200 = 10000.
  EXPECT_LE(nDessinees, nAttendues + 10 * 200);
  pclJob->Release();
}

}  // namespace
