/*
 * Checks how a print job's drawing calls reach its output, using an output that records calls in
 * place of one that prints. A test draws through m_pclJob and then asks Formes for the recorded
 * calls of one operation, whose integers, doubles and strings are compared with what the caller
 * gave. Execution is asynchronous, so the records can be read once the worker is idle, and Formes
 * does that wait. Tests that vary the output or need a fresh record call Prepare first, and one
 * test stops the asynchronous execution to inspect a command before it runs.
 */
#include <gtest/gtest.h>

#include "foundation/errors/CXError.h"
#include "outputs/base/PRNSortie.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "outputs/commands/CCmd.h"
#include "print/job/PRNJob.h"
#include "print/job/CPrint.h"
#include "tests/print/job/JobFormesFixture.h"
#include "tests/support/HostFixture.h"

namespace {

class FormesTest : public JobFormesTest {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();  // barcode values are host strings
    JobFormesTest::SetUp();
  }
  // Waits for the worker before reading, because a drawing call returns when its command is
  // recorded, not when the output has drawn it. A test that read m_pclSortie directly could see a
  // partial list.
  std::vector<STAppelForme> Formes(const std::string& sOperation) {
    m_pclJob->WaitWorkerIdle(0);
    return m_pclSortie->Formes(sOperation);
  }
};

TEST_F(FormesTest, LineStylesOutsideOneToFourAreDrawnSolid) {
  const STPointMM astPoints[] = {{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}};
  // 0, 7 and -2 lie outside the range; 3 lies inside and shows that a valid style passes
  // unchanged.
  for (int nStyle : {0, 7, -2, 3}) {
    m_pclJob->bRectangleCadre(1, 2, nStyle, 4, 10.0, 20.0, 30.0, 40.0, 1.0);
    m_pclJob->bRectangleTexte(0, 0, nStyle, 2, 15, 10.0, 20.0, 30.0, 40.0, 1.0);
    m_pclJob->bRectangleHTML(1, 2, nStyle, 4, 10.0, 20.0, 30.0, 40.0, 1.0, 2.0, 3.0);
    m_pclJob->bPolygone(astPoints, 3, 1, 2, nStyle, 4, 1.0);
  }
  // One expected style per value of the loop above, in the same order. All four operations record
  // the style as their third integer, hence an[2] below.
  const long anAttendu[] = {1, 1, 1, 3};
  for (const char* psz : {"vDessineRectangleCadre", "vDessineRectangle", "vEmetRectangleHtml", "vDessinePolygone"}) {
    auto tab = Formes(psz);
    ASSERT_EQ(tab.size(), 4u) << psz;
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(tab[i].an[2], anAttendu[i]) << psz << " case " << i;
  }
}

TEST_F(FormesTest, RectanglesReachTheOutputInTheCallersCornerOrder) {
  // the job receives each corner second coordinate first, as the interface hands it over
  m_pclJob->bRectangleTexte(0, 0x123456, 2, 3, 9, 20.0, 10.0, 40.0, 30.0, 0.5);
  // The two extra lengths, 5.0 and 6.0, keep their order and land before the pen width; just the
  // corner pairs are swapped, (20, 10) becoming (10, 20).
  m_pclJob->bRectangleHTML(1, 2, 3, 4, 20.0, 10.0, 40.0, 30.0, 5.0, 6.0, 0.75);
  auto tabRect = Formes("vDessineRectangle");
  ASSERT_EQ(tabRect.size(), 1u);
  EXPECT_EQ(tabRect[0].ad, (std::vector<double>{10.0, 20.0, 30.0, 40.0, 0.5}));
  EXPECT_EQ(tabRect[0].an, (std::vector<long>{0, 0x123456, 2, 3, 9}));
  auto tabHtml = Formes("vEmetRectangleHtml");
  ASSERT_EQ(tabHtml.size(), 1u);
  EXPECT_EQ(tabHtml[0].ad, (std::vector<double>{10.0, 20.0, 30.0, 40.0, 5.0, 6.0, 0.75}));
}

