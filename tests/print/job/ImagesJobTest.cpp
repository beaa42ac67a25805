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
#include "print/commands/CCmd.h"
#include "print/elements/IInfoChampImpression_Image.h"
#include "print/job/CPrint.h"
#include "tests/outputs/printer/ManagerEssai.h"
#include "tests/print/job/ContexteEssai.h"
#include "tests/print/job/SortieFormes.h"
#include "tests/support/HostFixture.h"

namespace {

// An image print information with its image part, which notes what the job gives it.
class CInfoImageEssai final : public IInfoChampImpression, public IInfoChampImpressionImage {
 public:
  CInfoImageEssai(const int32_t anTaille[4], bool bAvecPartie) : m_bAvecPartie(bAvecPartie) {
    std::memcpy(m_anTaille, anTaille, sizeof(m_anTaille));
  }
  ~CInfoImageEssai() { m_clPartie.Vide(); }
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }
  int nGetVersion() override { return 21; }
  int nGetTypeChamp() override { return IMAGE; }
  BOOL bADessiner(uint32_t* pdw) override { return *pdw != 0; }
  BOOL bDessine(ISurfaceHote*, const RECT&, uint32_t) override { return 0; }
  void GetTailleContenu(int32_t an[4]) override { std::memcpy(an, m_anTaille, sizeof(m_anTaille)); }
  void SetObjetCadre(IConvertisseurPeintre*, BOOL) override {}
  void SetObjetLie(IConvertisseurCouleur*) override {}
  IInfoChampImpression_Saisie* pclGetSaisie() override { return nullptr; }
  int nGetModeCadre() override { return 2; }
  IInfoChampImpression_Image* pclGetImage() override { return m_bAvecPartie ? &m_clPartie : nullptr; }

  class CPartie final : public IInfoChampImpression_Image {
   public:
    int nGetVersion() override { return 4; }
    void SetModeAffichage(int n) override { m_nModeAffichage = n; }
    void SetParametre2(int n) override { m_nParametre2 = n; }
    void SetParametre3(int) override {}
    void SetRect(const double*) override {}
    void SetRectSource(const RECT* prc) override {
      m_bSource = true;
      m_rcSource = *prc;
    }
    void SetNomFichier(const WCHAR*) override {}
    void SetObjetImage(CKLMemoImage* pcl) override {
      if (pcl != nullptr) pcl->AddRef();
      if (m_pclMemo != nullptr) m_pclMemo->Release();
      m_pclMemo = pcl;
    }
    void SetParamDecor9Images(const STParamDecor9Images*) override {}
    void SetContexteHote(IVM* pcl) override {
      if (pcl != nullptr) pcl->nAcquiert();
      if (m_pclContexte != nullptr) m_pclContexte->nLibere();
      m_pclContexte = pcl;
    }
    int nGetModeAffichage() override { return m_nModeAffichage; }
    int nGetParametre2() override { return m_nParametre2; }
    int nGetParametre3() override { return 1; }
    STParamDecor9Images* pGetParamDecor9Images() override { return nullptr; }
    void GetNomFichier(CTString& cl) override { cl.Vide(); }
    CKLMemoImage* pclGetObjetImage() override { return m_pclMemo; }
    void Vide() {
      SetObjetImage(nullptr);
      SetContexteHote(nullptr);
    }

    int m_nModeAffichage = -1;
    int m_nParametre2 = -1;
    bool m_bSource = false;
    RECT m_rcSource{};
    CKLMemoImage* m_pclMemo = nullptr;
    IVM* m_pclContexte = nullptr;
  };

  bool m_bAvecPartie;
  int32_t m_anTaille[4];
  CPartie m_clPartie;
  std::atomic<uint32_t> m_nCompte{1};
};

// Keeps a reference on each image information it makes, for the test to read.
class CManagerImages final : public kltest::CManagerEssai {
 public:
  ~CManagerImages() override {
    for (auto* p : m_tabImages) p->Release();
  }
  IInfoChampImpression* pclCreeInfoImage(const int32_t anTaille[4]) override {
    auto* pcl = new CInfoImageEssai(anTaille, m_bAvecPartie);
    pcl->AddRef();
    m_tabImages.push_back(pcl);
    return pcl;
  }
  std::vector<CInfoImageEssai*> m_tabImages;
  bool m_bAvecPartie = true;
};

