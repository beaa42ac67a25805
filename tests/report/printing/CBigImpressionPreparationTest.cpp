// Preparing and starting a report's job, seen through a print interface that records its calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/errors/CXError.h"
#include "report/printing/driver/CBigImpression.h"
#include "tests/report/printing/DriverFixture.h"

namespace {

class PreparationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ETAT_pfnCreeImprimeEtat = [](CBigImpression*, IComposanteImpression*, CEtatExe* pclEtat, IImpression*, void*,
                                 const void*, int) -> CImprimeEtat* { return new klessai::CImprimeurScripte(pclEtat); };
  }
  void TearDown() override {
    m_pclDriver.reset();
    ETAT_pfnCreeImprimeEtat = nullptr;
    m_pclEtat->Release();
  }
  bool bAppele(const std::string& s) const {
    auto tab = m_clImpression.tabTextes();
    return std::find(tab.begin(), tab.end(), s) != tab.end();
  }

  kltest::CImpressionEnregistree m_clImpression;
  klessai::CComposanteEssai m_clComposante;
  std::unique_ptr<CBigImpression> m_pclDriver = std::make_unique<CBigImpression>(&m_clComposante, &m_clImpression);
  CEtatExe* m_pclEtat = klessai::pclEtatEssai(u"P", 10.0, 15.0);
};

TEST_F(PreparationTest, AJobThatDoesNotStartStopsTheRunAndHandsItsErrorToTheComponent) {
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclEtat, nullptr, 0));
  m_clImpression.rErreurJob().SetErreurTexte(&gstModuleDef, 210001, u"no printer");
  m_clImpression.SetResultat("bDebutImpression", 0);
  m_pclDriver->bPrepareEtat(m_pclEtat);
  EXPECT_TRUE(m_pclDriver->bEstAnnule());
  EXPECT_TRUE(m_pclDriver->bEstArrete());
  EXPECT_EQ(m_clComposante.m_clErreur.nGetNiveau(), m_clImpression.rErreurJob().nGetNiveau());
  EXPECT_NE(m_clComposante.m_clErreur.nGetNiveau(), 1u) << "the job's error reached the component";
  EXPECT_FALSE(bAppele("SetZoneImpressionEx")) << "no page zone for a job that did not start";
  IPrnElement* pclBas = nullptr;
  m_pclDriver->pclPageSuivante(0.0, &pclBas, nullptr, nullptr, nullptr);
  EXPECT_EQ(pclBas, nullptr);
}

TEST_F(PreparationTest, TheRunIsInitialisedOnceAndMarginsRiseToThePrintersOffsets) {
  ASSERT_TRUE(m_pclDriver->AjouteEtat(m_pclEtat, nullptr, 0));
  m_pclEtat->dMargeGauche = 2.0;
  m_pclEtat->dMargeDroite = 8.0;
  m_pclEtat->dMargeHaut = 1.0;
  m_pclEtat->dMargeBas = 1.0;
  m_clImpression.SetResultat("bDebutImpression", 1);
  m_clImpression.SetResultat("dGetDecalageX", 5.0);
  m_clImpression.SetResultat("dGetDecalageY", 4.0);
  m_pclDriver->bPrepareEtat(m_pclEtat);
  EXPECT_EQ(m_pclDriver->nGetEtat(), CBigImpression::ETAT_EN_COURS);
  EXPECT_EQ(m_pclEtat->dMargeGauche, 5.0);
  EXPECT_EQ(m_pclEtat->dMargeDroite, 8.0) << "a margin above the offset stays";
  EXPECT_EQ(m_pclEtat->dMargeHaut, 4.0);
  EXPECT_EQ(m_pclEtat->dMargeBas, 4.0);
  EXPECT_TRUE(bAppele("vSetOptionPasses(1)")) << "a report without fields";
  EXPECT_TRUE(bAppele("SetZoneImpressionEx(0, ptr, ptr, 1, 1, 2, 8)")) << "top, bottom, left, right";
  EXPECT_TRUE(bAppele("SetReserveBasPage(15)")) << "the page foot's height is kept free, the report left whole";
  EXPECT_EQ(m_pclDriver->nGetDrapeauxJob() & 1, 1u) << "page-level blocks: the engine asks for page headers";
  m_clImpression.Vide();
  m_pclDriver->InitImpression(m_pclEtat);
  EXPECT_EQ(m_clImpression.nAppels("vSetValeur127"), 0) << "once per run";
}

}  // namespace
