// Making an image drawable for the surface it is drawn on: a vector picture the surface does not
// take is rendered into a bitmap of the painter, halving its size while the painter gives no
// bitmap or the picture does not render; and what draws it: the surface, or its drawer's painter.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/host/HostServices.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/IPeintreHote.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "tests/support/CSurfaceHoteVide.h"
#include "tests/support/PeintreDix.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "outputs/styles/CDecor9Images.h"
#include "report/printing/informations/STInfoImage.h"

namespace {

using Taille = std::pair<int, int>;

// A picture of a given format and size; a vector one renders, up to a largest width, into a
// raster picture of the size asked.
class CImageEssai final : public IImageHote {
 public:
  // With the default of 0 no width is small enough, so the picture never renders.
  CImageEssai(const char16_t* pszFormat, int nLargeur, int nHauteur, int nRenduMax = 0)
      : m_pszFormat(pszFormat), m_nLargeur(nLargeur), m_nHauteur(nHauteur), m_nRenduMax(nRenduMax) {}
  uint32_t AddRef() override { return uint32_t(++nRefs); }
  uint32_t vLibere() override { return uint32_t(--nRefs); }
  BOOL bCharge(uintptr_t, const WCHAR*, int, CXError*) override { return 0; }
  BOOL bChargeDescripteur(uintptr_t, const STDescripteurImage*, CXError*) override { return 0; }
  BOOL bChargeFichier(uintptr_t, uintptr_t, const WCHAR*, CXError*) override { return 0; }
  BOOL bChargeMemoire(const void*, uint32_t, CXError*) override { return 0; }
  int nGetLargeur() const override { return m_nLargeur; }
  int nGetHauteur() const override { return m_nHauteur; }
  const WCHAR* pszGetFormat() const override { return m_pszFormat; }
  IBitmapHote* pGetBitmap(BOOL, int) override { return nullptr; }
  BOOL bTest() const override { return 1; }
  BOOL bSetValeur(uintptr_t) override { return 0; }
  IRedimensionneurHote* pGetRedimensionneur(CXError*) override { return nullptr; }
  // Notes the size before deciding, so that refused attempts appear in the list too. The width
  // alone decides: with a limit of 100, 400 and 200 are refused and 100 succeeds.
  IImageHote* pclRendDans(ISurfaceHote* pclBitmap, const int32_t anTaille[2]) override {
    tabRendus.emplace_back(anTaille[0], anTaille[1]);
    if (pclBitmap == nullptr || anTaille[0] > m_nRenduMax) return nullptr;
    // Starts with a count of 1 that belongs to the caller. Releasing it does not delete it, so the
    // test can check for a count of 0 and then delete it.
    pclRendu = new CImageEssai(u"PNG", anTaille[0], anTaille[1]);
    return pclRendu;
  }
  BOOL bATransparence() const override { return 0; }
  BOOL bACouleurTransparente() const override { return 0; }
  int nGetBitsParPixel() const override { return 24; }
  BOOL bChargeMemo(IChargeurImage*, CKLMemoImage*) override { return 0; }
  int nGetFormatEncodage(int, int) override { return 0; }
  BOOL bEncode(int, IRecepteurOctets&) override { return 0; }

  int nRefs = 1;
  std::vector<Taille> tabRendus;
  CImageEssai* pclRendu = nullptr;  // the last rendering, kept by the test to look at

 private:
  const char16_t* m_pszFormat;
  int m_nLargeur, m_nHauteur, m_nRenduMax;
};

class CDessineurEssai final : public IDessineurImageHote {
 public:
  uint32_t AddRef() override { return uint32_t(++nRefs); }
  uint32_t vLibere() override { return uint32_t(--nRefs); }
  // No reference is added: the painter is lent, and the borrower hands it back through
  // vSetPeintre, which merely records it here.
  IPeintreHote* pclGetPeintre() override { return pclPeintre; }
  void vSetPeintre(IPeintreHote* pcl) override { tabRendus.push_back(pcl); }
  // Refuses a format by its first letter, so "SVG" is turned away unless vectors are accepted,
  // while "PNG" passes.
  BOOL bAccepte(IImageHote* pclImage) override { return bAccepteVecteurs || pclImage->pszGetFormat()[0] != u'S'; }

