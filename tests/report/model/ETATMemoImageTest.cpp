// Image values made from a language object's image: by the report (its background image) with
// the keep flag, and by a field given the object as its value.
#include <gtest/gtest.h>

#include <string>

#include "foundation/images/CKLMemoImage.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/ETATMemoImage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ObjetImageEssai.h"

namespace {

using kltest::CObjetHoteImageEssai;
using kltest::CSourceImageEssai;

std::string Octets(const CKLMemoImage& cl) {
  const CXYString<char>& s = cl.GetContenu();
  return s.bEstVide() ? std::string() : std::string(s.pGetBuffer(), s.nLongueur());
}

class MemoImageObjet : public kltest::ValeursHoteTest {
 protected:
  void SetUp() override {
    clSource.sOctets = "PNG-1";
    clObjet.clBase.pclSource = &clSource;
  }
  // Every reference the test's objects gave is back once nothing holds them.
  void TearDown() override {
    EXPECT_EQ(clSource.nReferences, 1u);
    EXPECT_EQ(clObjet.clBase.nReferences, 1u);
  }
  CSourceImageEssai clSource;
  CObjetHoteImageEssai clObjet;
};

TEST_F(MemoImageObjet, AnObjectsImageIsTakenNowOrKeptAsTheSource) {
  CAny v;
  PROPVAL_SetReference(&v, &clObjet);
  // taken now: the bytes as the object gives them at that moment
  CKLMemoImage* pclPris = ETAT_pclCreeMemoImage(&v, FALSE);
  ASSERT_NE(pclPris, nullptr);
  EXPECT_EQ(Octets(*pclPris), "PNG-1");
  EXPECT_EQ(pclPris->pclGetSourceImage(), nullptr);
  EXPECT_EQ(clSource.nLectures, 1);
  // kept: the source, read only when the image is drawn
  CKLMemoImage* pclGarde = ETAT_pclCreeMemoImage(&v, TRUE);
  ASSERT_NE(pclGarde, nullptr);
  EXPECT_EQ(pclGarde->pclGetSourceImage(), &clSource);
  EXPECT_EQ(clSource.nLectures, 1);
  EXPECT_EQ(clSource.nReferences, 2u);
  clSource.sOctets = "PNG-2";
  ASSERT_TRUE(pclGarde->bChargeContenu(nullptr));
  EXPECT_EQ(Octets(*pclGarde), "PNG-2");
  EXPECT_EQ(Octets(*pclPris), "PNG-1") << "an image taken before does not follow the object";
  pclPris->Release();
  pclGarde->Release();
  v.SetType(TYPE_VIDE);
}

TEST_F(MemoImageObjet, NoImageWithoutASourceOrItsBytes) {
  CObjetHoteImageEssai clSansImage;
  CAny v;
  PROPVAL_SetReference(&v, &clSansImage);
  EXPECT_EQ(ETAT_pclCreeMemoImage(&v, FALSE), nullptr);
  EXPECT_EQ(ETAT_pclCreeMemoImage(&v, TRUE), nullptr);
  // a source with nothing to give makes no image taken now
  clSource.sOctets.clear();
  PROPVAL_SetReference(&v, &clObjet);
  EXPECT_EQ(ETAT_pclCreeMemoImage(&v, FALSE), nullptr);
  v.SetNull(true);
  EXPECT_EQ(ETAT_pclCreeMemoImage(&v, TRUE), nullptr);
  v.SetType(TYPE_VIDE);
  EXPECT_EQ(clSansImage.clBase.nReferences, 1u);
}

// A field given a language object (111 or 133) holds a copy of the object's image; an object
// without one leaves the field without image.
TEST_F(MemoImageObjet, AFieldGivenAnObjectHoldsACopyOfItsImage) {
  CChampExe* pclChamp = CChampExe::pclCreeChamp(eCHAMP_IMAGE, nullptr, nullptr);
  ASSERT_NE(pclChamp, nullptr);
  CObjetHoteImageEssai clSansImage;
  for (const bool bHote : {false, true}) {
    SCOPED_TRACE(bHote ? "host object (133)" : "object (111)");
    CAny v;
    if (bHote) PROPVAL_SetObjetHote(&v, &clObjet);
    else PROPVAL_SetReference(&v, &clObjet);
    pclChamp->SetImage(&v);
    ASSERT_NE(pclChamp->pclGetImage(), nullptr);
    EXPECT_EQ(Octets(*pclChamp->pclGetImage()), "PNG-1");
    EXPECT_EQ(pclChamp->pclGetImage()->pclGetSourceImage(), nullptr);
    if (bHote) PROPVAL_SetObjetHote(&v, &clSansImage);
    else PROPVAL_SetReference(&v, &clSansImage);
    pclChamp->SetImage(&v);
    EXPECT_EQ(pclChamp->pclGetImage(), nullptr);
    v.SetType(TYPE_VIDE);
  }
  pclChamp->Release();
}

}  // namespace