// 10 device units per mm along x, 20 along y; "logo.png" measures 40 x 30 units. Page commands
// are noted with their element.
class CSortieImages final : public CSortieFormes {
 public:
  explicit CSortieImages(CPrint* pclJob) : CSortieFormes(pclJob) {}
  double dUniteVersMm(int n, int nAxe) override { return n / (nAxe == 1 ? 10.0 : 20.0); }
  int nMmVersUnite(int nAxe, double d) override { return int(d * (nAxe == 1 ? 10 : 20)); }
  BOOL bGetTailleImage(const WCHAR* psz, int* an) override {
    if (psz == nullptr || std::u16string(psz) != u"logo.png") return 0;
    an[0] = 40;
    an[1] = 30;
    return 1;
  }
  void vTraiteCommandePage(CCmd* pclCmd, DWORD*) override {
    std::lock_guard<std::mutex> verrou(m_cs);
    IPrnElement* pclElement = pclCmd->pclGetElement(0);
    CRectBloc rc{};
    if (pclElement != nullptr) pclElement->GetRect(&rc);
    m_tabPages.push_back({pclCmd->nGetType(), pclElement != nullptr ? pclElement->nGetType() : uint16_t(0),
                          pclElement != nullptr ? pclElement->pGetInfoChampImpression() : nullptr, rc});
  }
  struct STPage {
    uint32_t nTypeCmd;
    uint16_t nTypeElement;
    IInfoChampImpression* pclInfo;
    CRectBloc rc;
  };
  std::vector<STPage> Pages() {
    std::lock_guard<std::mutex> verrou(m_cs);
    return m_tabPages;
  }

 private:
  std::mutex m_cs;
  std::vector<STPage> m_tabPages;
};

// A drawing object that renders a given host image and notes what it was asked.
class CDessinEssai final : public IObjetImage {
 public:
  explicit CDessinEssai(IImageHote* pcl) : m_pclImage(pcl) {}
  int nGetEtendue1() const override { return 0; }
  int nGetEtendue2() const override { return 0; }
  IImageHote* pclGetImageHote(int a, int b, COLORREF) override {
    m_anDemande = {a, b};
    if (m_pclImage != nullptr) m_pclImage->AddRef();
    return m_pclImage;
  }
  IImageHote* m_pclImage;
  std::vector<int> m_anDemande;
};

struct CMemo {
  CMemo() : pcl(new CKLMemoImage) { pcl->AddRef(); }
  ~CMemo() { pcl->Release(); }
  CKLMemoImage* pcl;
};

class ImagesJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kltest::InstalleServicesHote();
    m_pclJob = new CPrint(7, nullptr);
    m_pclSortie = new CSortieImages(m_pclJob);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
    m_pclJob->SetCallContext(1, &m_clContexte, FALSE);
    m_clLogo.pcl->SetNomFichier(u"logo.png");
  }
  void TearDown() override {
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
  }
  CInfoImageEssai& SeuleInfo() {
    EXPECT_EQ(m_clManager.m_tabImages.size(), 1u);
    return *m_clManager.m_tabImages.back();
  }
  std::vector<CSortieImages::STPage> Pages() {
    m_pclJob->WaitWorkerIdle(0);
    return m_pclSortie->Pages();
  }

  // the context outlives the informations that hold it
  CContexteEssai m_clContexte;
  CManagerImages m_clManager;
  CMemo m_clLogo;
  CPrint* m_pclJob = nullptr;
  CSortieImages* m_pclSortie = nullptr;
};

