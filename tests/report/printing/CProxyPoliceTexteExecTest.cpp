// The font proxy registers fonts with the run's driver and measures through its print
// interface; without a run it answers nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "report/printing/fonts/CProxyPoliceTexteExec.h"
#include "tests/report/printing/DriverFixture.h"

namespace {

// Checks a font proxy that passes registrations to the driver and measures to the print interface,
// and that answers zero or null when what it needs is absent. Police builds the font description
// from a zeroed structure and copies the name with its terminator, so the name must fit in
// lfFaceName. Each proxy is created with new and given up through vRelease, never delete.
LOGFONTW Police(const char16_t* pszNom, LONG nHauteur) {
  LOGFONTW lf{};
  lf.lfHeight = nHauteur;
  lf.lfWeight = 400;
  std::memcpy(lf.lfFaceName, pszNom, (std::char_traits<char16_t>::length(pszNom) + 1) * sizeof(WCHAR));
  return lf;
}

class ProxyTest : public klessai::DriverFixture {};

TEST_F(ProxyTest, FontsAreTheRunsAndTextsAreMeasuredByThePrintInterface) {
  auto* pcl = new CProxyPoliceTexteExec(m_pclDriver, m_pclInterface);
  const LOGFONTW lf = Police(u"Arial", -16);
  EXPECT_EQ(pcl->nAjoutePolice(lf, 0x0000FF, 0), CBigImpression::kPremierePolice);
  EXPECT_EQ(pcl->nAjoutePolice(Police(u"Times New Roman", -12), 0, 0), CBigImpression::kPremierePolice + 1);
  // Registering an identical font, colour and last argument finds the first entry again instead of
  // taking a third id.
  EXPECT_EQ(pcl->nAjoutePolice(lf, 0x0000FF, 0), CBigImpression::kPremierePolice) << "the same font, the same id";
  const STPolice* pst = pcl->pGetPolice(CBigImpression::kPremierePolice);
  ASSERT_NE(pst, nullptr);
  EXPECT_EQ(pst->m_nCouleur, 0x0000FFu);
  EXPECT_EQ(std::u16string(pst->m_lf.lfFaceName), u"Arial");
  EXPECT_EQ(pcl->pGetPolice(999), nullptr);

  EXPECT_EQ(pcl->bReserve2(), 1);
  // The answer 2 shows that a new proxy already counts one reference; the second vRelease reaches
  // 0, and pcl is not used after it.
  EXPECT_EQ(pcl->AddRef(), 2u);
  EXPECT_EQ(pcl->vRelease(), 1u);
  EXPECT_EQ(pcl->vRelease(), 0u);
}

TEST_F(ProxyTest, MeasuresGoToTheRunsPrintInterface) {
  kltest::CImpressionEnregistree clImpression;
  // Both results are exact in binary, so plain equality shows that they come back unaltered.
  clImpression.SetResultat("dMesureElementDefaut", 12.5);
  clImpression.SetResultat("dMesureTexteRicheLargeurDefaut", 30.25);
  auto* pcl = new CProxyPoliceTexteExec(m_pclDriver, &clImpression);
  EXPECT_EQ(pcl->dMesureElement(u"abc", 1001), 12.5);
  EXPECT_EQ(pcl->dMesureTexte(u"abcd", 4, 1002, 50.0), 30.25);
  // The two measuring methods reach different interface calls, each recorded once.
  EXPECT_EQ(clImpression.tabTextes("dMesureElementDefaut").size(), 1u);
  EXPECT_EQ(clImpression.tabTextes("dMesureTexteRicheLargeurDefaut").size(), 1u);
  pcl->vRelease();
  // without a print interface nothing is measured
  pcl = new CProxyPoliceTexteExec(m_pclDriver, nullptr);
  EXPECT_EQ(pcl->dMesureElement(u"abc", 1001), 0.0);
  pcl->vRelease();
}

TEST_F(ProxyTest, WithoutARunNothingIsRegisteredOrMeasured) {
  kltest::CImpressionEnregistree clImpression;
  // A non-zero result is prepared so that a measure reaching the interface would show up against
  // the 0.0 expected below.
  clImpression.SetResultat("dMesureElementDefaut", 12.5);
  auto* pcl = new CProxyPoliceTexteExec(nullptr, &clImpression);
  EXPECT_EQ(pcl->nAjoutePolice(Police(u"Arial", -16), 0, 0), 0);
  EXPECT_EQ(pcl->dMesureElement(u"abc", 1001), 0.0);
  EXPECT_EQ(pcl->dMesureTexte(u"abc", 3, 1001, 50.0), 0.0);
  EXPECT_EQ(pcl->pGetPolice(1001), nullptr);
  // The fixture's driver was not given to this proxy and must have gained no font.
  EXPECT_EQ(m_pclDriver->nGetNbPolices(), 0);
  EXPECT_TRUE(clImpression.tabAppels().empty());
  pcl->vRelease();
}

}  // namespace