TEST_F(FormesTest, AFilledRectangleIsAFillThenAFrame) {
  struct Cas {
    int nNuance, nBordure;
    double dStylo;
    bool bRemplissage, bCadre;
  };
  const Cas atab[] = {
      {0, 1, 1.0, false, true},   // no shade: the frame alone, unshaded and filled
      {50, 1, 1.0, true, true},   // a shaded fill first, then the frame
      {50, 0, 1.0, true, false},  // no border: the fill alone
      {50, 1, 0.0, true, false},  // no pen: the fill alone
  };
  for (int nSortie : {int(SORTIE_PRINTER), int(SORTIE_PDF)}) {
    for (const Cas& c : atab) {
      // The counts below are exact, so a new job and output are needed for each case; calls left
      // from the previous row would be counted too.
      Prepare(nSortie);
      ASSERT_TRUE(m_pclJob->bRectangleTexte(c.nNuance, 0x0000FF, 3, 1, c.nBordure, 20.0, 10.0, 40.0, 30.0, c.dStylo));
      auto tabRemplis = Formes("vRemplitRectangle");
      auto tabCadres = Formes("vDessineRectangle");
      ASSERT_EQ(tabRemplis.size(), c.bRemplissage ? 1u : 0u) << c.nNuance << "/" << c.nBordure;
      ASSERT_EQ(tabCadres.size(), c.bCadre ? 1u : 0u) << c.nNuance << "/" << c.nBordure;
      if (c.bRemplissage) {
        EXPECT_EQ(tabRemplis[0].ad, (std::vector<double>{10.0, 20.0, 30.0, 40.0}));
        // The expected colour comes from the same shading function the library offers, so this
        // checks that shade and colour reach the fill, not the arithmetic of the shading.
        EXPECT_EQ(tabRemplis[0].an[0], long(PRN_nNuanceCouleur(0x0000FF, c.nNuance)));
      }
      if (c.bCadre) {
        // The frame carries shade 0 even in the row that asks for 50: the shade has gone into the
        // fill, and the frame is drawn in the plain colour.
        EXPECT_EQ(tabCadres[0].an, (std::vector<long>{0, 0x0000FF, 3, 1, c.nBordure}));
      }
    }
  }
}

TEST_F(FormesTest, PolygonRecordsEveryPointInsideItsCommand) {
  for (int n : {3, 200}) {
    Prepare(SORTIE_PRINTER);
    std::vector<STPointMM> tabPoints;
    for (int i = 0; i < n; ++i) tabPoints.push_back({double(i), double(i) + 0.5});
    // The line takes the first place in the command list, so the polygon is found at index 1.
    // Waiting for it and then switching asynchronous execution off lets the polygon's command be
    // read before it is executed.
    m_pclJob->bTrait(0, 0, 0.0, 0.0, 1.0, 1.0, 1.0);
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->SetExecutionAsynchrone(FALSE);
    ASSERT_TRUE(m_pclJob->bPolygone(tabPoints.data(), n, 11, 12, 2, 14, 0.25));
    CCmd* pclCmd = m_pclJob->pGetCommande(1);
    ASSERT_NE(pclCmd, nullptr);
    // One slot for the count, two per point, one for the pen width and four for the integers: 2n +
    // 6. With n = 3 that is 12 slots, the last at index 11; with n = 200 it is 406.
    ASSERT_EQ(pclCmd->nGetNbParametres(), 2 * n + 6);
    EXPECT_EQ(pclCmd->nGetEntier(0), n);
    EXPECT_EQ(pclCmd->nGetEntier(2 * n + 5), 14) << "the last slot holds the last integer";
    // Tells the recording output how many points to copy from the polygon call. It must be set
    // before the worker restarts, since the worker makes that call.
    m_pclSortie->m_nPointsALire = n;
    m_pclJob->SetExecutionAsynchrone(TRUE);
    m_pclJob->StartWorker();
    auto tab = Formes("vDessinePolygone");
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0].an, (std::vector<long>{11, 12, 2, 14}));
    ASSERT_EQ(tab[0].ad.size(), size_t(2 * n + 1));
    EXPECT_EQ(tab[0].ad[0], 0.25);
    // The pen width is at index 0 and the coordinate pairs follow. For n = 3 the last point, (2,
    // 2.5), is at indexes 5 and 6.
    EXPECT_EQ(tab[0].ad[2 * n - 1], n - 1.0);
    EXPECT_EQ(tab[0].ad[2 * n], n - 0.5);
  }
  EXPECT_FALSE(m_pclJob->bPolygone(nullptr, 2, 0, 0, 1, 0, 1.0)) << "points announced but not given";
}

