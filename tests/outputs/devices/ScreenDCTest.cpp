/*
 * Checks the page geometry of a screen surface and the list that holds page descriptions. The
 * fixture opens an A4 portrait surface at 150 units per inch, and the tests change paper,
 * orientation, margins or position on it and read the result from its page description. The list
 * tests need no surface: they put descriptions straight into a CTabInfoDC and follow ownership
 * through the counts that AddRef() and vRelease() return.
 */
#include <gtest/gtest.h>

#include <vector>

#include "outputs/devices/CInfoDC.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/devices/CTabInfoDC.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "tests/outputs/OutputTestDoubles.h"

namespace {

using kltest::CJobTest;
using kltest::CSortieNeutre;

class ScreenDCTest : public kltest::CPeintreTest {
 protected:
  // Must run before Info(), which dereferences m_pclSurface. The description is created first,
  // since the paper is applied to it. A second call replaces the surface, so pointers and
  // references from the first are dead.
  CScreenDC* pOuvre() {
    m_pclSurface = std::make_unique<CScreenDC>(&m_clJob, &m_clSortie);
    m_pclSurface->bCreeInfoDC(-1);
    m_pclSurface->bAppliquePapier(-1, 0, 1);
    return m_pclSurface.get();
  }
  CInfoScreenDC& Info() { return *m_pclSurface->pGetInfoEcran(); }

