// The printer output's life cycle, settings, geometry, fonts, documents and pages.
#include <clocale>
#include <cmath>
#include <string>

#include "foundation/sync/CSemaphore.h"
#include "outputs/fonts/CDescPolice.h"
#include "outputs/fonts/CFont.h"
#include "outputs/settings/CPrinterInfo.h"
#include "tests/outputs/printer/PrinterFixture.h"

namespace {

using kltest::CJobImprimante;
using kltest::PrinterTest;

// Runs a printer output through its settings, fonts, page geometry, positions, documents and
// pages, and checks both its answers and what the job was told. The fixture's output stands on a
// virtual A4 page at 150 dots per inch, while an output built with a last argument of 1 has
// neither settings nor surface and answers null or 0. Documents go in order: start with a
// semaphore, start a page, end the page, end the document.
TEST_F(PrinterTest, OnlyTheExactGenericNameMakesGenericSettings) {
  struct STCas {
    const char16_t* pszNom;
    BOOL bGenerique;
  };
  for (const STCas& c : {STCas{u"DEF_GENERIQUE_ZV7", 1}, STCas{u"def_generique_zv7", 0}, STCas{u"DEF_PRN_ZV7", 0}}) {
    CPrinter clSortie(c.pszNom, &m_clJob, 0);
    auto* pclReglages = dynamic_cast<CPrinterInfo*>(clSortie.pGetDriverInfo());
    ASSERT_NE(pclReglages, nullptr);
    EXPECT_EQ(pclReglages->m_bFerme, c.bGenerique) << std::string(c.pszNom, c.pszNom + 5);
    EXPECT_EQ(clSortie.nGetType(), 1);
  }
  CPrinter clPartage(u"export", &m_clJob, 1);
  EXPECT_EQ(clPartage.pGetDriverInfo(), nullptr);
  EXPECT_EQ(clPartage.hGetDC(), nullptr);
  EXPECT_EQ(clPartage.dSetPositionY(10.0), 0.0);  // no surface: no position
  EXPECT_EQ(clPartage.dGetHauteurPage(), 0.0);
}

TEST_F(PrinterTest, TheDefaultFontIsArialTwelveAndComesBackOnReset) {
  auto bPoliceDefaut = [&] {
    CFont* pcl = m_pclSortie->pGetPoliceCourante();
    return pcl != nullptr && pcl->m_nId == 0 && pcl->m_nTaille == 12 &&
           std::u16string(pcl->pszGetNom(0)) == u"Arial" && pcl->m_nGenre == CFont::GENRE_PRINTER;
  };
  EXPECT_TRUE(bPoliceDefaut());
  ASSERT_TRUE(m_pclSortie->bSelectionnePolice(POLICE_ARIAL_10));
  EXPECT_FALSE(bPoliceDefaut());
  // The reset also drops fonts created by id, so POLICE_ARIAL_10 has to be created again before
  // further use.
  m_pclSortie->vReinitialisePolice();
  EXPECT_TRUE(bPoliceDefaut());
  EXPECT_EQ(m_pclSortie->pGetPolice(POLICE_ARIAL_10), nullptr);

  // a description gives an id; the same description the same id
  CDescPolice clDesc;
  clDesc.vSetNom(u"Times New Roman");
  clDesc.m_nTaille = 14;
  const int nId = m_pclSortie->nGetIdPolice(&clDesc, 0);
  EXPECT_GT(nId, 0);
  EXPECT_EQ(m_pclSortie->nGetIdPolice(&clDesc, 0), nId);
  CFont* pcl = m_pclSortie->pGetPolice(nId);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(pcl->m_nCouleur, 0u);  // "no colour" counts as black
  EXPECT_EQ(pcl->m_nGenre, CFont::GENRE_PRINTER);
}

TEST_F(PrinterTest, GeometryOfTheVirtualPage) {
  // A4 at 150 dots per inch
  EXPECT_NEAR(m_pclSortie->dGetLargeurPage(), 1240 * MM_PAR_UNITE, 1e-9);
  EXPECT_NEAR(m_pclSortie->dGetHauteurPage(), 1754 * MM_PAR_UNITE, 1e-9);
  EXPECT_EQ(m_pclSortie->nMmVersUnite(1, 25.4), 150);
  // An id of -1 measures in plain millimetres, so the unit is 1; an id with no font, such as 55,
  // gives 0.
  EXPECT_DOUBLE_EQ(m_pclSortie->dGetTailleUnite(-1, 0), 1.0);
  EXPECT_DOUBLE_EQ(m_pclSortie->dGetTailleUnite(-1, 1), 1.0);
  EXPECT_EQ(m_pclSortie->dGetTailleUnite(55, 0), 0.0);

  const double dHauteurMm = m_pclSortie->dGetHauteurUtile(-1);
  const double dCellule = m_pclSortie->dGetTailleUnite(POLICE_ARIAL_10, 0);
  // Ten points are 10 * 25.4 / 72, about 3.5 mm, and the line cell may be somewhat higher.
  ASSERT_GT(dCellule, 3.0);
  ASSERT_LT(dCellule, 5.0);
  const double dLignes = m_pclSortie->dGetHauteurUtile(POLICE_ARIAL_10);
  // With a font the height is counted in whole lines, so a partial line at the bottom is dropped.
  EXPECT_DOUBLE_EQ(dLignes, std::floor(dHauteurMm / dCellule));
  EXPECT_GT(m_pclSortie->dGetTailleUnite(POLICE_ARIAL_10, 1), 1.0);
  EXPECT_EQ(m_pclSortie->dGetLargeurUtile(POLICE_ARIAL_10),
            std::floor(m_pclSortie->dGetLargeurUtile(-1) / m_pclSortie->dGetTailleUnite(POLICE_ARIAL_10, 1)));

  int n1 = 5, n2 = 5;
  m_pclSortie->vReserve133(0, 0, nullptr, 0, &n2);
  EXPECT_EQ(n2, -1);
  m_pclSortie->vReserve133(0, 0, &n1, 0, &n2);
  EXPECT_EQ(n1, 0);
}

TEST_F(PrinterTest, PositionsPassThePageBottomOnlyForFlowOutputs) {
  const double dBas = m_pclSortie->dGetHauteurUtile(-1);
  struct STCas {
    int nTypeSortie;
    int nMotSautPage;
    bool bDepasse;
  };
  // Types 3 and 11 keep the position 50 mm past the bottom, and so does type 8 with the page-break
  // word 12356; types 1, 9 and 7 stop at the bottom.
  for (const STCas& c : {STCas{1, 0, false}, STCas{3, 0, true}, STCas{11, 0, true}, STCas{9, 0, false},
                         STCas{7, 0, false}, STCas{8, 12356, true}}) {
    // One output serves every row, so it has to ask the job again on each call and not remember
    // the type.
    m_clJob.m_nTypeSortie = c.nTypeSortie;
    m_clJob.m_nMotSautPage = c.nMotSautPage;
    const double dY = m_pclSortie->dSetPositionY(dBas + 50.0);
    if (c.bDepasse) {
      EXPECT_NEAR(dY, dBas + 50.0, MM_PAR_UNITE) << c.nTypeSortie;
    } else {
      EXPECT_NEAR(dY, dBas, MM_PAR_UNITE) << c.nTypeSortie;
    }
  }
}

TEST_F(PrinterTest, DocumentAndPageLifeCycle) {
  // without a page semaphore a started page answers 0
  EXPECT_FALSE(m_pclSortie->bDebutPage());
  CSemaphore clSemaphore;
  // Created with a count of 0, so a wait succeeds only after something has signalled it.
  ASSERT_EQ(clSemaphore.nCree(0, 1), 0);
  // the host's locale is left as it is
  const std::string sAvant = setlocale(LC_ALL, nullptr);
  // sAvant holds a copy, since a later setlocale call may overwrite the string the earlier one
  // returned.
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  EXPECT_TRUE(m_pclSortie->bDebutDocument(u"title", u"file", 0, &clSemaphore, 0, 0));
  EXPECT_EQ(std::string(setlocale(LC_ALL, nullptr)), "C.UTF-8");
  setlocale(LC_ALL, sAvant.c_str());

  EXPECT_EQ(clSemaphore.nAttendDelai(0), CSemaphore::DELAI_ECOULE);
  EXPECT_TRUE(m_pclSortie->bDebutPage());
  // The wait with no delay succeeds now, so it was the page start and not the document start that
  // signalled.
  EXPECT_EQ(clSemaphore.nAttendDelai(0), 0);
  EXPECT_TRUE(m_pclSortie->bFinPage());
  EXPECT_EQ(m_clJob.m_nPagesTerminees, 1);
  EXPECT_TRUE(m_pclSortie->bFinDocument());
  EXPECT_EQ(m_clJob.m_nDocumentsTermines, 1);

  // Abandoning after the end of the document is still passed to the job, with a wait flag of 0.
  EXPECT_TRUE(m_pclSortie->bAbandonneDocument());
  EXPECT_EQ(m_clJob.m_nAbandons, 1);
  EXPECT_EQ(m_clJob.m_bAttenteAbandon, 0);

  // settings that cannot end a page: the job hears of no page end, nor of a document end
  CPrinter clSansReglages(u"export", &m_clJob, 1);
  EXPECT_FALSE(clSansReglages.bFinPage());
  EXPECT_FALSE(clSansReglages.bFinDocument());
  EXPECT_EQ(m_clJob.m_nPagesTerminees, 1);
  EXPECT_EQ(m_clJob.m_nDocumentsTermines, 1);
}

TEST_F(PrinterTest, SettingsAreForwarded) {
  EXPECT_TRUE(m_pclSortie->bAppliqueParametre(u"COPIES = 3", 0, 1, -1));
  EXPECT_EQ(m_pclSortie->nGetMotParametre3(), 3);
  EXPECT_TRUE(m_pclSortie->bAppliqueParametre(u"MODE55 = OUI", 0, 1, -1));
  EXPECT_EQ(m_pclSortie->nGetMotParametre2(), 1);
  EXPECT_EQ(m_pclSortie->pGetNomImprimante(), nullptr);
  double adMarges[4] = {-1, -1, -1, -1};
  EXPECT_TRUE(m_pclSortie->bGetMargesEffectives(adMarges));
  // An offset of 10 units is 10 * 25.4 / 150, about 1.69 mm.
  EXPECT_NEAR(adMarges[0], 10 * MM_PAR_UNITE, 1e-9);  // the device's non-printable offset
}

}  // namespace
