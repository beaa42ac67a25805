// Page formats: the fields by mask, merging and reference counting.
#include <gtest/gtest.h>

#include "outputs/paper/CFormatPage.h"
#include "tests/outputs/settings/SettingsTestDoubles.h"

namespace {

TEST(FormatPageTest, FieldsByMask) {
  CFormatPage clFormat;
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_PAPIER), -1);
  EXPECT_EQ(clFormat.bAFormatPapier(), 0);

  STParamPrinter stParam;
  stParam.m_nOrientation = 2;
  stParam.m_nFormatPapier = 8;
  stParam.m_nLongueurPage = 4200;
  stParam.m_nLargeurPage = 2970;
  stParam.m_nFormat5 = 5;
  stParam.m_nCopies = 3;
  EXPECT_EQ(clFormat.bSetChamps(stParam, PRN_MASQUE_COPIES), 0);
  EXPECT_EQ(clFormat.m_nMasque, 0u);
  EXPECT_EQ(clFormat.bSetChamps(stParam, PRN_MASQUE_PAPIER | PRN_MASQUE_COPIES), 1);
  EXPECT_EQ(clFormat.m_nMasque, PRN_MASQUE_PAPIER);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_PAPIER), 8);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_LONGUEUR), -1);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_COPIES), -1);
  EXPECT_EQ(clFormat.bAFormatPapier(), 1);

  EXPECT_EQ(clFormat.bSetChamps(stParam, PRN_MASQUE_TOUT), 1);
  EXPECT_EQ(clFormat.m_nMasque, PRN_MASQUE_FORMAT_PAGE);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_ORIENTATION), 2);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_LONGUEUR), 4200);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_LARGEUR), 2970);
  EXPECT_EQ(clFormat.nGetChamp(PRN_MASQUE_FORMAT5), 5);
  EXPECT_EQ(clFormat.m_nCopies, 0);

  clFormat.vEfface();
  EXPECT_EQ(clFormat.m_nMasque, 0u);
  EXPECT_EQ(clFormat.m_nFormatPapier, 0);
  EXPECT_EQ(clFormat.m_nOrientation, 0);
}

TEST(FormatPageTest, MergeTakesOnlyTheOthersFields) {
  CFormatPage clBase, clAutre;
  STParamPrinter stParam;
  stParam.m_nOrientation = 1;
  stParam.m_nFormatPapier = 9;
  clBase.bSetChamps(stParam, PRN_MASQUE_ORIENTATION | PRN_MASQUE_PAPIER);
  stParam.m_nOrientation = 2;
  stParam.m_nLongueurPage = 1000;
  clAutre.bSetChamps(stParam, PRN_MASQUE_ORIENTATION | PRN_MASQUE_LONGUEUR);
  clAutre.m_nFormatPapier = 77;  // not in its mask
  clBase.vFusionne(clAutre);
  EXPECT_EQ(clBase.m_nMasque, PRN_MASQUE_ORIENTATION | PRN_MASQUE_PAPIER | PRN_MASQUE_LONGUEUR);
  EXPECT_EQ(clBase.m_nOrientation, 2);
  EXPECT_EQ(clBase.m_nFormatPapier, 9);
  EXPECT_EQ(clBase.m_nLongueurPage, 1000);

  CFormatPage clCopie;
  clCopie.m_nCopies = 4;
  clCopie.Copie(clAutre);
  EXPECT_EQ(clCopie.m_nMasque, clAutre.m_nMasque);
  EXPECT_EQ(clCopie.m_nFormatPapier, 77);
  EXPECT_EQ(clCopie.m_nCopies, 4);
}

TEST(FormatPageTest, MaskOfPageFormatFields) {
  EXPECT_EQ(PRN_bMasqueFormatPage(PRN_MASQUE_COPIES | PRN_MASQUE_IDENTIFIANT), 0);
  for (DWORD dw : {PRN_MASQUE_ORIENTATION, PRN_MASQUE_PAPIER, PRN_MASQUE_LONGUEUR, PRN_MASQUE_LARGEUR, PRN_MASQUE_FORMAT5})
    EXPECT_EQ(PRN_bMasqueFormatPage(dw), 1) << dw;
}

TEST(FormatPageTest, LastReleaseDeletes) {
  CFormatPage* pclFormat = new CFormatPage;
  EXPECT_EQ(pclFormat->AddRef(), 2u);
  pclFormat->vRelease();
  pclFormat->vRelease();  // the sanitizer build reports a leak or a double delete here
}

}  // namespace
