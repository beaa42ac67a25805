/*
 * Checks that the print interface passes the corners of its drawing calls to the output unchanged,
 * and that positions, page numbers and margins reach the job. Each test starts with a recording
 * output on the interface's job. The job's worker does the drawing, so the tests wait for it to be
 * idle before they read the recorded calls.
 */
#include <gtest/gtest.h>

#include "tests/print/job/SortieFormes.h"
#include "tests/support/InterfPrnFixture.h"

namespace {

// The process's print interface with a recording output on its job.
class InterfPrnDessinTest : public kltest::InterfPrnFixture {
 protected:
  void SetUp() override {
    InterfPrnFixture::SetUp();
    CPrint* pclJob = m_pclInterface->pJob();
    m_pclSortie = new CSortieFormes(pclJob);
    pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE);
  }
  // Gives the first four numbers of the first call recorded under this name. Without such a call
  // the list is empty, so the comparison fails instead of reading a missing entry.
  std::vector<double> Coins(const std::string& sOperation) {
    m_pclInterface->pJob()->WaitWorkerIdle(0);
    auto tab = m_pclSortie->Formes(sOperation);
    if (tab.empty()) return {};
    return {tab[0].ad.begin(), tab[0].ad.begin() + 4};
  }

  CSortieFormes* m_pclSortie = nullptr;
};

TEST_F(InterfPrnDessinTest, OutputsReceiveTheCornersInTheOrderTheCallerGave) {
  const std::vector<double> tabCoins{10.0, 20.0, 30.0, 40.0};
  ASSERT_TRUE(m_pclInterface->bRectangleTexteEx(0, 0, 1, 2, 10.0, 20.0, 30.0, 40.0, 1.0, 15));
  ASSERT_TRUE(m_pclInterface->bRectangleHTML(0, 0, 1, 0, 10.0, 20.0, 30.0, 40.0, 1.0, 1.0, 1.0));
  ASSERT_TRUE(m_pclInterface->bCodeBarre(u"42", 8, 0, 10.0, 20.0, 30.0, 40.0));
  ASSERT_TRUE(m_pclInterface->bImprimeImageMemoire(nullptr, u"a.png", -1, 10.0, 20.0, 30.0, 40.0, -1, -1, -1, -1));
  EXPECT_EQ(Coins("vDessineRectangle"), tabCoins);
  EXPECT_EQ(Coins("vEmetRectangleHtml"), tabCoins);
  EXPECT_EQ(Coins("bImprimeCodeBarre"), tabCoins);
  EXPECT_EQ(Coins("pclChargeImageFichierMode"), tabCoins);
  // the framed rectangle grows by half the pen on each side
  ASSERT_TRUE(m_pclInterface->bRectangleCadre(0, 0, 1, 0, 10.0, 20.0, 30.0, 40.0, 0.0));
  // The pen is 0.0 wide, so half of it adds nothing and the corners stay as given.
  EXPECT_EQ(Coins("vDessineRectangleCadre"), tabCoins);
}

TEST_F(InterfPrnDessinTest, PositionsPageNumbersAndMarginsGoToTheJob) {
  ASSERT_TRUE(m_pclInterface->bSetPositionX(5000.0));
  // The position is limited: 5000.0 is accepted, but 190.0 is what reads back.
  EXPECT_EQ(m_pclInterface->dGetPositionX(), 190.0);
  ASSERT_TRUE(m_pclInterface->bSautPage());
  EXPECT_EQ(m_pclInterface->nSetNumeroPage(7), 7);
  ASSERT_TRUE(m_pclInterface->bSetMarges(1.0, 2.0, 3.0, 4.0));
  m_pclInterface->pJob()->WaitWorkerIdle(0);
  auto tab = m_pclSortie->Formes("vSetRectanglePage");
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_EQ(tab[0].ad, (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
  m_pclInterface->SetPositionYEtat(33.0);
  EXPECT_EQ(m_pclInterface->dGetPositionY(), 33.0);
}

}  // namespace
