// The page formats of a job by page number: initialisation from the printer output, extension
// by copies of the last page, registration of fields, and the job lock around it all.
#include <gtest/gtest.h>

#include "outputs/paper/CGestionFormatPage.h"
#include "tests/outputs/settings/SettingsTestDoubles.h"

namespace {

// The manager under test reads its starting format from the job's printer output, which here is a
// plain structure. A test can therefore change the printer between two calls and see from the
// stored formats whether it was read again.
class GestionFormatPageTest : public CHostTest {
 protected:
  void SetUp() override {
    CHostTest::SetUp();
    m_clJob.m_stImprimante.m_nOrientation = 1;
    m_clJob.m_stImprimante.m_nFormatPapier = 9;
    m_clJob.m_stImprimante.m_nLongueurPage = 2970;
    m_clJob.m_stImprimante.m_nLargeurPage = 2100;
  }

  // The index is the position in the list, not the page number, and it isn't checked here. Tests
  // assert the count first, so that a short list stops the test before a bad access.
  CFormatPage& Page(int i) { return *m_clGestion.m_tabFormatsPage[i]; }

  CTestPrintJob m_clJob;
  // Declared after m_clJob because it keeps that object's address: members are built in this order
  // and destroyed in reverse, so the job outlives the manager.
  CGestionFormatPage m_clGestion{&m_clJob};
};

TEST_F(GestionFormatPageTest, InitialisationTakesThePrinterOutputOnce) {
  m_clGestion.vReinitialise();
  EXPECT_TRUE(m_clJob.m_bVerrouTenuLecture);
  // The whole output is read under the mask for everything, but the format made from it keeps only
  // the page format fields.
  EXPECT_EQ(m_clJob.m_dwMasqueLu, PRN_MASQUE_TOUT);
  EXPECT_EQ(m_clGestion.m_clFormatBase.m_nMasque, PRN_MASQUE_FORMAT_PAGE);
  EXPECT_EQ(m_clGestion.m_clFormatBase.m_nFormatPapier, 9);
  ASSERT_EQ(m_clGestion.m_tabFormatsPage.nGetNombre(), 1);
  EXPECT_EQ(Page(0).m_nLongueurPage, 2970);
  EXPECT_EQ(Page(0).m_nMasque, PRN_MASQUE_FORMAT_PAGE);

  // The printer now differs from the stored format, so a second read would show up as 8 instead of
  // 9.
  m_clJob.m_stImprimante.m_nFormatPapier = 8;
  m_clGestion.vReinitialise();  // already initialised: nothing
  EXPECT_EQ(m_clGestion.m_clFormatBase.m_nFormatPapier, 9);
  EXPECT_EQ(m_clGestion.m_tabFormatsPage.nGetNombre(), 1);

  {
    // __Reinitialise runs with the job lock held by its caller. The block ends the lock before
    // vReinitialise is called again below.
    CPrintJobLock clVerrou(&m_clJob);
    m_clGestion.__Reinitialise();
  }
  EXPECT_EQ(m_clGestion.m_tabFormatsPage.nGetNombre(), 0);
  // With the list empty there is no last format to ask, and the answer is -1.
  EXPECT_EQ(m_clGestion.nGetChampDernierFormat(PRN_MASQUE_PAPIER), -1);
  m_clGestion.vReinitialise();
  // The reset allows one new initialisation, which picks up the paper 8 set above.
  EXPECT_EQ(m_clGestion.nGetChampDernierFormat(PRN_MASQUE_PAPIER), 8);
  EXPECT_EQ(m_clJob.m_nVerrou, 0);
}

TEST_F(GestionFormatPageTest, SettingAPageExtendsWithCopiesOfTheLastPage) {
  m_clGestion.vReinitialise();
  STParamPrinter stParam;
  stParam.m_nOrientation = 2;
  stParam.m_nFormatPapier = 8;
  // The list holds page 0 only, so setting page 3 adds pages 1, 2 and 3 and the count goes from 1
  // to 4. The structure also carries paper 8, but the mask names the orientation alone.
  EXPECT_EQ(m_clGestion.bSetFormatPage(3, stParam, PRN_MASQUE_ORIENTATION), 1);
  ASSERT_EQ(m_clGestion.m_tabFormatsPage.nGetNombre(), 4);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(Page(i).m_nOrientation, 1) << i;
    EXPECT_EQ(Page(i).m_nFormatPapier, 9) << i;
    EXPECT_EQ(Page(i).m_nMasque, PRN_MASQUE_FORMAT_PAGE) << i;
  }
  EXPECT_EQ(Page(3).m_nOrientation, 2);
  EXPECT_EQ(Page(3).m_nFormatPapier, 9);  // only the masked field was taken
  EXPECT_EQ(m_clGestion.nGetChampDernierFormat(PRN_MASQUE_ORIENTATION), 2);