  int nRefs = 1;
  bool bAccepteVecteurs = false;
  IPeintreHote* pclPeintre = nullptr;
  std::vector<IPeintreHote*> tabRendus;  // the painter values given back
};

// Records the image parts drawn on it; it may have an image drawer.
class CSurfaceEssai final : public CSurfaceHoteVide {
 public:
  struct Partie {
    IImageHote* pclImage;
    RECT rcSource, rc;
  };
  void vDessinePartieImage(IImageHote* pclImage, const RECT& rcSource, const RECT& rc) override {
    tab.push_back({pclImage, rcSource, rc});
  }
  // Adds a reference for the caller, who must give it back; the tests expect the drawer's count to
  // be 1 again afterwards.
  IDessineurImageHote* pclGetDessineurImage() override {
    if (pclDessineur != nullptr) pclDessineur->AddRef();
    return pclDessineur;
  }

  CDessineurEssai* pclDessineur = nullptr;
  std::vector<Partie> tab;
};

class CPeintreEssai final : public IPeintreHote {
 public:
  uint32_t AddRef() override { return uint32_t(++nRefs); }
  uint32_t Release() override { return uint32_t(--nRefs); }
  IDessinHote* pclGetDessin() override { return nullptr; }
  // The surface comes with a reference of its own, so it can be kept after the painter is handed
  // back. Null stands for a painter that draws on nothing.
  ISurfaceHote* pclGetSurface() override {
    if (pclSurface != nullptr) pclSurface->AddRef();
    return pclSurface;
  }
  int nRefs = 1;
  ISurfaceHote* pclSurface = nullptr;
};

// The host painter: gives bitmaps up to a largest width and records what it was asked.
class CMainPntEssai final : public IMainPnt {
 public:
  // A constant answer, as the fixture owns this object and its lifetime does not depend on
  // counting.
  uint32_t AddRef() override { return 1; }
  uint32_t vLibere() override { return 1; }
  IImageHote* pCreeImage(int, int, int) override { return nullptr; }
  // Records the request before applying the limit, so refusals are listed too. A surface given out
  // carries one reference for the caller and is also kept in tabBitmaps, where TearDown checks and
  // deletes it.
  ISurfaceHote* hCreeSurface(const int32_t anTaille[2], int nGenre) override {
    tabDemandes.push_back({nGenre, {anTaille[0], anTaille[1]}});
    if (anTaille[0] > nBitmapMax) return nullptr;
    auto* pcl = new CSurfaceEssai;
    tabBitmaps.push_back(pcl);
    return pcl;
  }
  IImageHote* pCreeImageDepuisSource(IBitmapHote*) override { return nullptr; }

  int nBitmapMax = 0;
  std::vector<std::pair<int, Taille>> tabDemandes;  // kind, size
  std::vector<CSurfaceEssai*> tabBitmaps;
};

class ImageTracee : public ::testing::Test {
 protected:
  void SetUp() override {
    // The code under test obtains its painter through the global principal by class and module.
    // The cast to IMainPnt comes before the pointer turns into void*, so that the receiver gets
    // the address of that interface.
    m_clPrincipal.EnregistreClasse(IMainPnt::CLASSE, IMainPnt::MODULE,
                                   [this](int, CXError*) -> void* { return static_cast<IMainPnt*>(&m_clMainPnt); });
    m_pclAncien = g_pclVMPrincipal;
    g_pclVMPrincipal = &m_clPrincipal;
  }
  void TearDown() override {
    // Put back first, so that the global no longer points to a member of a fixture about to be
    // destroyed.
    g_pclVMPrincipal = m_pclAncien;
    for (CSurfaceEssai* pcl : m_clMainPnt.tabBitmaps) {
      // vLibere counts without deleting, which keeps the surface readable here: 0 means that the
      // reference given at creation was returned, even when no rendering succeeded.
      EXPECT_EQ(pcl->nRefs, 0) << "every bitmap is given back";
      delete pcl;
    }
  }
  // Stretched over the destination, the whole picture, its state already known.
  static void Record(STInfoImage& st, bool bTransparent) {
    st.nModeAffichage = 3;
    // With the present bit set the state counts as known, and the transparent bit alone decides
    // which kind of bitmap is asked for.
    st.nEtat = STInfoImage::ETAT_PRESENT | (bTransparent ? STInfoImage::ETAT_TRANSPARENT : 0);
  }

