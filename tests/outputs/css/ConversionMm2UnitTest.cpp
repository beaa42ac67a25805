// The unit converter that fields drawing themselves get from an output.
#include <gtest/gtest.h>

#include <cmath>

#include "outputs/css/CConversionMm2Unit.h"
#include "tests/outputs/OutputTestDoubles.h"

namespace {

// An export-like output: page units at 100 per inch, or millimetres at the resolution asked
// for (an exact half rounds down); a page 210 x 297 mm with device offsets of 5 and 10 mm.
class CSortieExport final : public kltest::CSortieNeutre {
 public:
  explicit CSortieExport(IOutputJob* pclJob) : CSortieNeutre(u"EXPORT", pclJob) {}

  int nMmVersUniteX(int nResolution, double dMm) override { return nUnites(nResolution, dMm); }
  int nMmVersUniteY(int nResolution, double dMm) override { return -nUnites(nResolution, dMm); }
  double dUniteVersMm(int nUnites, int nAxe) override { return nUnites * 0.254 * (nAxe == 1 ? 1 : 2); }
  double dGetLargeurPage() override { return m_dLargeur; }
  double dGetHauteurPage() override { return 297.0; }
  double dGetDecalageX() override { return 5.0; }
  double dGetDecalageY() override { return 10.0; }

  double m_dLargeur = 210.0;

 private:
  static int nUnites(int nResolution, double dMm) {
    const double d = dMm * (nResolution == 0 ? 100 : nResolution) / 25.4;
    const double dEntier = std::floor(d);
    return static_cast<int>(d - dEntier > 0.5 ? dEntier + 1 : dEntier);
  }
};

TEST(ConversionMm2UnitTest, ConvertsThroughTheOutputAtItsResolution) {
  kltest::CJobTest clJob;
  CSortieExport clSortie(&clJob);
  auto* pclPage = new CConversionMm2Unit(&clSortie, 0);
  auto* pcl150 = new CConversionMm2Unit(&clSortie, 150);
  EXPECT_EQ(pclPage->nMmVersUniteX(25.4), 100);
  EXPECT_EQ(pcl150->nMmVersUniteX(25.4), 150);
  EXPECT_EQ(pcl150->nMmVersUniteY(25.4), -150);  // each axis reaches its own conversion
  EXPECT_DOUBLE_EQ(pcl150->dUniteVersMmX(100), 25.4);
  EXPECT_DOUBLE_EQ(pcl150->dUniteVersMmY(100), 50.8);
  EXPECT_EQ(pcl150->nGetVersion(), 9);
  EXPECT_EQ(pcl150->nIdentite(-7), -7);
  EXPECT_EQ(pcl150->dGetEchelleX(), 1.0);
  EXPECT_TRUE(pcl150->bReserve10());
  pclPage->vRelease();
  pcl150->vRelease();
}

TEST(ConversionMm2UnitTest, RatiosLeaveOutTheOffsetsOnBothSides) {
  kltest::CJobTest clJob;
  CSortieExport clSortie(&clJob);
  CConversionMm2Unit* pcl = new CConversionMm2Unit(&clSortie, 0);
  EXPECT_DOUBLE_EQ(pcl->dGetRapportLargeur(), 200.0 / 210.0);
  EXPECT_DOUBLE_EQ(pcl->dGetRapportHauteur(), 277.0 / 297.0);
  // an output without a drawing surface has no page: the field is drawn unscaled
  clSortie.m_dLargeur = 0.0;
  EXPECT_EQ(pcl->dGetRapportLargeur(), 1.0);
  pcl->vRelease();
}

}  // namespace
