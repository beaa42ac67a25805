// Images through the host's report manager: an image print information of the image's size,
// filled with the image, its drawing modes, the call context and the source part in device
// units, printed as a page command whose element the worker hands to the output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/host/HostServices.h"
#include "foundation/images/CKLMemoImage.h"
#include "foundation/strings/CTString.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/win/WinFile.h"
#include "platform/vm/lib/painter/CImageHote.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "print/job/CPrint.h"
#include "tests/print/job/ContexteEssai.h"
#include "tests/print/job/InfoEssai.h"
#include "tests/support/HostFixture.h"

namespace {

// A drawing object that renders a given host image and notes what it was asked.
class CDessinEssai final : public IObjetImage {
 public:
  // The image is borrowed, not owned: the test keeps its own reference and must outlive this
  // object's use. A null image stands for a drawing that renders nothing.
  explicit CDessinEssai(IImageHote* pcl) : m_pclImage(pcl) {}
  int nGetEtendue1() const override { return 0; }
  int nGetEtendue2() const override { return 0; }
  IImageHote* pclGetImageHote(int a, int b, COLORREF) override {
    m_anDemande = {a, b};
    // The caller receives a reference of its own and releases it, so one is added for each image
    // handed out.
    if (m_pclImage != nullptr) m_pclImage->AddRef();
    return m_pclImage;
  }
  IImageHote* m_pclImage;
  std::vector<int> m_anDemande;
};

// The job may outlive the test (its worker holds it): the context it holds is never destroyed.
CContexteEssai& Contexte() {
  static auto* pcl = new CContexteEssai;
  return *pcl;
}

// Holds one reference for the length of a scope. A job that still needs the image after the scope
// must have taken its own.
struct CMemo {
  CMemo() : pcl(new CKLMemoImage) { pcl->AddRef(); }
  ~CMemo() { pcl->Release(); }
  CKLMemoImage* pcl;
};

// Prepares what the image tests share: a job with a call context, and a memo image named logo.png,
// a name for which a natural size is available, unlike the unknown.png used further down.
class ImagesJobTest : public kltest::CTestJobElements {
 protected:
  void SetUp() override {
    CTestJobElements::SetUp();
    m_pclJob->SetCallContext(1, &Contexte(), FALSE);
    m_clLogo.pcl->SetNomFichier(u"logo.png");
  }
  // Call it after a successful print: the size check does not stop the test, and back() needs at
  // least one entry.
  kltest::CInfoEssai& SeuleInfo() {
    EXPECT_EQ(m_clManager.m_tabImages.size(), 1u);
    return *m_clManager.m_tabImages.back();
  }