  // The order of these members matters: the output is built with the job's address, and
  // destruction runs backwards, so the surface goes first, then the output, then the job.
  CJobTest m_clJob;
  CSortieNeutre m_clSortie{u"DEF_PRN_ZV7", &m_clJob};
  std::unique_ptr<CScreenDC> m_pclSurface;
};

TEST_F(ScreenDCTest, A4PageAt150DpiAndItsLandscapeSwap) {
  CScreenDC* pcl = pOuvre();
  ASSERT_NE(pcl->pGetSurfaceHote(), nullptr);
  // 210 mm x 150 / 25.4 is 1240.2 and 297 mm gives 1753.9, hence 1240 by 1754. The host surface
  // must follow the description when the sides are swapped.
  EXPECT_EQ(Info().nGetLargeur(), 1240);
  EXPECT_EQ(Info().nGetHauteur(), 1754);
  EXPECT_EQ(pcl->pGetSurfaceHote()->nGetLargeur(), 1240);
  EXPECT_EQ(pcl->pGetSurfaceHote()->nGetHauteur(), 1754);
  pcl->vSetOrientation(CScreenDC::PAYSAGE);
  EXPECT_EQ(Info().nGetLargeur(), 1754);
  EXPECT_EQ(Info().nGetHauteur(), 1240);
  EXPECT_EQ(pcl->pGetSurfaceHote()->nGetLargeur(), 1754);
  pcl->vSetOrientationWindows(1, 0);
  EXPECT_EQ(Info().nGetLargeur(), 1240);
}

TEST_F(ScreenDCTest, PaperOutsideTheTableChangesNothing) {
  CScreenDC* pcl = pOuvre();
  pcl->SetPapier(-1);
  // With the paper set to -1 there is nothing to apply: the call reports failure and the A4 width
  // of 1240 stays.
  EXPECT_FALSE(pcl->bAppliquePapier(-1, 0, 1));
  EXPECT_EQ(Info().nGetLargeur(), 1240);
  pcl->vSetPapierWindows(8);  // DMPAPER_A3
  // The Windows paper number 8 becomes the table's own format 1. A3 is 297 by 420 mm, so 1754 by
  // 2480 units.
  EXPECT_EQ(pcl->nGetFormatPapier(), 1);
  EXPECT_EQ(Info().nGetLargeur(), 1754);
  EXPECT_EQ(Info().nGetHauteur(), 2480);
}

TEST_F(ScreenDCTest, UnitConversions) {
  pOuvre();
  CInfoScreenDC& info = Info();
  EXPECT_EQ(info.nMmVersUnite(1, 25.4), 150);
  EXPECT_EQ(info.nMmVersUnite(0, 25.4), 150);
  // 254 micrometres are exactly 1.5 units: the half goes down
  EXPECT_EQ(info.nMmVersUnite(1, 0.254), 1);
  EXPECT_EQ(info.nMmVersUnite(1, 0.2541), 1);  // micrometres are truncated first
  // 0.2551 mm is cut to 255 micrometres, or 1.506 units, which is past the half and goes up to 2.
  EXPECT_EQ(info.nMmVersUnite(1, 0.2551), 2);
  EXPECT_DOUBLE_EQ(info.dUniteVersMm(150, 1), 25.4);
  // 12 points x 150 / 72 is exactly 25. Mode 1 makes it 26 in the vertical direction until
  // vEffaceMode() restores the normal result.
  EXPECT_EQ(info.nPointsVersUniteY(12), 25);
  EXPECT_EQ(info.nPointsVersUniteX(12), 25);
  info.m_nMode = 1;
  EXPECT_EQ(info.nPointsVersUniteY(12), 26);
  info.vEffaceMode();
  EXPECT_EQ(info.nPointsVersUniteY(12), 25);
  // 150 units are one inch, and an inch has 1440 twips.
  EXPECT_EQ(m_pclSurface->nUniteVersTwips(150, 1), 1440);
}

TEST_F(ScreenDCTest, PositionsAreMillimetresFromThePrintableArea) {
  CScreenDC* pcl = pOuvre();
  ASSERT_EQ(Info().nGetMargeGauche(), 10);  // default margins
  EXPECT_NEAR(pcl->dSetPositionX(25.4, 0), 25.4, 1e-9);
  EXPECT_EQ(pcl->nGetPositionX(), 150);
  EXPECT_NEAR(pcl->dSetPositionX(-1.0, 0), 25.4, 1e-9);  // reads only
  EXPECT_EQ(pcl->nGetPositionX(), 150);
  // past the right margin: clamped, unless overflow is allowed
  const double dLargeurUtile = Info().dUniteVersMm(1240 - 20, 1);
  // The usable width leaves out the two default margins of 10 units: 1220 units are about 206.6
  // mm, and 500 mm is cut down to that.
  EXPECT_NEAR(pcl->dSetPositionX(500.0, 0), dLargeurUtile, 1e-9);
  EXPECT_GT(pcl->dSetPositionX(500.0, 1), 499.0);
  pcl->dSetPositionY(10.0, 0);
  pcl->vSauvePosition();
  pcl->dSetPositionY(20.0, 0);
  pcl->vRestaurePosition();
  // The tolerance is wider here because 10 mm is 59.06 units, and rounding to a whole unit can
  // shift a position by up to 0.085 mm.
  EXPECT_NEAR(pcl->dSetPositionY(-1.0, 0), 10.0, 0.1);
}

TEST_F(ScreenDCTest, MarginsFromMillimetresAndTheDeviceOffset) {
  CScreenDC* pcl = pOuvre();
  // The four lengths are top, bottom, left and right. A negative one keeps the present margin, and
  // 2.54 mm makes 15 units on the right.
  pcl->vSetMarges(0, 1, 25.4, -1.0, 0.0, 2.54);
  EXPECT_EQ(Info().nGetMargeHaut(), 150);
  EXPECT_EQ(Info().nGetMargeBas(), 10);     // kept
  EXPECT_EQ(Info().nGetMargeGauche(), 10);  // 0.0 takes the non-printable offset
  EXPECT_EQ(Info().nGetMargeDroite(), 15);
  EXPECT_EQ(pcl->nGetPositionY(), 0);  // at the start of the line at the top margin
  // Top 150 and bottom 10 together take 160 units off the page height.
  EXPECT_EQ(Info().nGetHauteurUtile(), 1754 - 160);
}

TEST_F(ScreenDCTest, ReportLayoutKeepsDeviceMarginsOnlyForDestination11) {
  m_clJob.m_bMoteurActif = 1;
  for (const auto& [nDestination, nAttendu] : {std::pair{11, 10}, std::pair{10006, 0}}) {
    m_clJob.m_nDestination = nDestination;
    // The surface is opened again after the destination changes, so that each case reads a page
    // description built under its own destination.
    pOuvre();
    EXPECT_EQ(Info().nGetMargeHaut(), nAttendu) << nDestination;
    EXPECT_EQ(Info().nGetDecalageX(), nAttendu) << nDestination;
    EXPECT_EQ(Info().nGetLargeurReduite(), 1240 - nAttendu) << nDestination;
  }
}

TEST_F(ScreenDCTest, MeasuringOutputRecordsItsPageDescriptions) {
  CSortieNeutre clCalcul(u"CALCUL_OUTPUT", &m_clJob);
  CScreenDC clSurface(&m_clJob, &clCalcul);
  clSurface.bCreeInfoDC(2);
  // Asking for index 2 fills the list up to it, entries 0, 1 and 2. The ordinary output asks for
  // index 5 below and must leave the count at 3.
  EXPECT_EQ(m_clJob.m_tabInfoDC.nGetNombre(), 3);
  CScreenDC clAutre(&m_clJob, &m_clSortie);
  clAutre.bCreeInfoDC(5);
  EXPECT_EQ(m_clJob.m_tabInfoDC.nGetNombre(), 3);  // only the measuring output's
}

TEST(TabInfoDCTest, ReplaceWithTheSameEntryTakesNoReference) {
  CTabInfoDC clTab;
  auto* pcl = new CInfoScreenDC(nullptr, nullptr);
  clTab.vAjoute(pcl);
  clTab.vRemplace(pcl, 0);
  EXPECT_EQ(pcl->AddRef(), 3u);  // the creator's, the list's, this one
  pcl->vRelease();
  // The new description is built from pcl but must not keep a reference on it, or the release
  // after the replacement would not return 0.
  auto* pclAutre = new CInfoScreenDC(nullptr, pcl);
  clTab.vRemplace(pclAutre, 0);
  EXPECT_EQ(clTab.pGetDernier(), pclAutre);
  EXPECT_EQ(pcl->vRelease(), 0u);  // the list gave its reference back
  clTab.vVide();
  EXPECT_EQ(clTab.nGetNombre(), 0);
  EXPECT_EQ(pclAutre->vRelease(), 0u);
}

// The cases run one after another on the same list, so each expected row starts from the one
// before. An index equal to the count appends; a larger or negative one changes nothing.
TEST(TabInfoDCTest, InsertingMovesTheLaterPagesUpAndHoldsOneReference) {
  CTabInfoDC clTab;
  IInfoDC* ap[4];
  for (IInfoDC*& p : ap) p = new CInfoScreenDC(nullptr, nullptr);
  clTab.vAjoute(ap[0]);
  clTab.vAjoute(ap[1]);
  struct STCas {
    const char* pszCas;
    IInfoDC* pclInfo;
    int nIndice;
    std::vector<IInfoDC*> tabAttendu;
  };
  const STCas atab[] = {
      {"in the middle", ap[2], 1, {ap[0], ap[2], ap[1]}},
      {"at the front", ap[3], 0, {ap[3], ap[0], ap[2], ap[1]}},
      {"at the count: appended", ap[2], 4, {ap[3], ap[0], ap[2], ap[1], ap[2]}},
      {"past the count", ap[1], 6, {ap[3], ap[0], ap[2], ap[1], ap[2]}},
      {"before the first", ap[1], -1, {ap[3], ap[0], ap[2], ap[1], ap[2]}},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.pszCas);
    clTab.vInsere(c.pclInfo, c.nIndice);
    std::vector<IInfoDC*> tab;
    for (int i = 0; i < clTab.nGetNombre(); ++i) tab.push_back(clTab.pGetElement(i));
    EXPECT_EQ(tab, c.tabAttendu);
  }
  // one reference per entry: ap[2] is in the list twice, the refused insertions took none
  const uint32_t anAttendu[] = {2, 2, 3, 2};
  for (int i = 0; i < 4; ++i) {
    // Taking a reference and giving it back is a way to read the count without changing it: 3 for
    // ap[2], made up of the creator's and two entries.
    ap[i]->AddRef();
    EXPECT_EQ(ap[i]->vRelease(), anAttendu[i]) << i;
  }
  clTab.vVide();
  // Once the list is empty the creator's reference is the last, so each release must reach 0.
  for (IInfoDC* p : ap) EXPECT_EQ(p->vRelease(), 0u);
}

}  // namespace