  // An existing page is changed in place, found through the hash.
  stParam.m_nLargeurPage = 1480;
  EXPECT_EQ(m_clGestion.bSetFormatPage(1, stParam, PRN_MASQUE_LARGEUR), 1);
  EXPECT_EQ(m_clGestion.m_tabFormatsPage.nGetNombre(), 4);
  EXPECT_EQ(Page(1).m_nLargeurPage, 1480);
  EXPECT_EQ(Page(2).m_nLargeurPage, 2100);

  // The next pages start from the last one.
  m_clGestion.bSetFormatPage(5, stParam, PRN_MASQUE_PAPIER);
  ASSERT_EQ(m_clGestion.m_tabFormatsPage.nGetNombre(), 6);
  // Page 5 on a list of four adds pages 4 and 5 as copies of page 3, hence orientation 2. Paper 8
  // then goes to page 5 only.
  EXPECT_EQ(Page(4).m_nOrientation, 2);
  EXPECT_EQ(Page(5).m_nFormatPapier, 8);
  EXPECT_EQ(m_clJob.m_nVerrou, 0);
}

TEST_F(GestionFormatPageTest, MaskWithoutPageFormatFieldChangesNothing) {
  m_clGestion.vReinitialise();
  STParamPrinter stParam;
  stParam.m_nCopies = 4;
  // The number of copies is no page format field, so the call returns 0 and doesn't even create
  // the missing pages up to 3.
  EXPECT_EQ(m_clGestion.bSetFormatPage(3, stParam, PRN_MASQUE_COPIES), 0);
  EXPECT_EQ(m_clGestion.m_tabFormatsPage.nGetNombre(), 1);
}

TEST_F(GestionFormatPageTest, BeforeInitialisationAPageGetsAnEmptyFormat) {
  STParamPrinter stParam;
  stParam.m_nFormatPapier = 8;
  EXPECT_EQ(m_clGestion.bSetFormatPage(2, stParam, PRN_MASQUE_PAPIER), 1);
  // An empty list has no last page to copy, so page 2 gets a single format at index 0, with no
  // filler for pages 0 and 1.
  ASSERT_EQ(m_clGestion.m_tabFormatsPage.nGetNombre(), 1);
  EXPECT_EQ(Page(0).m_nMasque, PRN_MASQUE_PAPIER);
  EXPECT_EQ(m_clGestion.nGetChampDernierFormat(PRN_MASQUE_PAPIER), 8);
  EXPECT_EQ(m_clGestion.nGetChampDernierFormat(PRN_MASQUE_ORIENTATION), -1);
  EXPECT_EQ(m_clGestion.bSetFormatPage(2, stParam, PRN_MASQUE_ORIENTATION), 1);
  EXPECT_EQ(m_clGestion.m_tabFormatsPage.nGetNombre(), 1);  // found again under page 2
}

TEST_F(GestionFormatPageTest, OutputListGrowsPageByPage) {
  m_clGestion.vEtendJusquAPage(2);  // nothing before initialisation
  EXPECT_EQ(m_clGestion.m_tabFormatsSortie.nGetNombre(), 0);
  m_clGestion.vReinitialise();
  m_clGestion.vEtendJusquAPage(2);
  // Page numbers start at 0, so reaching page 2 takes three entries.
  ASSERT_EQ(m_clGestion.m_tabFormatsSortie.nGetNombre(), 3);
  EXPECT_EQ(m_clGestion.m_tabFormatsSortie[2]->m_nFormatPapier, 9);
  // A page already covered leaves the list as it is; it is never cut back here.
  m_clGestion.vEtendJusquAPage(1);
  EXPECT_EQ(m_clGestion.m_tabFormatsSortie.nGetNombre(), 3);
  EXPECT_EQ(m_clGestion.m_tabFormatsPage.nGetNombre(), 1);
}

}  // namespace