TEST_F(FormesTest, BarcodeCarriesValueTypeAndOption) {
  ASSERT_TRUE(m_pclJob->bCodeBarre(u"12345678", 8, 0x80000000, 20.0, 10.0, 40.0, 30.0));
  auto tab = Formes("bImprimeCodeBarre");
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_EQ(tab[0].as[0], u"12345678");
  // The option has its top bit set. Where long has 64 bits, the expected value is positive, so a
  // sign extension on the way would fail here.
  EXPECT_EQ(tab[0].an, (std::vector<long>{8, long(0x80000000u)}));
  EXPECT_EQ(tab[0].ad, (std::vector<double>{10.0, 20.0, 30.0, 40.0}));
}

TEST_F(FormesTest, TheHostsBarcodeObjectChecksTheValueFirst) {
  klvm::CVMPrincipal clPrincipal;
  klvm::EnregistreCodeBarre(clPrincipal);
  // The fixture's job has no such host object, so it is replaced by one built with the principal.
  // m_pclSortie must be replaced with it, because Formes reads through both members.
  m_pclJob->Release();
  m_pclJob = new CPrint(7, &clPrincipal);
  m_pclSortie = new CSortieFormes(m_pclJob);
  ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
  CParamCodeBarre clRefuse;
  clRefuse.vSetTypeCodeBarre(ICodeBarreHote::CB_EAN13);
  clRefuse.vSetValeurTexte(u"not digits");
  _CXErrorModule9 clErreur;
  EXPECT_FALSE(m_pclJob->bCodeBarreHote(clRefuse, &clErreur, 20.0, 10.0, 40.0, 30.0));
  EXPECT_EQ(clErreur.nGetNiveau(), 2u) << "a refused value is a warning";
  CParamCodeBarre clBon;
  clBon.vSetTypeCodeBarre(ICodeBarreHote::CB_CODE128);
  clBon.vSetValeurTexte(u"KL-42");
  EXPECT_TRUE(m_pclJob->bCodeBarreHote(clBon, &clErreur, 20.0, 10.0, 40.0, 30.0));
  // The single record also proves that the refused value was never sent to the output.
  auto tab = Formes("bImprimeCodeBarre");
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_EQ(tab[0].as[0], u"KL-42");
  EXPECT_EQ(tab[0].ad, (std::vector<double>{10.0, 20.0, 30.0, 40.0}));
  m_pclJob->WaitWorkerIdle(0);
  m_pclJob->Release();
  m_pclJob = nullptr;
  // the host given to the first job is process-wide: it must not outlive this test
  PRN_LibereObjetsProcessus();
  // m_pclJob is null at this point; this gives the fixture a job again before its teardown.
  Prepare(SORTIE_PRINTER);
}

TEST_F(FormesTest, ALinkIsALineOfTextEvenWhenEmpty) {
  m_pclJob->bSetPositionX(40.0);
  m_pclJob->bSetPositionY(20.0);
  ASSERT_TRUE(m_pclJob->nImprimeLien(u"", u"https://example.org/", 1, nullptr, u"tip"));
  // The link starts at (40, 20) and leaves the position at the left edge, one line lower, as a
  // line of text does.
  EXPECT_EQ(m_pclJob->dGetPositionX(), 0.0);
  EXPECT_EQ(m_pclJob->dGetPositionY(), 20.0 + CSortieFormes::LIGNE);
  auto tabMesures = Formes("nImprimeTexteMultiligne");
  ASSERT_EQ(tabMesures.size(), 1u);
  EXPECT_EQ(tabMesures[0].as[0], u" ") << "an empty text is measured as one space";
  auto tabLiens = Formes("vImprimeLien");
  ASSERT_EQ(tabLiens.size(), 1u);
  // The measured space does not replace the text: the link keeps its empty string. The null third
  // string arrives as an empty one.
  EXPECT_EQ(tabLiens[0].as, (std::vector<std::u16string>{u"", u"https://example.org/", u"", u"tip"}));
  EXPECT_EQ(tabLiens[0].an[0], 1);
}