  CMemo m_clLogo;
};

TEST_F(ImagesJobTest, TheDisplayValueGivesTheDrawingModeAndScalesTheNaturalSize) {
  struct STCas {
    int nAffichage;
    double dX2, dY2;  // -1.0: natural size
    int nModeAttendu;
    int32_t nLargeur, nHauteur;  // thousandths of a mm
  };
  // At natural size the 40 x 30 units measure 4000 x 1500 thousandths, so a unit is 0.1 mm wide
  // but 0.05 mm high. 500 percent multiplies both by five. An explicit target from (10, 20) to
  // (50, 60) gives 40000 x 40000 and mode 3, whatever the display value.
  const STCas atab[] = {
      {500, -1.0, -1.0, 3, 20000, 7500},  // 40 x 30 units at 500 percent
      {-5, -1.0, -1.0, 1, 4000, 1500},    // below -1 counts as -1
      {1, -1.0, -1.0, 4, 4000, 1500},
      {500, 50.0, 60.0, 3, 40000, 40000},  // an explicit target is not scaled
      {-5, 50.0, 60.0, 3, 40000, 40000},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.nAffichage);
    // The rows share one job, so images pile up. One image makes one element, which lets the same
    // starting count serve both lists.
    const size_t nAvant = m_clManager.m_tabImages.size();
    // Second coordinate first, as the job expects, so dY2 stands before dX2. The last four values
    // ask for no source part.
    const double ad[8] = {20.0, 10.0, c.dY2, c.dX2, -1.0, -1.0, -1.0, -1.0};
    ASSERT_TRUE(m_pclJob->bImprimeImageMode(m_clLogo.pcl, c.nAffichage, ad, nullptr));
    ASSERT_EQ(m_clManager.m_tabImages.size(), nAvant + 1);
    kltest::CInfoEssai& clInfo = *m_clManager.m_tabImages.back();
    // The print information has its size from a zero origin in thousandths of a millimetre; the
    // element below has its place on the page in millimetres. In the first row 20000 and 7500 put
    // the right edge at 30.0 and the bottom at 27.5.
    EXPECT_EQ(std::vector<int32_t>(clInfo.m_anTaille, clInfo.m_anTaille + 4),
              (std::vector<int32_t>{0, 0, c.nLargeur, c.nHauteur}));
    EXPECT_EQ(clInfo.m_clPartie.m_nModeAffichage, c.nModeAttendu);
    EXPECT_EQ(clInfo.m_clPartie.m_pclMemo, m_clLogo.pcl);
    EXPECT_EQ(clInfo.m_clPartie.m_pclContexte, &Contexte());
    auto tab = Elements();
    ASSERT_EQ(tab.size(), nAvant + 1);
    const kltest::CSortieElements::STElement& p = tab.back();
    EXPECT_EQ(p.nTypeCmd, 33u);
    EXPECT_EQ(p.nNbParametres, 1);
    EXPECT_EQ(p.nType, 18);
    EXPECT_EQ(p.pclInfo, &clInfo);
    EXPECT_DOUBLE_EQ(p.rc.dGauche, 10.0);
    EXPECT_DOUBLE_EQ(p.rc.dHaut, 20.0);
    EXPECT_DOUBLE_EQ(p.rc.dDroite, 10.0 + c.nLargeur / 1000.0);
    EXPECT_DOUBLE_EQ(p.rc.dBas, 20.0 + c.nHauteur / 1000.0);
  }
  EXPECT_TRUE(m_pclSortie->Formes("vImprimeImage").empty()) << "the measuring output's route is not taken";
}

TEST_F(ImagesJobTest, TheExportModeFollowsTheImageModeWordUnlessThePdfIsProtected) {
  struct STCas {
    int nModeImage;
    DWORD dwOptionsPdf;
    int nModeLu, nExport;
  };
  // Mode 0 exports as 1 and mode 3 as 2. In the last row the 0x40 option wins over the mode set
  // just before: it reads back as 0 and exports as 1.
  const STCas atab[] = {{0, 0, 0, 1}, {3, 0, 3, 2}, {3, 0x40, 0, 1}};
  const double ad[8] = {20.0, 10.0, 60.0, 50.0, -1.0, -1.0, -1.0, -1.0};
  for (const STCas& c : atab) {
    m_pclJob->SetModeImage(c.nModeImage);
    ASSERT_TRUE(m_pclJob->bOptionsPDF(c.dwOptionsPdf, nullptr, nullptr, 0));
    EXPECT_EQ(m_pclJob->nGetModeImage(), c.nModeLu);
    ASSERT_TRUE(m_pclJob->bImprimeImageMode(m_clLogo.pcl, 0, ad, nullptr));
    EXPECT_EQ(m_clManager.m_tabImages.back()->m_clPartie.m_nParametre2, c.nExport) << c.nModeImage;
  }
  m_pclJob->Abort(FALSE);
  EXPECT_EQ(m_pclJob->nGetModeImage(), 0) << "an aborted job draws images the first way";
}

