#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "foundation/host/HostServices.h"
#include "outputs/printer/CPrinter.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "print/job/CPage.h"
#include "print/job/CPrint.h"
#include "outputs/devices/CInfoDC.h"
#include "tests/print/job/ContexteEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PrincipalInstalle.h"

namespace {

// The job with the library's printer output, measuring through the stand-in host's painter.
class JobImprimante : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    klvm::EnregistrePeintre(m_clPrincipal);
    klvm::EnregistreCodeBarre(m_clPrincipal);
    m_pclJob = new CPrint(0, nullptr);
    m_pclSortie = new CPrinter(u"DEF_PRN_ZV7", m_pclJob, 0);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
    ASSERT_NE(m_pclSortie->hGetDC(), nullptr);
  }
  void TearDown() override {
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
  }

  klvm::CVMPrincipal m_clPrincipal;
  kltest::CPrincipalInstalle m_clInstalle{&m_clPrincipal};
  CPrint* m_pclJob = nullptr;
  CPrinter* m_pclSortie = nullptr;
};

TEST_F(JobImprimante, ADocumentOfLinesAndPagesRunsThroughThePrinterOutput) {
  for (int nPage = 0; nPage < 3; ++nPage) {
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(m_pclJob->bTrait(0, 0, 10.0, 10.0 + i, 100.0, 10.0 + i, 0.5));
    ASSERT_TRUE(m_pclJob->bRectangleCadre(0, 0, 1, 0, 20.0, 20.0, 60.0, 60.0, 1.0));
    if (nPage < 2) {
      ASSERT_TRUE(m_pclJob->bSautPage());
    }
  }
  m_pclJob->WaitWorkerIdle(0);
  ASSERT_EQ(m_pclJob->nGetNbPages(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_pclJob->pGetPage(i)->m_nNumero, i + 1);
  EXPECT_TRUE(m_pclJob->pGetPage(0)->m_bTerminee) << "the printer output ended the first page";
  // every page start kept the measuring surface's description
  EXPECT_EQ(m_pclJob->nGetNbInfoDC(), 3);
  EXPECT_TRUE(m_pclJob->bFinDocument());
  EXPECT_FALSE(m_pclJob->bDocumentCommence());
  EXPECT_TRUE(m_pclJob->bDocumentTermine());
  EXPECT_FALSE(m_pclJob->bEchecImpression());
  EXPECT_EQ(m_pclJob->nGetNbInfoDC(), 0) << "the close empties the descriptions";
}

TEST_F(JobImprimante, APrinterChosenWithTheMarginsFlagTakesMarginsOnTheMeasuringOutput) {
  // a job with the printer and measuring outputs it makes itself
  CPrint* pclJob = new CPrint(0, nullptr);
  ASSERT_TRUE(pclJob->EnsureOutput(FALSE));
  ASSERT_TRUE(pclJob->EnsureOutput(FALSE));
  pclJob->bSelectionneImprimante(u"", 0, TRUE, TRUE);
  COutput* pclImprimante = pclJob->pGetSortieCourante();
  COutput* pclMesure = pclJob->pGetSortieMesure();
  ASSERT_NE(pclImprimante, nullptr);
  ASSERT_NE(pclMesure, nullptr);
  ASSERT_NE(pclImprimante, pclMesure);
  const double dAvant = pclImprimante->dGetLargeurUtile(-1);
  pclJob->SetExecutionAsynchrone(FALSE);  // the margins command waits in the queue
  ASSERT_TRUE(pclJob->bSetMarges(10.0, 10.0, 30.0, 30.0));
  const double dMesure = pclMesure->dGetLargeurUtile(-1);
  EXPECT_NEAR(dMesure, pclMesure->dGetLargeurPage() - 60.0, 0.5) << "the measuring output has them at once";
  EXPECT_DOUBLE_EQ(pclImprimante->dGetLargeurUtile(-1), dAvant) << "the printer takes them from their command";
  pclJob->bSetPositionX(5000.0);
  EXPECT_DOUBLE_EQ(pclJob->dGetPositionX(), dMesure) << "the zone is the measuring output's";
  pclJob->SetExecutionAsynchrone(TRUE);
  pclJob->StartWorker();
  pclJob->WaitWorkerIdle(0);
  EXPECT_DOUBLE_EQ(pclImprimante->dGetLargeurUtile(-1), dMesure);
  pclJob->Release();
}

TEST_F(JobImprimante, DescriptionsFillUpToTheIndexWithTheLastOne) {
  IInfoDC* pclSource = new CInfoScreenDC(m_pclJob, nullptr);
  m_pclJob->SetInfoDC(0, pclSource);
  m_pclJob->SetInfoDC(1, pclSource);
  IInfoDC* pclDeuxieme = m_pclJob->pGetInfoDC(1, FALSE);
  m_pclJob->SetInfoDC(4, pclSource);
  ASSERT_EQ(m_pclJob->nGetNbInfoDC(), 5);
  for (int i : {2, 3}) {
    IInfoDC* pcl = m_pclJob->pGetInfoDC(i, FALSE);
    EXPECT_EQ(pcl, pclDeuxieme) << i;
    pcl->vRelease();
  }
  IInfoDC* pclQuatrieme = m_pclJob->pGetInfoDC(4, FALSE);
  EXPECT_NE(pclQuatrieme, pclDeuxieme);
  EXPECT_NE(pclQuatrieme, pclSource) << "the job keeps copies";
  pclQuatrieme->vRelease();
  EXPECT_EQ(m_pclJob->pGetInfoDC(7, FALSE), nullptr);
  pclDeuxieme->vRelease();
  pclSource->vRelease();
}

TEST_F(JobImprimante, ConfiguringThePrinterLeavesTheHostsLocale) {
  const std::string sAvant = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  EXPECT_TRUE(m_pclJob->bConfigureImprimante(1));
  const std::string sApres = setlocale(LC_ALL, nullptr);
  setlocale(LC_ALL, sAvant.c_str());
  EXPECT_EQ(sApres, "C.UTF-8");
}

TEST_F(JobImprimante, APinnedCallContextStaysUntilTheClose) {
  CContexteEssai clPremier, clSecond;
  m_pclJob->SetCallContext(12, &clPremier, TRUE);
  EXPECT_EQ(clPremier.m_nTenues.load(), 1);
  EXPECT_EQ(m_pclJob->nGetIdAppelant(), 12);
  m_pclJob->SetObjetVM(&clSecond);
  EXPECT_EQ(clSecond.m_nTenues.load(), 0) << "pinned: the new context is given back";
  IVM* pcl = m_pclJob->pGetObjetVM();
  EXPECT_EQ(pcl, &clPremier);
  EXPECT_EQ(clPremier.m_nTenues.load(), 2);
  pcl->nLibere();
  m_pclJob->CloseJob();
  EXPECT_EQ(clPremier.m_nTenues.load(), 0);
  m_pclJob->SetObjetVM(&clSecond);
  EXPECT_EQ(clSecond.m_nTenues.load(), 1) << "no longer pinned after the close";
  m_pclJob->CloseJob();
  EXPECT_EQ(clSecond.m_nTenues.load(), 0);
}

}  // namespace
