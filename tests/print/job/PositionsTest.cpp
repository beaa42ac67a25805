/*
 * Checks how a print job keeps its own position, page index, margins and print zone while the same
 * requests go to the output. Position changes, page breaks, line skips and margins are queued as
 * commands that a worker runs later, so the tests compare two views: the job's getters, read
 * straight after the call, and the operations logged by the recording output. The helper that
 * collects logged values waits for the worker first. Expectations that look at waiting commands
 * instead hold the execution back.
 */
#include <gtest/gtest.h>

#include "outputs/commands/CCmd.h"
#include "print/job/CPage.h"
#include "print/job/CPrint.h"
#include "tests/print/job/JobFormesFixture.h"

namespace {

class PositionsTest : public JobFormesTest {
 protected:
  // The values the worker handed to the output for one operation, in order.
  std::vector<double> Valeurs(const std::string& sOperation) {
    // The worker fills the log, so reading it before the worker is idle could miss commands still
    // in the queue.
    m_pclJob->WaitWorkerIdle(0);
    std::vector<double> tab;
    // The doubles of successive calls are joined end to end: two margins calls give eight numbers,
    // four for each call.
    for (auto& a : m_pclSortie->Formes(sOperation)) tab.insert(tab.end(), a.ad.begin(), a.ad.end());
    return tab;
  }
  // Counts commands that have not run yet. An executed command leaves a null entry at its index,
  // which explains the null test and why executed margins are not counted.
  int nCommandesEnFile(uint32_t nType) {
    int n = 0;
    for (int i = 0; i < m_pclJob->nGetNbCommandes(); ++i) {
      CCmd* pclCmd = m_pclJob->pGetCommande(i);
      n += pclCmd != nullptr && pclCmd->nGetType() == nType;
    }
    return n;
  }
};

TEST_F(PositionsTest, PositionsAreRecordedAsGivenAndKeptInsideTheZone) {
  struct Cas {
    double dDemande;
    double dX;  // job's copy on the 190 mm zone
    double dY;  // job's copy on the 277 mm zone
  };
  // The upper limits differ by axis: 200 is cut to 190 for X but stays 200 for Y, since it is
  // under 277. The value -1 comes back unchanged, so the limit works at the far edge of the zone
  // and not at zero.
  const Cas atab[] = {{5000.0, 190.0, 277.0}, {50.0, 50.0, 50.0}, {-1.0, -1.0, -1.0}, {200.0, 190.0, 200.0}};
  std::vector<double> tabAttendu;
  for (const Cas& c : atab) {
    ASSERT_TRUE(m_pclJob->bSetPositionX(c.dDemande));
    ASSERT_TRUE(m_pclJob->bSetPositionY(c.dDemande));
    EXPECT_EQ(m_pclJob->dGetPositionX(), c.dX) << c.dDemande;
    EXPECT_EQ(m_pclJob->dGetPositionY(), c.dY) << c.dDemande;
    tabAttendu.push_back(c.dDemande);
  }
  EXPECT_EQ(Valeurs("dSetPositionX"), tabAttendu) << "the commands carry the caller's values";
  EXPECT_EQ(Valeurs("dSetPositionY"), tabAttendu);
}

TEST_F(PositionsTest, PageBreakOnPagedAndFlowOutputs) {
  struct Cas {
    int nType;
    bool bPages;
  };
  for (const Cas& c : {Cas{SORTIE_PRINTER, true}, Cas{3, false}, Cas{4, false}, Cas{5, false}, Cas{11, false},
                       Cas{SORTIE_PDF, true}}) {
    // The counts below are per type, not running totals: bFinPage is expected once for the printer
    // and once again for PDF. That relies on Prepare giving a new recording each time round.
    Prepare(c.nType);
    m_pclJob->bSetPositionX(40.0);
    m_pclJob->bSetPositionY(60.0);
    ASSERT_TRUE(m_pclJob->bSautPage()) << c.nType;
    EXPECT_EQ(m_pclJob->dGetPositionX(), 0.0) << c.nType;
    // Without pages, a break only returns to the left edge: X goes from 40 to 0, Y stays at 60 and
    // the page index at 0.
    EXPECT_EQ(m_pclJob->dGetPositionY(), c.bPages ? 0.0 : 60.0) << c.nType;
    EXPECT_EQ(m_pclJob->nGetIndicePageCourante(), c.bPages ? 1 : 0) << c.nType;
    // The job's position and page index have already moved within the call, but bFinPage is logged
    // when the worker runs the break.
    m_pclJob->WaitWorkerIdle(0);
    EXPECT_EQ(m_pclSortie->nCompte("bFinPage"), c.bPages ? 1u : 0u) << c.nType;
    EXPECT_EQ(m_pclJob->nGetNbPages(), c.bPages ? 2 : 1) << c.nType;
  }
}

TEST_F(PositionsTest, PageNumberOffsetFollowsLaterPageBreaks) {
  m_pclJob->bSautPage();
  m_pclJob->bSautPage();
  ASSERT_EQ(m_pclJob->nGetIndicePageCourante(), 2);
  EXPECT_EQ(m_pclJob->nSetNumeroPage(0), 3) << "a value of 0 or less only reads the number";
  // At index 2 the plain number is 2 + 1 = 3. Setting 10 there shifts the numbering, so the next
  // break, to index 3, gives 11.
  EXPECT_EQ(m_pclJob->nSetNumeroPage(10), 10);
  m_pclJob->bSautPage();
  EXPECT_EQ(m_pclJob->nSetNumeroPage(-1), 11);
  m_pclJob->Abort(FALSE);
  EXPECT_EQ(m_pclJob->nSetNumeroPage(-1), 0) << "an aborted job answers 0";
}

TEST_F(PositionsTest, MarginsSetTheZoneAndGoBackToTheTopLeft) {
  m_pclJob->bSetPositionX(100.0);
  m_pclJob->bSetPositionY(100.0);
  // Set before the margins because the job takes its zone from the output at that call. With the
  // margins in place, a request for 170 is cut to 150 rather than to 190.
  m_pclSortie->m_dLargeurUtile = 150.0;
  ASSERT_TRUE(m_pclJob->bSetMarges(10.0, 20.0, 30.0, 40.0));
  EXPECT_EQ(m_pclJob->dGetPositionX(), 0.0);
  EXPECT_EQ(m_pclJob->dGetPositionY(), 0.0);
  m_pclJob->bSetPositionX(170.0);
  EXPECT_EQ(m_pclJob->dGetPositionX(), 150.0) << "the zone is the output's usable width after the margins";
  EXPECT_EQ(Valeurs("vSetRectanglePage"), (std::vector<double>{10.0, 20.0, 30.0, 40.0}));
  double adMarges[4] = {};
  EXPECT_FALSE(m_pclJob->bGetMarges(adMarges)) << "the recording output has no effective margins";
}

TEST_F(PositionsTest, MarginsOnAFlowOutputKeepTheVerticalPosition) {
  Prepare(3);
  m_pclJob->bSetPositionY(80.0);
  m_pclJob->bSetMarges(1.0, 2.0, 3.0, 4.0);
  // With a paged output, the same call brings the position back to 0.
  EXPECT_EQ(m_pclJob->dGetPositionY(), 80.0);
}

TEST_F(PositionsTest, AWaitingMarginsCommandTakesTheNextMargins) {
  // Opens the document and empties the queue, so that the margins below are the last command
  // waiting.
  m_pclJob->bTrait(0, 0, 1.0, 1.0, 2.0, 2.0, 1.0);
  m_pclJob->WaitWorkerIdle(0);
  // held as a report run with page totals holds it: nothing is executed yet
  m_pclJob->SetExecutionAsynchrone(FALSE);
  m_pclJob->bSetMarges(1.0, 2.0, 3.0, 4.0);
  // Refills the waiting command instead of queuing another one, so 1, 2, 3, 4 do not reach the
  // output.
  m_pclJob->bSetMarges(5.0, 6.0, 7.0, 8.0);
  EXPECT_EQ(nCommandesEnFile(CMD_MARGES), 1);
  // This line now stands behind the margins command. Refilling that command would apply the later
  // margins to a line recorded before them, so the next call must queue a new one.
  m_pclJob->bTrait(0, 0, 1.0, 1.0, 2.0, 2.0, 1.0);
  m_pclJob->bSetMarges(9.0, 10.0, 11.0, 12.0);
  EXPECT_EQ(nCommandesEnFile(CMD_MARGES), 2) << "a margins command that is no longer last is left alone";
  m_pclJob->SetExecutionAsynchrone(TRUE);
  m_pclJob->StartWorker();
  EXPECT_EQ(Valeurs("vSetRectanglePage"), (std::vector<double>{5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0}));
}

TEST_F(PositionsTest, AnExecutedMarginsCommandIsNeverRefilled) {
  m_pclJob->bSetMarges(1.0, 2.0, 3.0, 4.0);
  m_pclJob->WaitWorkerIdle(0);
  // The first command has run and its queue entry is null, so nothing is left to refill: both sets
  // of margins reach the output.
  m_pclJob->bSetMarges(5.0, 6.0, 7.0, 8.0);
  EXPECT_EQ(Valeurs("vSetRectanglePage"), (std::vector<double>{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}));
}

TEST_F(PositionsTest, ThePrintZoneGoesToTheOutputsUnlessMarginsWereSet) {
  double dLargeur = 0.0, dHauteur = 0.0;
  m_pclSortie->m_dLargeurUtile = 170.0;
  // With the flag at FALSE, the zone goes straight to the output and no margins command is queued.
  // The two pointers receive the usable size, here 170 by 277.
  m_pclJob->SetZoneImpression(FALSE, &dLargeur, &dHauteur, 10.0, 20.0, 30.0, 40.0);
  EXPECT_EQ(dLargeur, 170.0);
  EXPECT_EQ(dHauteur, 277.0);
  EXPECT_EQ(Valeurs("vSetRectanglePageDirect"), (std::vector<double>{10.0, 20.0, 30.0, 40.0}));
  EXPECT_TRUE(Valeurs("vSetRectanglePage").empty()) << "no margins command without the flag";
  CPage* pclPremiere = m_pclJob->pGetPage(0);
  ASSERT_NE(pclPremiere, nullptr);
  EXPECT_TRUE(pclPremiere->m_bRectangleExplicite);
  EXPECT_EQ(pclPremiere->m_adRectangle[0], 10.0);
  // The size pointers may be null when the caller does not need the result.
  m_pclJob->SetZoneImpression(FALSE, nullptr, nullptr, 1.0, 2.0, 3.0, 4.0);
  EXPECT_EQ(pclPremiere->m_adRectangle[0], 10.0) << "an explicit rectangle stays";

  m_pclJob->bSetMarges(5.0, 6.0, 7.0, 8.0);
  // Counted beforehand because earlier calls have already logged direct rectangles; what matters
  // is that the next call adds none.
  const size_t nDirects = m_pclSortie->Formes("vSetRectanglePageDirect").size();
  m_pclJob->SetZoneImpression(FALSE, nullptr, nullptr, 9.0, 9.0, 9.0, 9.0);
  EXPECT_EQ(m_pclSortie->Formes("vSetRectanglePageDirect").size(), nDirects) << "margins set: the zone keeps them";
  // The flag at TRUE goes through a margins command, which works even after bSetMarges and follows
  // it in the log.
  m_pclJob->SetZoneImpression(TRUE, nullptr, nullptr, 11.0, 12.0, 13.0, 14.0);
  EXPECT_EQ(Valeurs("vSetRectanglePage"), (std::vector<double>{5.0, 6.0, 7.0, 8.0, 11.0, 12.0, 13.0, 14.0}));

  // the close resets the outputs' settings, so the next document's zone is applied again
  m_pclJob->bFinDocument();
  m_pclJob->SetZoneImpression(FALSE, nullptr, nullptr, 15.0, 16.0, 17.0, 18.0);
  EXPECT_EQ(m_pclSortie->Formes("vSetRectanglePageDirect").back().ad, (std::vector<double>{15.0, 16.0, 17.0, 18.0}));
}

TEST_F(PositionsTest, SkippingLinesMovesTheJobAndMayStartAPage) {
  m_pclJob->bSetPositionX(30.0);
  m_pclJob->bSetPositionY(260.0);
  EXPECT_EQ(m_pclJob->nGetPositionSautPage(), 0);
  ASSERT_TRUE(m_pclJob->bPositionneSautPage(3));
  EXPECT_EQ(m_pclJob->nGetPositionSautPage(), 3) << "the measuring output's paper index follows";
  // 265, 270, 275, then 280 passes 277: a new page, one line down
  EXPECT_EQ(m_pclJob->dGetPositionX(), 0.0);
  EXPECT_EQ(m_pclJob->dGetPositionY(), 275.0);
  EXPECT_EQ(m_pclJob->nGetIndicePageCourante(), 0);
  // One more line would end at 280, past 277, so the job moves to page index 1 and stands one line
  // down.
  ASSERT_TRUE(m_pclJob->bPositionneSautPage(1));
  EXPECT_EQ(m_pclJob->nGetPositionSautPage(), 1);
  EXPECT_EQ(m_pclJob->dGetPositionY(), CSortieFormes::LIGNE);
  EXPECT_EQ(m_pclJob->nGetIndicePageCourante(), 1);
  m_pclJob->WaitWorkerIdle(0);
  std::vector<long> tabLignes;
  // The first integer is the number of lines asked for. The skip that changes page is passed on
  // like the other one.
  for (auto& a : m_pclSortie->Formes("bSauteLignes")) tabLignes.push_back(a.an[0]);
  EXPECT_EQ(tabLignes, (std::vector<long>{3, 1}));
}

TEST_F(PositionsTest, AnAbortedJobRecordsNoPositionAndKeepsItsOwn) {
  m_pclJob->bSetPositionX(12.0);
  // Lets the first position reach the output before the abort; otherwise its command could still
  // be waiting and the last expectation would not be certain.
  m_pclJob->WaitWorkerIdle(0);
  m_pclJob->Abort(FALSE);
  EXPECT_FALSE(m_pclJob->bSetPositionX(50.0));
  EXPECT_FALSE(m_pclJob->bSautPage());
  EXPECT_FALSE(m_pclJob->bPositionneSautPage(2));
  // Refused calls leave the job's own position where it was before the abort.
  EXPECT_EQ(m_pclJob->dGetPositionX(), 12.0);
  EXPECT_EQ(Valeurs("dSetPositionX"), (std::vector<double>{12.0}));
}

}  // namespace