TEST_F(ImagesJobTest, TheSourcePartIsGivenInDeviceUnitsAlongEachAxis) {
  const double adAvec[8] = {20.0, 10.0, 60.0, 50.0, 2.0, 1.0, 4.0, 3.0};
  ASSERT_TRUE(m_pclJob->bImprimeImageMode(m_clLogo.pcl, 0, adAvec, nullptr));
  const auto& clPartie = m_clManager.m_tabImages.back()->m_clPartie;
  ASSERT_TRUE(clPartie.m_bSource);
  // The part runs from (1, 2) to (3, 4) mm. Across, 10 units per mm give 10 and 30; down, 20 units
  // per mm give 40 and 80. Swapped axes or a single scale would fail here.
  EXPECT_EQ(clPartie.m_rcSource.left, 10);
  EXPECT_EQ(clPartie.m_rcSource.top, 40);
  EXPECT_EQ(clPartie.m_rcSource.right, 30);
  EXPECT_EQ(clPartie.m_rcSource.bottom, 80);
  // One coordinate of -1 among the four is enough to drop the source part altogether.
  const double adSans[8] = {20.0, 10.0, 60.0, 50.0, 2.0, -1.0, 4.0, 3.0};
  ASSERT_TRUE(m_pclJob->bImprimeImageMode(m_clLogo.pcl, 0, adSans, nullptr));
  EXPECT_FALSE(m_clManager.m_tabImages.back()->m_clPartie.m_bSource);
}