TEST_F(ImagesJobTest, TheDisplayValueGivesTheDrawingModeAndScalesTheNaturalSize) {
  struct STCas {
    int nAffichage;
    double dX2, dY2;  // -1.0: natural size
    int nModeAttendu;
    int32_t nLargeur, nHauteur;  // thousandths of a mm
  };
  const STCas atab[] = {
      {500, -1.0, -1.0, 3, 20000, 7500},  // 40 x 30 units at 500 percent
      {-5, -1.0, -1.0, 1, 4000, 1500},    // below -1 counts as -1
      {1, -1.0, -1.0, 4, 4000, 1500},
      {500, 50.0, 60.0, 3, 40000, 40000},  // an explicit target is not scaled
      {-5, 50.0, 60.0, 3, 40000, 40000},
  };
  for (const STCas& c : atab) {
    SCOPED_TRACE(c.nAffichage);
    const size_t nAvant = m_clManager.m_tabImages.size();
    const double ad[8] = {20.0, 10.0, c.dY2, c.dX2, -1.0, -1.0, -1.0, -1.0};
    ASSERT_TRUE(m_pclJob->bImprimeImageMode(m_clLogo.pcl, c.nAffichage, ad, nullptr));
    ASSERT_EQ(m_clManager.m_tabImages.size(), nAvant + 1);
    CInfoImageEssai& clInfo = *m_clManager.m_tabImages.back();
    EXPECT_EQ(std::vector<int32_t>(clInfo.m_anTaille, clInfo.m_anTaille + 4),
              (std::vector<int32_t>{0, 0, c.nLargeur, c.nHauteur}));
    EXPECT_EQ(clInfo.m_clPartie.m_nModeAffichage, c.nModeAttendu);
    EXPECT_EQ(clInfo.m_clPartie.m_pclMemo, m_clLogo.pcl);
    EXPECT_EQ(clInfo.m_clPartie.m_pclContexte, &m_clContexte);
    auto tab = Pages();
    ASSERT_EQ(tab.size(), nAvant + 1);
    const CSortieImages::STPage& p = tab.back();
    EXPECT_EQ(p.nTypeCmd, 33u);
    EXPECT_EQ(p.nTypeElement, 18);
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
  EXPECT_EQ(clPartie.m_rcSource.left, 10);
  EXPECT_EQ(clPartie.m_rcSource.top, 40);
  EXPECT_EQ(clPartie.m_rcSource.right, 30);
  EXPECT_EQ(clPartie.m_rcSource.bottom, 80);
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
  EXPECT_TRUE(m_clManager.m_tabImages.empty());

  m_clManager.m_bAvecPartie = false;
  _CXErrorModule9 clErreur2;
  EXPECT_FALSE(m_pclJob->bImprimeImageMode(m_clLogo.pcl, -1, adNaturel, &clErreur2)) << "no image part";
  EXPECT_EQ(clErreur2.nGetNiveau(), 3u);

  _CXErrorModule9 clErreur3;
  EXPECT_FALSE(m_pclJob->bImprimeImage(1, 2, nullptr, 0, adNaturel, &clErreur3)) << "the loader has no name";
  EXPECT_EQ(clErreur3.nGetNiveau(), 3u);
  EXPECT_TRUE(Pages().empty());
}

// The sources of an image, in their order of precedence; the painter's loader reads a real file.
class SourcesImageTest : public ImagesJobTest {
 protected:
  void SetUp() override {
    ImagesJobTest::SetUp();
    klvm::EnregistrePeintre(m_clPrincipal);
    m_pclAncien = g_pclVMPrincipal;
    g_pclVMPrincipal = &m_clPrincipal;
    const std::string sBase = std::filesystem::temp_directory_path() / ("klprint_images_" + std::to_string(getpid()));
    m_sPng = sBase + ".png";
    m_sOctets = sBase + ".bin";
    cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 7, 5);
    ASSERT_EQ(cairo_surface_write_to_png(p, m_sPng.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(p);
    std::ofstream(m_sOctets, std::ios::binary) << "abc";
  }
  void TearDown() override {
    ImagesJobTest::TearDown();
    g_pclVMPrincipal = m_pclAncien;
    std::filesystem::remove(m_sPng);
    std::filesystem::remove(m_sOctets);
  }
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
  st.pclMemo = m_clLogo.pcl;
  st.pszNom = sOctets.c_str();
  CKLMemoImage* pcl = m_pclJob->pChargeImageDescripteur(st);
  EXPECT_EQ(pcl, m_clLogo.pcl) << "an image value is used as it is";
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
  EXPECT_EQ(pclMemo->pclGetImage()->nGetHauteur(), 5);
  EXPECT_EQ(Pages().size(), 1u);
}

}  // namespace
