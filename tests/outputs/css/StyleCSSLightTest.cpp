// The counted CSS style records handed to the page object, and the colour converter.
#include <gtest/gtest.h>

#include <string>

#include "outputs/css/CConvertisseurCouleur.h"
#include "outputs/css/CStyleCSSLight.h"

namespace {

// Checks the reference-counted style record, the handle that builds it and the colour converter.
// The handle XCStyleCSSLight owns one reference, so a style outlives it only if someone else has
// called AddRef. Properties are reached by selector 0 through pGetPseudoElementEx but by 1 through
// pGetPseudoElement; swapping the two values gives null in each, yet the first still reports it as
// found.
TEST(StyleCSSLightTest, PropertiesAreReachedBySelector) {
  XCStyleCSSLight xStyle;
  CStyleCSSLight* pcl = xStyle.pclGetStyle();
  ASSERT_NE(pcl, nullptr);
  BOOL bTrouve = FALSE;
  EXPECT_EQ(pcl->pGetPseudoElementEx(1, &bTrouve), nullptr);
  EXPECT_TRUE(bTrouve);
  bTrouve = FALSE;
  IPseudoElementCSS* pclProprietes = pcl->pGetPseudoElementEx(0, &bTrouve);
  EXPECT_TRUE(bTrouve);
  ASSERT_NE(pclProprietes, nullptr);
  EXPECT_EQ(pcl->pGetPseudoElement(1), pclProprietes);
  EXPECT_EQ(pcl->pGetPseudoElement(0), nullptr);
  EXPECT_FALSE(pclProprietes->bADesProprietes());
  EXPECT_TRUE(pcl->bReserve14());
}

TEST(StyleCSSLightTest, CloneHasTheSamePropertiesAndNoName) {
  XCStyleCSSLight xStyle;
  CStyleCSSLight* pcl = xStyle.pclGetStyle();
  pcl->vSetNom(u"titre");
  pcl->pGetPseudoElement(1)->vSetFamillePolice(u"Arial");
  pcl->pGetPseudoElement(1)->vSetCouleurFond(0x00FFFFFF);
  IStyleCSS* pclClone = pcl->pclClone();
  ASSERT_NE(pclClone, nullptr);
  EXPECT_EQ(std::u16string(pclClone->pszGetNom()), u"");
  EXPECT_EQ(std::u16string(pcl->pszGetNom()), u"titre");
  // The names differ at this point, so comparison leaves them out.
  EXPECT_TRUE(pcl->bCompare(pclClone));
  pclClone->pGetPseudoElement(1)->vSetGraisse(2);  // its own properties
  EXPECT_FALSE(pcl->bCompare(pclClone));
  pclClone->vReinitialise();
  EXPECT_EQ(pclClone->pGetPseudoElement(1)->nGetNbProprietes(), 0);
  EXPECT_FALSE(pcl->bCompare(nullptr));
  // Drops the clone's own reference, which the handle does not manage.
  pclClone->vRelease();
  pcl->vSetNom(nullptr);
  EXPECT_EQ(std::u16string(pcl->pszGetNom()), u"");
}

TEST(StyleCSSLightTest, HandleDropsOnlyTheBuildersReference) {
  IStyleCSS* pclGarde;
  {
    XCStyleCSSLight xStyle;
    pclGarde = xStyle.pclGetStyle();
    EXPECT_EQ(pclGarde->AddRef(), 2u);  // what the element receiving it does
  }
  // Leaving the block gave back one reference of two.
  EXPECT_EQ(static_cast<CStyleCSSLight*>(pclGarde)->nGetReference(), 1u);
  pclGarde->vRelease();  // the last reference: deleted (the leak checker sees it otherwise)
}

TEST(ConvertisseurCouleurTest, ColoursPassUnchanged) {
  // Starts with one reference, so AddRef gives 2 and two releases balance it.
  auto* pcl = new CConvertisseurCouleur;
  EXPECT_EQ(pcl->nConvertitCouleur(0x00123456), 0x00123456u);
  EXPECT_EQ(pcl->nConvertitCouleur(0xFFFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(pcl->nReserve3(), 0);
  EXPECT_EQ(pcl->AddRef(), 2u);
  pcl->vRelease();
  EXPECT_EQ(pcl->nGetReference(), 1u);
  pcl->vRelease();
}

}  // namespace
