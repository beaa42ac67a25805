// Printer-backed settings: opening by destination, paper and orientation through the surface,
// the settings record by field mask, the lasting default mode and the copy between settings.
#include <gtest/gtest.h>

#include "outputs/paper/STParamPrinter.h"
#include "outputs/settings/CPrinterInfo.h"
#include "tests/outputs/settings/SettingsTestDoubles.h"
#include "tests/support/TexteUtf16.h"

namespace {

// The job and the owner are declared before m_clInfo because it takes their addresses. Members are
// destroyed in reverse order, so both outlive it. m_clInfo starts without a surface, and a test
// either calls Ouvre() or lets the first setting open one.
class PrinterInfoTest : public CHostTest {
 protected:
  CTestPrintJob m_clJob{DESTINATION_PDF};
  CTestSettingsOwner m_clSortie;
  CPrinterInfo m_clInfo{&m_clJob, &m_clSortie, 0};

  // Usable only once a surface has been created and while it still exists. The owner keeps the
  // address of the last surface it made and does not clear it when that surface is destroyed.
  CTestSurface& Surface() { return *m_clSortie.m_pclDerniere; }
  void Ouvre() {
    ASSERT_EQ(m_clInfo.bOuvre(), 1);
    ASSERT_NE(m_clSortie.m_pclDerniere, nullptr);
  }
};

TEST_F(PrinterInfoTest, FirstParameterTextOpensTheSurface) {
  // Constructing the settings creates nothing; the surface appears with the first call that needs
  // it, here the COPIES text.
  EXPECT_EQ(m_clInfo.m_pclSurface, nullptr);
  EXPECT_EQ(m_clInfo.bAppliqueParametre(u"COPIES=2", 0, 1), 1);
  ASSERT_EQ(m_clSortie.m_nCreees, 1);
  EXPECT_EQ(m_clInfo.m_pclSurface, m_clSortie.m_pclDerniere);
  EXPECT_EQ(m_clInfo.m_bOuvert, 1);
  // Opening asked for the info DC exactly once, with page -1.
  EXPECT_EQ(Surface().m_tabInfoDC, std::vector<int>{-1});
  ASSERT_FALSE(Surface().m_tabPapiersAppliques.empty());
  // The double records the argument together with the surface's own paper index. With -1 as
  // argument, the index set earlier through SetPapier is the one to look at.
  EXPECT_EQ(Surface().m_tabPapiersAppliques[0].nArgument, -1);
  EXPECT_EQ(m_clInfo.m_nCopies, 2);
  m_clInfo.bAppliqueParametre(u"COPIES=3", 0, 1);
  EXPECT_EQ(m_clSortie.m_nCreees, 1);  // stays open
}

TEST_F(PrinterInfoTest, EachPaperWordReachesTheSurfaceAsItsRow) {
  // Each row goes from the text to the stored code and then to the surface's row: A3 gives code 8
  // and row 1. The unknown word "quelconque" and USERDEFINED both end as A4, code 9 and row 2,
  // whereas NOTE leaves code 0 and the surface untouched.
  const struct {
    const WCHAR* pszTexte;
    int nCode;   // 0: no paper taken
    int nLigne;  // the surface's paper row afterwards (30 as it was)
  } tabCas[] = {
      {u"FORMATPAPIER = A3", 8, 1},
      {u"FORMATPAPIER = A4", 9, 2},
      {u"FORMATPAPIER = LEGAL", 5, 12},
      {u"PAPERSIZE = ENVELOPE10", 20, 4},
      {u"PAPERSIZE = B4", 12, 10},  // the first of the two rows of that code
      {u"FORMATPAPIER = GRANDLIVRE", 4, 15},
      {u"FORMATPAPIER = quelconque", 9, 2},
      {u"USERDEFINED = 1", 9, 2},
      {u"FORMATPAPIER = NOTE", 0, 30},  // no row of the paper table
  };
  for (const auto& stCas : tabCas) {
    CTestSettingsOwner clSortie;
    CPrinterInfo clInfo(&m_clJob, &clSortie, 0);
    clInfo.bOuvre();
    // A new surface starts at index 2, which is also the A4 row. Moving it to 30 lets the A4 cases
    // prove that the row was really set, and the NOTE case that it was not.
    clSortie.m_pclDerniere->m_nPapier = 30;
    // Opening already applies a paper, so the count is taken afterwards; entry nAppliques is then
    // the first one caused by the text.
    const size_t nAppliques = clSortie.m_pclDerniere->m_tabPapiersAppliques.size();
    const std::string sCas = kltest::sUtf8(stCas.pszTexte);
    EXPECT_EQ(clInfo.bAppliqueParametre(stCas.pszTexte, 0, 1), 1) << sCas;
    EXPECT_EQ(clInfo.m_nFormatPapier, stCas.nCode) << sCas;
    EXPECT_EQ(clSortie.m_pclDerniere->m_nPapier, stCas.nLigne) << sCas;
    // The paper becomes explicit only when one was taken; the NOTE row must leave the flag at 0.
    EXPECT_EQ(clInfo.m_bPapierExplicite, stCas.nCode != 0) << sCas;
    if (stCas.nCode != 0) {
      ASSERT_GT(clSortie.m_pclDerniere->m_tabPapiersAppliques.size(), nAppliques) << sCas;
      // The entry holds the surface's index at the moment of application, so this also checks the
      // order: SetPapier has to come before bAppliquePapier, or the old 30 would be recorded.
      EXPECT_EQ(clSortie.m_pclDerniere->m_tabPapiersAppliques[nAppliques].nPapier, stCas.nLigne) << sCas;
    }
  }
}

TEST_F(PrinterInfoTest, PaperIsNotTakenWithoutASettingsSurface) {
  CTestSettingsOwner clSortie(3);  // a surface of another kind
  CPrinterInfo clInfo(&m_clJob, &clSortie, 0);
  // The call still returns 1 although the paper is dropped, so the result does not tell whether a
  // paper was taken.
  EXPECT_EQ(clInfo.bAppliqueParametre(u"FORMATPAPIER = A3", 0, 1), 1);
  EXPECT_EQ(clInfo.m_nFormatPapier, 0);
  EXPECT_EQ(clInfo.m_bPapierDonne, 0);
  EXPECT_EQ(clSortie.m_pclDerniere->m_nPapier, 2);
}

TEST_F(PrinterInfoTest, OrientationKeywordsGiveTheirOrientationAndTheSurfaceIsNotTold) {
  Ouvre();
  // The value 7 is one that neither keyword produces, so any vSetOrientation call on the surface
  // would show. The settings keep 1 for portrait and 2 for landscape on their own side.
  Surface().m_nOrientation = 7;
  m_clInfo.bAppliqueParametre(u"ORIENTATION = PAYSAGE", 0, 1);
  EXPECT_EQ(m_clInfo.m_nOrientation, 2);
  EXPECT_EQ(m_clInfo.m_nOrientationBase, 2);
  EXPECT_EQ(Surface().m_nOrientation, 7);
  // The bare word works without "ORIENTATION =" in front of it.
  m_clInfo.bAppliqueParametre(u"PORTRAIT", 0, 1);
  EXPECT_EQ(m_clInfo.m_nOrientation, 1);

  EXPECT_EQ(m_clInfo.bSetOrientation(2), 1);
  EXPECT_EQ(m_clInfo.m_nOrientation, 2);
  EXPECT_EQ(m_clInfo.m_nOrientationBase, 2);
  EXPECT_EQ(Surface().m_nOrientation, 7);
}

TEST_F(PrinterInfoTest, DirectOrientationFirstIsExplicit) {
  // There is no earlier opening here: the direct setter must work as the very first call, and it
  // marks the orientation as both given and explicit.
  EXPECT_EQ(m_clInfo.bSetOrientation(2), 1);
  EXPECT_EQ(m_clInfo.m_nOrientationBase, 2);
  EXPECT_EQ(m_clInfo.m_bOrientationExplicite, 1);
  EXPECT_EQ(m_clInfo.m_bOrientationDonnee, 1);
}

TEST_F(PrinterInfoTest, DestinationThatNeedsAPrinterRefusesEverything) {
  CTestPrintJob clJob(DESTINATION_IMPRIMANTE);
  // This object shares the fixture's owner, and m_clInfo is not used in this test. The creation
  // count of 0 below therefore shows that none of the refused calls made a surface.
  CPrinterInfo clInfo(&clJob, &m_clSortie, 0);
  STParamPrinter stParam;
  stParam.m_nOrientation = 2;
  stParam.m_nFormatPapier = 8;
  EXPECT_EQ(clInfo.bAppliqueParametre(u"FORMATPAPIER = A3", 0, 1), 0);
  // The record holds valid values and the mask selects them, so the refusal comes from the
  // destination alone; the fields checked below stay at 0.
  EXPECT_EQ(clInfo.bSetParamPrinter(stParam, PRN_MASQUE_ORIENTATION | PRN_MASQUE_PAPIER, 0, -1), 0);
  EXPECT_EQ(clInfo.bGetParamPrinter(stParam, PRN_MASQUE_TOUT), 0);
  EXPECT_EQ(clInfo.bSetOrientation(2), 0);
  EXPECT_EQ(clInfo.bAppliqueFormatPage(nullptr), 0);
  EXPECT_EQ(m_clSortie.m_nCreees, 0);
  EXPECT_EQ(clInfo.m_nFormatPapier, 0);
  EXPECT_EQ(clInfo.m_nOrientation, 0);
  EXPECT_EQ(clInfo.m_bOrientationDonnee, 0);
}

TEST_F(PrinterInfoTest, DestinationWithoutPrinterOrVirtualOutputStillOpens) {
  CTestPrintJob clJob(DESTINATION_FICHIER);
  CPrinterInfo clInfo(&clJob, &m_clSortie, 0);
  EXPECT_EQ(clInfo.bOuvre(), 1);
  EXPECT_EQ(m_clSortie.m_nCreees, 1);
}

TEST_F(PrinterInfoTest, ApplyFlagZeroMarksTheTextAsPending) {
  Ouvre();
  // Papers applied while opening are counted first, so that the last check sees only what the
  // pending text does. The copy count is stored at once, but nothing is applied to the surface.
  const size_t nAppliques = Surface().m_tabPapiersAppliques.size();
  EXPECT_EQ(m_clInfo.bAppliqueParametre(u"COPIES=2", 0, 0), 1);
  EXPECT_EQ(m_clInfo.m_bAAppliquer, 1);
  EXPECT_EQ(m_clInfo.m_nCopies, 2);
  EXPECT_EQ(Surface().m_tabPapiersAppliques.size(), nAppliques);
}

TEST_F(PrinterInfoTest, DefaultModeLastsAfterTheCall) {
  m_clInfo.bAppliqueParametre(u"COPIES=3", 0, 1);
  EXPECT_EQ(m_clInfo.m_bModeDefaut, 0);
  // With the second argument at 1 a value only serves as a default, so the 3 already given is not
  // replaced by 5.
  m_clInfo.bAppliqueParametre(u"COPIES=5", 1, 1);
  EXPECT_EQ(m_clInfo.m_nCopies, 3);
  EXPECT_EQ(m_clInfo.m_bModeDefaut, 1);
  // vSetCopies has no default argument of its own and follows the mode left by the previous call,
  // so 7 is ignored too. The next text with 0 ends that mode, and its 5 is taken.
  m_clInfo.vSetCopies(u"7");
  EXPECT_EQ(m_clInfo.m_nCopies, 3);
  m_clInfo.bAppliqueParametre(u"COPIES=5", 0, 1);
  EXPECT_EQ(m_clInfo.m_nCopies, 5);
}

TEST_F(PrinterInfoTest, RecordSetsOrientationAndPaper) {
  STParamPrinter stParam;
  stParam.m_nOrientation = 2;
  stParam.m_nFormatPapier = 8;
  stParam.m_nCopies = 4;
  stParam.m_nLongueurPage = 1234;
  // The full mask is used on purpose: copies and page length are selected, yet only orientation
  // and paper are taken in. Paper code 8 reaches the surface as row 1.
  EXPECT_EQ(m_clInfo.bSetParamPrinter(stParam, PRN_MASQUE_TOUT, 0, -1), 1);
  EXPECT_EQ(m_clInfo.m_nOrientation, 2);
  EXPECT_EQ(m_clInfo.m_nOrientationBase, 2);
  EXPECT_EQ(m_clInfo.m_bOrientationExplicite, 1);
  EXPECT_EQ(m_clInfo.m_nFormatPapier, 8);
  EXPECT_EQ(m_clInfo.m_bPapierExplicite, 1);
  EXPECT_EQ(Surface().m_nPapier, 1);
  EXPECT_EQ(m_clInfo.m_nCopies, 1);         // not taken from a record
  EXPECT_EQ(m_clInfo.m_nHauteurPage, 0);    // nor the page length

  stParam.m_nFormatPapier = 2;  // no row of the paper table has this code
  // A code without a row must be ignored as a whole: the stored code stays 8, the surface stays on
  // row 1 and no further paper is applied.
  const size_t nAppliques = Surface().m_tabPapiersAppliques.size();
  m_clInfo.bSetParamPrinter(stParam, PRN_MASQUE_PAPIER, 0, -1);
  EXPECT_EQ(m_clInfo.m_nFormatPapier, 8);
  EXPECT_EQ(Surface().m_nPapier, 1);
  EXPECT_EQ(Surface().m_tabPapiersAppliques.size(), nAppliques);
}

TEST_F(PrinterInfoTest, DefaultRecordLeavesAnExplicitPaperAndOrientation) {
  STParamPrinter stParam;
  stParam.m_nOrientation = 1;
  stParam.m_nFormatPapier = 8;
  // Passing 0 for the default argument makes both values explicit, which is what protects them
  // from the next record.
  m_clInfo.bSetParamPrinter(stParam, PRN_MASQUE_ORIENTATION | PRN_MASQUE_PAPIER, 0, -1);
  stParam.m_nOrientation = 2;
  stParam.m_nFormatPapier = 9;
  // The call succeeds although it changes neither value; what it does leave behind is the default
  // mode.
  EXPECT_EQ(m_clInfo.bSetParamPrinter(stParam, PRN_MASQUE_ORIENTATION | PRN_MASQUE_PAPIER, 1, -1), 1);
  EXPECT_EQ(m_clInfo.m_nFormatPapier, 8);
  EXPECT_EQ(m_clInfo.m_nOrientation, 1);
  EXPECT_EQ(Surface().m_nPapier, 1);
  EXPECT_EQ(m_clInfo.m_bModeDefaut, 1);
}

TEST_F(PrinterInfoTest, DefaultRecordFirstIsNotExplicit) {
  STParamPrinter stParam;
  stParam.m_nOrientation = 2;
  stParam.m_nFormatPapier = 8;
  // Nothing was set before, so the default values are taken, but without the explicit marks. That
  // is why the next default record can still replace paper 8 by 9.
  m_clInfo.bSetParamPrinter(stParam, PRN_MASQUE_ORIENTATION | PRN_MASQUE_PAPIER, 1, -1);
  EXPECT_EQ(m_clInfo.m_nFormatPapier, 8);
  EXPECT_EQ(m_clInfo.m_bPapierExplicite, 0);
  EXPECT_EQ(m_clInfo.m_bOrientationExplicite, 0);
  stParam.m_nFormatPapier = 9;
  m_clInfo.bSetParamPrinter(stParam, PRN_MASQUE_PAPIER, 1, -1);
  EXPECT_EQ(m_clInfo.m_nFormatPapier, 9);
}

TEST_F(PrinterInfoTest, RecordOutByMask) {
  m_clInfo.vSetIdentifiant(42);
  m_clInfo.bAppliqueParametre(u"FORMATPAPIER = A3", 0, 1);
  m_clInfo.bAppliqueParametre(u"HAUTEURPAGE = 2970", 0, 1);
  m_clInfo.bAppliqueParametre(u"COPIES = 3", 0, 1);
  STParamPrinter stParam;
  // The old name and the -5 are planted to tell two cases apart. A selected field is overwritten
  // even when the settings hold no name, so the name ends empty, while a field outside the mask
  // keeps what the caller had.
  stParam.m_clNomImprimante.Set(u"ancienne");
  stParam.m_nLargeurPage = -5;
  EXPECT_EQ(m_clInfo.bGetParamPrinter(stParam, PRN_MASQUE_IDENTIFIANT | PRN_MASQUE_PAPIER | PRN_MASQUE_LONGUEUR |
                                                   PRN_MASQUE_COPIES | PRN_MASQUE_NOM_IMPRIMANTE),
            1);
  EXPECT_EQ(stParam.m_nIdentifiant, 42);
  EXPECT_EQ(stParam.m_nFormatPapier, 8);
  EXPECT_EQ(stParam.m_nLongueurPage, 2970);
  EXPECT_EQ(stParam.m_nCopies, 3);
  EXPECT_EQ(stParam.m_nLargeurPage, -5);  // not in the mask
  EXPECT_TRUE(stParam.m_clNomImprimante.bEstVide());
}

TEST_F(PrinterInfoTest, RecordOutWithoutSettingsSurfaceGivesOnlyTheIdentifier) {
  CTestSettingsOwner clSortie(3);
  CPrinterInfo clInfo(&m_clJob, &clSortie, 0);
  clInfo.vSetIdentifiant(7);
  // The field is set directly so that it has something to give; the 0 read back below then shows
  // that it was left out of the record, although the call returns 1.
  clInfo.m_nCopies = 9;
  STParamPrinter stParam;
  EXPECT_EQ(clInfo.bGetParamPrinter(stParam, PRN_MASQUE_TOUT), 1);
  EXPECT_EQ(stParam.m_nIdentifiant, 7);
  EXPECT_EQ(stParam.m_nCopies, 0);
}

TEST_F(PrinterInfoTest, SurfaceIsReleasedAndRecreated) {
  Ouvre();
  EXPECT_EQ(m_clInfo.bOuvreSurface(0, 0, 0, 1), 1);  // kept
  EXPECT_EQ(m_clSortie.m_nCreees, 1);
  EXPECT_EQ(m_clInfo.bOuvreSurface(0, 0, 0, 0), 1);  // re-created
  EXPECT_EQ(m_clSortie.m_nCreees, 2);
  EXPECT_EQ(m_clSortie.m_nDetruites, 1);
  // The first argument asks for release only. The result 0 means that no surface is open
  // afterwards, which is the expected outcome here.
  EXPECT_EQ(m_clInfo.bOuvreSurface(1, 0, 0, 0), 0);  // released, not reopened
  EXPECT_EQ(m_clInfo.m_pclSurface, nullptr);
  EXPECT_EQ(m_clInfo.m_bOuvert, 0);
  EXPECT_EQ(m_clSortie.m_nDetruites, 2);

  Ouvre();
  m_clInfo.vFermeSurface();
  EXPECT_EQ(m_clInfo.m_pclSurface, nullptr);
  EXPECT_EQ(m_clInfo.m_bFerme, 1);
  // vFermeSurface leaves the settings marked as closed; vInitDefauts takes that mark away before
  // hGetDC is asked for a context.
  m_clInfo.vInitDefauts();
  EXPECT_EQ(m_clInfo.m_bFerme, 0);
  EXPECT_NE(m_clInfo.hGetDC(), nullptr);  // opens again
  // The four creations are the first Ouvre, the re-creation, the second Ouvre and the one made by
  // hGetDC.
  EXPECT_EQ(m_clSortie.m_nCreees, 4);
}

TEST_F(PrinterInfoTest, PaperAcceptedBySettingsSurfaces) {
  Ouvre();
  // The pair is filled with 5 so that the zeros below must have been written by the call. The
  // lists that follow pass null, so the pair is optional.
  INT anPaire[2] = {5, 5};
  EXPECT_EQ(m_clInfo.bFormatPapierAccepte(9, 0, 0, anPaire), 1);
  EXPECT_EQ(anPaire[0], 0);
  EXPECT_EQ(anPaire[1], 0);
  // The two lists meet at the edges of the accepted codes: 9 passes and 10 does not, 41 passes and
  // 42 does not, and 256 passes between two refused neighbours.
  for (int nCode : {1, 4, 9, 11, 17, 19, 23, 27, 28, 31, 41, 256}) EXPECT_EQ(m_clInfo.bFormatPapierAccepte(nCode, 0, 0, nullptr), 1) << nCode;
  for (int nCode : {0, 2, 3, 10, 18, 24, 26, 29, 30, 42, 255, 257}) EXPECT_EQ(m_clInfo.bFormatPapierAccepte(nCode, 0, 0, nullptr), 0) << nCode;

  CTestSettingsOwner clAutre(3);
  CPrinterInfo clInfo(&m_clJob, &clAutre, 0);
  clInfo.bOuvre();
  // Code 2 was refused above; on a surface of another kind the same code is accepted.
  EXPECT_EQ(clInfo.bFormatPapierAccepte(2, 0, 0, nullptr), 1);
}

TEST_F(PrinterInfoTest, EffectiveMarginsTakeTheDeviceOffsets) {
  Ouvre();
  Surface().m_dDecalageX = 4.2;
  Surface().m_dDecalageY = 1.5;
  // The last four arguments are top, bottom, left and right, whereas the effective margins come
  // back as left, top, right, bottom. Left 3.0 is below the X offset and becomes 4.2, bottom 0.0
  // becomes 1.5, and top 10.0 and right 5.0 stay.
  m_clInfo.vSetRectanglePage(0, 1, 10.0, 0.0, 3.0, 5.0);
  EXPECT_EQ(Surface().m_tabMarges.back(), (std::vector<double>{0, 1, 10.0, 0.0, 3.0, 5.0}));
  double adMarges[4];
  m_clInfo.bGetMargesEffectives(adMarges);
  EXPECT_EQ(adMarges[0], 4.2);
  EXPECT_EQ(adMarges[1], 10.0);
  EXPECT_EQ(adMarges[2], 5.0);
  EXPECT_EQ(adMarges[3], 1.5);
}

TEST_F(PrinterInfoTest, CopyPushesOrientationAndPaperToTheSurface) {
  CTestSettingsOwner clSortieSource;
  CPrinterInfo clSource(&m_clJob, &clSortieSource, 0);
  clSource.bAppliqueParametre(u"FORMATPAPIER = A3", 0, 1);
  clSource.bAppliqueParametre(u"HAUTEURPAGE = 4200", 0, 1);
  clSource.bSetOrientation(2);
  clSource.m_bModeDefaut = 1;
  // The reduced size lives on the surface and not in the settings, so the copy has to carry it
  // from one surface to the other.
  clSortieSource.m_pclDerniere->m_bReduite = 1;
  clSource.vSetRectanglePage(0, 1, 1.0, 2.0, 3.0, 4.0);

  // The target's fresh surface has orientation 1, paper 2 and no reduced size, so each of the
  // surface values checked below must come from the copy.
  Ouvre();
  EXPECT_EQ(m_clInfo.bCopieParametres(clSource, 0, 1), 1);
  EXPECT_EQ(Surface().m_nOrientation, 0);  // landscape for the surface
  EXPECT_EQ(Surface().m_nPapier, 1);
  EXPECT_EQ(Surface().m_bReduite, 1);
  EXPECT_EQ(m_clInfo.m_nOrientation, 2);
  EXPECT_EQ(m_clInfo.m_bOrientationExplicite, 1);
  EXPECT_EQ(m_clInfo.m_nFormatPapier, 8);
  EXPECT_EQ(m_clInfo.m_nHauteurPage, 4200);
  EXPECT_EQ(m_clInfo.m_bHauteurExplicite, 1);
  // Only the height was given in the source; the copy must not turn the absent width into a given
  // one.
  EXPECT_EQ(m_clInfo.m_bLargeurDonnee, 0);
  EXPECT_EQ(m_clInfo.m_bModeDefaut, 1);
  EXPECT_EQ(m_clInfo.m_rcPage.dGauche, 3.0);
  EXPECT_EQ(Surface().m_tabMarges.back(), (std::vector<double>{0, 1, 1.0, 2.0, 3.0, 4.0}));
}

TEST_F(PrinterInfoTest, CopyWithoutTakeOnlyTellsTheSurface) {
  CTestSettingsOwner clSortieSource;
  CPrinterInfo clSource(&m_clJob, &clSortieSource, 0);
  clSource.bAppliqueParametre(u"FORMATPAPIER = A3", 0, 1);
  Ouvre();
  // The last argument is 0: the surface moves to row 1, but the settings keep neither the code nor
  // the mark that a paper was given.
  m_clInfo.bCopieParametres(clSource, 0, 0);
  EXPECT_EQ(Surface().m_nPapier, 1);
  EXPECT_EQ(m_clInfo.m_nFormatPapier, 0);
  EXPECT_EQ(m_clInfo.m_bPapierDonne, 0);
}

TEST_F(PrinterInfoTest, CopyOfACodeWithoutPaperRowLeavesTheSurfacePaper) {
  // The low 16 bits make the code acceptable, but no row of the paper table carries it.
  CPrinterInfo clSource(&m_clJob, nullptr, 0);
  clSource.m_bPapierDonne = 1;
  // 0x10009 & 0xFFFF is 9, the code of A4, while the full value matches no row.
  clSource.m_nFormatPapier = 0x10009;
  Ouvre();
  Surface().m_nPapier = 5;
  const size_t nAppliques = Surface().m_tabPapiersAppliques.size();
  m_clInfo.bCopieParametres(clSource, 0, 1);
  EXPECT_EQ(Surface().m_nPapier, 5);
  EXPECT_EQ(Surface().m_tabPapiersAppliques.size(), nAppliques);
}

TEST(PrinterSurfaceTest, WindowsPaperCodeWithoutRowIsIgnored) {
  CTestSurface clSurface;
  // The surface is used alone here: the call ends in the double's SetPapier and bAppliquePapier,
  // which record row 10 and argument -1.
  clSurface.vSetPapierWindows(12);
  EXPECT_EQ(clSurface.m_nPapier, 10);  // the first of the two rows with code 12
  ASSERT_EQ(clSurface.m_tabPapiersAppliques.size(), 1u);
  EXPECT_EQ(clSurface.m_tabPapiersAppliques[0].nArgument, -1);
  clSurface.vSetPapierWindows(2);
  EXPECT_EQ(clSurface.m_nPapier, 10);
  EXPECT_EQ(clSurface.m_tabPapiersAppliques.size(), 1u);
}

TEST_F(PrinterInfoTest, MeasuringOutputFollowsTheJobsPaperIndex) {
  // Surfaces of the settings kinds take no paper index this way; another kind does.
  CTestSettingsOwner clSortie(3);
  clSortie.m_bCalcul = true;
  // While the owner reports a calculation, an index of -1 is replaced by the job's 6 and an index
  // of 3 is used as it is. Outside a calculation even 3 is ignored and -1 is applied.
  m_clJob.m_nPositionSautPage = 6;
  CPrinterInfo clInfo(&m_clJob, &clSortie, 0);
  clInfo.bAppliqueParametre(u"COPIES=1", 0, 1, -1);
  EXPECT_EQ(clSortie.m_pclDerniere->m_tabPapiersAppliques.back().nArgument, 6);
  clInfo.bAppliqueParametre(u"COPIES=1", 0, 1, 3);
  EXPECT_EQ(clSortie.m_pclDerniere->m_tabPapiersAppliques.back().nArgument, 3);
  clSortie.m_bCalcul = false;
  clInfo.bAppliqueParametre(u"COPIES=1", 0, 1, 3);
  EXPECT_EQ(clSortie.m_pclDerniere->m_tabPapiersAppliques.back().nArgument, -1);

  Ouvre();
  const size_t nAppliques = Surface().m_tabPapiersAppliques.size();
  m_clInfo.vAppliquePapierSurface(3);
  EXPECT_EQ(Surface().m_tabPapiersAppliques.size(), nAppliques);
}

}  // namespace