TEST_F(FormesTest, ALinkThatOpensTheDocumentIsMeasuredInThePagesZone) {
  // No position or command comes before this call, so the zone's size has to be known before
  // anything else has opened the page.
  ASSERT_TRUE(m_pclJob->nImprimeLien(u"first", u"https://example.org/", 1, nullptr, nullptr));
  auto tab = Formes("nImprimeTexteMultiligne");
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_EQ(tab[0].ad, (std::vector<double>{190.0, 277.0}));
  EXPECT_EQ(m_pclJob->dGetPositionY(), CSortieFormes::LIGNE);
}

TEST_F(FormesTest, AnImageIsLoadedByTheMeasuringOutputAndDrawnByTheWorker) {
  // as the interface hands them over: target y1, x1, y2, x2 (natural size), source none
  const double ad[8] = {20.0, 10.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  ASSERT_TRUE(m_pclJob->bImprimeImageMemoire(u"logo.png", 500, ad, nullptr));
  auto tabCharges = Formes("pclChargeImageFichierMode");
  ASSERT_EQ(tabCharges.size(), 1u);
  EXPECT_EQ(tabCharges[0].as[0], u"logo.png");
  EXPECT_EQ(tabCharges[0].an[0], 500);
  // The target corner is swapped to x before y, while the -1 values pass through untouched for the
  // output to interpret.
  EXPECT_EQ(tabCharges[0].ad, (std::vector<double>{10.0, 20.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0}));
  auto tabImages = Formes("vImprimeImage");
  ASSERT_EQ(tabImages.size(), 1u);
  EXPECT_EQ(tabImages[0].as[0], u"logo.png");
}

TEST_F(FormesTest, AnImageThatCannotBeLoadedIsAnErrorOfTheCaller) {
  // Makes the recording output answer a load request with no image.
  m_pclSortie->m_bImageChargee = false;
  const double ad[8] = {20.0, 10.0, 60.0, 50.0, -1.0, -1.0, -1.0, -1.0};
  _CXErrorModule9 clErreur;
  EXPECT_FALSE(m_pclJob->bImprimeImageMemoire(u"missing.png", 0, ad, &clErreur));
  EXPECT_EQ(clErreur.nGetNiveau(), 3u);
  _CXErrorModule9 clErreur2;
  EXPECT_FALSE(m_pclJob->bImprimeImage(1, 2, u"logo.png", 0, ad, &clErreur2)) << "no output builds this kind of image";
  EXPECT_EQ(clErreur2.nGetNiveau(), 3u);
  EXPECT_TRUE(Formes("vImprimeImage").empty());
}

TEST_F(FormesTest, DrawingCallsOfAnAbortedJobFailAndRecordNothing) {
  // One finished command gives a count to compare with, so the last check shows both that nothing
  // is added and that the abort keeps what was recorded.
  m_pclJob->bTrait(0, 0, 0.0, 0.0, 1.0, 1.0, 1.0);
  m_pclJob->WaitWorkerIdle(0);
  const int nAvant = m_pclJob->nGetNbCommandes();
  m_pclJob->Abort(FALSE);
  const STPointMM astPoints[] = {{0.0, 0.0}};
  const double ad[8] = {0.0, 0.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  EXPECT_FALSE(m_pclJob->bTraitHorizontal(0, 0, 1.0, 2.0, 3.0));
  EXPECT_FALSE(m_pclJob->bTraitVertical(0, 0, 1.0, 2.0, 3.0));
  EXPECT_FALSE(m_pclJob->bDessineTrait(0, 0, 1.0, 2.0, 3.0, 4.0, 1.0));
  EXPECT_FALSE(m_pclJob->bRectangleTexte(50, 0, 1, 1, 15, 1.0, 2.0, 3.0, 4.0, 1.0));
  EXPECT_FALSE(m_pclJob->bRectangleCadre(0, 0, 1, 0, 1.0, 2.0, 3.0, 4.0, 1.0));
  EXPECT_FALSE(m_pclJob->bPolygone(astPoints, 1, 0, 0, 1, 0, 1.0));
  EXPECT_FALSE(m_pclJob->bCodeBarre(u"1", 8, 0, 1.0, 2.0, 3.0, 4.0));
  EXPECT_FALSE(m_pclJob->nImprimeLien(u"a", u"b", 1, nullptr, nullptr));
  EXPECT_FALSE(m_pclJob->bImprimeImageMemoire(u"logo.png", 0, ad, nullptr));
  EXPECT_EQ(m_pclJob->nGetNbCommandes(), nAvant);
}

}  // namespace