TEST_F(ImagesJobTest, AnImageThatCannotBePrintedIsTheCallersErrorAndRecordsNothing) {
  const double adNaturel[8] = {20.0, 10.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  CMemo clInconnu;
  clInconnu.pcl->SetNomFichier(u"unknown.png");
  _CXErrorModule9 clErreur1;
  EXPECT_FALSE(m_pclJob->bImprimeImageMode(clInconnu.pcl, -1, adNaturel, &clErreur1)) << "no natural size";
  EXPECT_EQ(clErreur1.nGetNiveau(), 3u);
  // The size is needed to create the print information, so without it the manager is left with no
  // image.
  EXPECT_TRUE(m_clManager.m_tabImages.empty());

  // From here the manager supplies a print information without an image part to fill.
  m_clManager.m_bAvecImage = false;
  _CXErrorModule9 clErreur2;
  EXPECT_FALSE(m_pclJob->bImprimeImageMode(m_clLogo.pcl, -1, adNaturel, &clErreur2)) << "no image part";
  EXPECT_EQ(clErreur2.nGetNiveau(), 3u);

  _CXErrorModule9 clErreur3;
  EXPECT_FALSE(m_pclJob->bImprimeImage(1, 2, nullptr, 0, adNaturel, &clErreur3)) << "the loader has no name";
  EXPECT_EQ(clErreur3.nGetNiveau(), 3u);
  // None of the three failures left an element for the worker, whichever step it stopped at.
  EXPECT_TRUE(Elements().empty());
}

// The sources of an image, in their order of precedence; the painter's loader reads a real file.
class SourcesImageTest : public ImagesJobTest {
 protected:
  void SetUp() override {
    ImagesJobTest::SetUp();
    klvm::EnregistrePeintre(m_clPrincipal);
    m_pclAncien = g_pclVMPrincipal;
    // The loader finds the painter through this process-wide pointer, so the previous value is
    // kept for TearDown.
    g_pclVMPrincipal = &m_clPrincipal;
    // The process number in the name keeps test processes running side by side from sharing files.
    const std::string sBase = std::filesystem::temp_directory_path() / ("klprint_images_" + std::to_string(getpid()));
    m_sPng = sBase + ".png";
    m_sOctets = sBase + ".bin";
    // Unequal sides let the tests tell width from height: one reads back 7, another 5.
    cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 7, 5);
    ASSERT_EQ(cairo_surface_write_to_png(p, m_sPng.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(p);
    // Three bytes that are no picture show that a named source is taken as raw content. The
    // temporary stream closes at the end of the statement, so the file is complete for the tests.
    std::ofstream(m_sOctets, std::ios::binary) << "abc";
  }
  void TearDown() override {
    ImagesJobTest::TearDown();
    // Must happen before the fixture is destroyed, as m_clPrincipal is a member and the global
    // pointer would otherwise outlive it.
    g_pclVMPrincipal = m_pclAncien;
    std::filesystem::remove(m_sPng);
    std::filesystem::remove(m_sOctets);
  }
  // Widens byte by byte, which is right for ASCII paths; other characters would need a real
  // conversion.
  static std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

  klvm::CVMPrincipal m_clPrincipal;
  IVMPrincipal* m_pclAncien = nullptr;
  std::string m_sPng, m_sOctets;
};

TEST_F(SourcesImageTest, TheFirstSourceSetGivesTheImage) {
  CPrint::STSourceImage st;
  std::u16string sOctets;
  ASSERT_TRUE(WIN_bCheminDepuisPosix(m_sOctets, sOctets));
  const std::u16string sPng = W(m_sPng);
  // The memo and the name are both set, so the first call shows the memo winning. The later steps
  // clear one source and set the next on the same descriptor.
  st.pclMemo = m_clLogo.pcl;
  st.pszNom = sOctets.c_str();
  CKLMemoImage* pcl = m_pclJob->pChargeImageDescripteur(st);
  EXPECT_EQ(pcl, m_clLogo.pcl) << "an image value is used as it is";
  // One reference belongs to m_clLogo and one to the caller, who gives it back just below.
  EXPECT_EQ(m_clLogo.pcl->nGetCompte(), 2u) << "with a reference for the caller";
  pcl->Release();

  st.pclMemo = nullptr;
  pcl = m_pclJob->pChargeImageDescripteur(st);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(std::string(pcl->GetContenu().pGetBuffer(), pcl->GetContenu().nGetOctets()), "abc");
  pcl->Release();

  auto* pclRendue = new klvm::CImageHote;
  CDessinEssai clDessin(pclRendue);
  st.pszNom = nullptr;
  st.pclDessin = &clDessin;
  pcl = m_pclJob->pChargeImageDescripteur(st);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(pcl->pclGetImage(), pclRendue);
  // The drawing object is asked once, and these are the two values it received.
  EXPECT_EQ(clDessin.m_anDemande, (std::vector<int>{512, 32}));
  pcl->Release();
  pclRendue->vLibere();

  st.pclDessin = nullptr;
  st.nValeur1 = 5;
  st.pszFichier = sPng.c_str();
  pcl = m_pclJob->pChargeImageDescripteur(st);
  ASSERT_NE(pcl, nullptr);
  ASSERT_NE(pcl->pclGetImage(), nullptr);
  EXPECT_EQ(pcl->pclGetImage()->nGetLargeur(), 7) << "loaded by the painter";
  pcl->Release();
}

TEST_F(SourcesImageTest, ASourceThatGivesNoImageGivesNothing) {
  const std::u16string sAbsent = W(m_sPng + ".absent"), sPng = W(m_sPng);
  CDessinEssai clVide(nullptr);
  // The first entry stays as constructed, with no source at all. The others fail in turn through a
  // missing file, an empty drawing, a loader without its first word and a loader given a missing
  // file.
  CPrint::STSourceImage atab[5];
  atab[1].pszNom = sAbsent.c_str();
  atab[2].pclDessin = &clVide;
  atab[3].nValeur1 = 0;  // the painter's loader is not asked without its first word
  atab[3].pszFichier = sPng.c_str();
  atab[4].nValeur1 = 5;
  atab[4].pszFichier = sAbsent.c_str();
  for (const auto& st : atab) EXPECT_EQ(m_pclJob->pChargeImageDescripteur(st), nullptr);
}

TEST_F(SourcesImageTest, TheLoadersWordsPrintAnImage) {
  const std::u16string sPng = W(m_sPng);
  const double ad[8] = {20.0, 10.0, 60.0, 50.0, -1.0, -1.0, -1.0, -1.0};
  ASSERT_TRUE(m_pclJob->bImprimeImage(5, 6, sPng.c_str(), 0, ad, nullptr));
  CKLMemoImage* pclMemo = SeuleInfo().m_clPartie.m_pclMemo;
  ASSERT_NE(pclMemo, nullptr);
  ASSERT_NE(pclMemo->pclGetImage(), nullptr);
  // The expected 5 is the height of the 7 x 5 picture, not the first argument of the call.
  EXPECT_EQ(pclMemo->pclGetImage()->nGetHauteur(), 5);
  EXPECT_EQ(Elements().size(), 1u);
}

}  // namespace