  klvm::CVMPrincipal m_clPrincipal;
  IVMPrincipal* m_pclAncien = nullptr;
  CMainPntEssai m_clMainPnt;
  kltest::CPeintreDix m_clConvertisseur;
};

TEST_F(ImageTracee, AVectorPictureIsRenderedAtHalfItsSizeUntilTheBitmapAndTheRenderingSucceed) {
  struct Cas {
    const char* pszNom;
    int nBitmapMax, nRenduMax;
    bool bTransparent;
    std::vector<Taille> tabDemandes, tabRendus;
    int nLargeurDessinee;  // 0: nothing drawn
  };
  // Sizes halve by integer division: 25 gives 12, and 3 by 1 would give 1 by 0, so 3 by 1 is the
  // last attempt. The bitmap is settled first and rendering starts at its size; when only the
  // rendering fails, smaller sizes go into the same bitmap with no new request.
  const Cas tab[] = {
      {"at its own size", 400, 400, false, {{400, 200}}, {{400, 200}}, 400},
      {"the painter gives a bitmap at half", 200, 400, false, {{400, 200}, {200, 100}}, {{200, 100}}, 200},
      {"the rendering succeeds at a quarter", 400, 100, true, {{400, 200}}, {{400, 200}, {200, 100}, {100, 50}}, 100},
      {"no bitmap down to nothing", 0, 400, false, {{400, 200}, {200, 100}, {100, 50}, {50, 25}, {25, 12}, {12, 6}, {6, 3}, {3, 1}}, {}, 0},
      {"never renders", 400, 0, false, {{400, 200}}, {{400, 200}, {200, 100}, {100, 50}, {50, 25}, {25, 12}, {12, 6}, {6, 3}, {3, 1}}, 0},
  };
  for (const Cas& k : tab) {
    SCOPED_TRACE(k.pszNom);
    m_clMainPnt.nBitmapMax = k.nBitmapMax;
    // The requests are emptied for each case, but the bitmaps stay listed because TearDown has to
    // check and delete them all.
    m_clMainPnt.tabDemandes.clear();
    CImageEssai clImage(u"SVG", 400, 200, k.nRenduMax);
    CDessineurEssai clDessineur;
    CSurfaceEssai clSurface;
    clSurface.pclDessineur = &clDessineur;
    STInfoImage st;
    Record(st, k.bTransparent);
    st.Dessine(&clSurface, &clImage, &m_clConvertisseur, RECT{0, 0, 100, 50});
    std::vector<Taille> tabDemandes;
    for (const auto& d : m_clMainPnt.tabDemandes) {
      // Kind 4 is asked for when the state says transparent and kind 5 otherwise, at each size
      // tried.
      EXPECT_EQ(d.first, k.bTransparent ? 4 : 5) << "a see-through bitmap only where the background shows";
      tabDemandes.push_back(d.second);
    }
    EXPECT_EQ(tabDemandes, k.tabDemandes);
    EXPECT_EQ(clImage.tabRendus, k.tabRendus);
    if (k.nLargeurDessinee == 0) {
      EXPECT_TRUE(clSurface.tab.empty());
    } else {
      ASSERT_EQ(clSurface.tab.size(), 1u);
      ASSERT_NE(clImage.pclRendu, nullptr);
      EXPECT_EQ(clSurface.tab[0].pclImage, clImage.pclRendu) << "the rendering is drawn";
      // the whole rendering, whatever its size
      EXPECT_EQ(clSurface.tab[0].rcSource.right, k.nLargeurDessinee);
      // The picture is twice as wide as high and halving keeps that for the sizes drawn here: 400
      // by 200, 200 by 100, 100 by 50.
      EXPECT_EQ(clSurface.tab[0].rcSource.bottom, k.nLargeurDessinee / 2);
      EXPECT_EQ(clSurface.tab[0].rc.right, 100);
      EXPECT_EQ(clImage.pclRendu->nRefs, 0) << "the rendering is given back";
      delete clImage.pclRendu;
    }
    // The source picture and the drawer are back to the test's own reference, whether the
    // rendering succeeded or not.
    EXPECT_EQ(clImage.nRefs, 1);
    EXPECT_EQ(clDessineur.nRefs, 1);
  }
}

TEST_F(ImageTracee, OnlyAVectorPictureTheSurfaceDoesNotTakeIsRendered) {
  m_clMainPnt.nBitmapMax = 1000;
  struct Cas {
    const char* pszNom;
    const char16_t* pszFormat;
    bool bDessineur, bAccepteVecteurs;
    // With 0 the converter takes whole images itself, so a vector picture is left as it is; with 1
    // the surface and its drawer decide.
    BOOL bOperation10;
    bool bPartiePixels, bRendue;
  };
  // Rendering needs a vector format, SVG or PDF here, that the surface does not take. A drawer
  // that accepts it or a converter taking whole images avoids it, but a part given in pixels
  // brings it back, even with that converter.
  const Cas tab[] = {
      {"svg refused by the drawer", u"SVG", true, false, 1, false, true},
      {"pdf without a drawer", u"PDF", false, false, 1, false, true},
      {"svg the drawer takes", u"SVG", true, true, 1, false, false},
      {"a raster picture", u"PNG", true, false, 1, false, false},
      {"emf", u"EMF", false, false, 1, false, false},
      {"a converter that takes every whole image", u"SVG", true, false, 0, false, false},
      {"the same converter with a part in pixels", u"SVG", true, false, 0, true, true},
  };
  for (const Cas& k : tab) {
    SCOPED_TRACE(k.pszNom);
    CImageEssai clImage(k.pszFormat, 40, 20, 1000);
    CDessineurEssai clDessineur;
    clDessineur.bAccepteVecteurs = k.bAccepteVecteurs;
    CSurfaceEssai clSurface;
    if (k.bDessineur) clSurface.pclDessineur = &clDessineur;
    m_clConvertisseur.bOperation10 = k.bOperation10;
    STInfoImage st;
    Record(st, false);
    if (k.bPartiePixels) st.rcSourcePixels = RECT{0, 0, 20, 20};
    st.Dessine(&clSurface, &clImage, &m_clConvertisseur, RECT{0, 0, 100, 50});
    ASSERT_EQ(clSurface.tab.size(), 1u);
    EXPECT_EQ(clImage.tabRendus.empty(), !k.bRendue);
    // When nothing is rendered the picture itself must reach the surface, so both outcomes are
    // compared by address.
    EXPECT_EQ(clSurface.tab[0].pclImage, k.bRendue ? static_cast<IImageHote*>(clImage.pclRendu) : &clImage);
    // Null when the picture was drawn directly, and deleting null does nothing.
    delete clImage.pclRendu;
    EXPECT_EQ(clImage.nRefs, 1);
  }
}

TEST_F(ImageTracee, ADrawerThatDrawsThroughItsPainterHasItDrawOnItsSurface) {
  CSurfaceEssai clSurface, clSurfacePeintre;
  CPeintreEssai clPeintre;
  clPeintre.pclSurface = &clSurfacePeintre;
  CDessineurEssai clDessineur;
  clDessineur.pclPeintre = &clPeintre;
  clSurface.pclDessineur = &clDessineur;
  CImageEssai clVecteur(u"SVG", 40, 20), clPng(u"PNG", 40, 20);

  ISurfaceHote* pclTraceur = IMG_pclChoisitTraceur(&clSurface, &clVecteur);
  EXPECT_EQ(pclTraceur, &clSurfacePeintre);
  EXPECT_EQ(clDessineur.tabRendus, std::vector<IPeintreHote*>{&clPeintre}) << "the painter value goes back";
  EXPECT_EQ(clPeintre.nRefs, 1);
  // One reference for the test and one that came with the answer, which the caller gives back
  // below.
  EXPECT_EQ(clSurfacePeintre.nRefs, 2);
  pclTraceur->vLibere();

  // an image the drawer takes is drawn by the surface itself
  pclTraceur = IMG_pclChoisitTraceur(&clSurface, &clPng);
  EXPECT_EQ(pclTraceur, &clSurface);
  pclTraceur->vLibere();
  // a painter that draws on no surface draws nothing
  clPeintre.pclSurface = nullptr;
  // The answer is null and not the first surface: a drawer that refused the picture is not
  // bypassed. The counts that follow show that nothing stays held on this path either.
  EXPECT_EQ(IMG_pclChoisitTraceur(&clSurface, &clVecteur), nullptr);
  EXPECT_EQ(clSurface.nRefs, 1);
  EXPECT_EQ(clDessineur.nRefs, 1);
  EXPECT_EQ(clPeintre.nRefs, 1);
}

TEST_F(ImageTracee, ANinePartDecorationOfAVectorPictureIsCutFromItsRendering) {
  m_clMainPnt.nBitmapMax = 1000;
  CImageEssai clImage(u"SVG", 60, 40, 1000);
  CSurfaceEssai clSurface;
  STParamDecor9Images stParam;
  stParam.Init();
  STInfoImage st;
  Record(st, false);
  st.SetDecor9(&stParam);
  st.Dessine(&clSurface, &clImage, &m_clConvertisseur, RECT{0, 0, 200, 100});
  // Rendered once at its own size, although the decoration draws several parts; each part is then
  // cut from that same rendering.
  EXPECT_EQ(clImage.tabRendus, (std::vector<Taille>{{60, 40}}));
  ASSERT_FALSE(clSurface.tab.empty());
  for (const auto& p : clSurface.tab) EXPECT_EQ(p.pclImage, clImage.pclRendu);
  delete clImage.pclRendu;
}

}  // namespace
