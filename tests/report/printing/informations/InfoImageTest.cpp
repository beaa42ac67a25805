// The image a print information carries: vector extensions, what loads and whether it shows,
// where each display kind puts the picture on a recording surface, the pixels a real surface
// gets, and the image and frame informations printed from program code.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/host/HostServices.h"
#include "outputs/base/PeintreHote.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "tests/support/CSurfaceHoteVide.h"
#include "tests/support/PeintreDix.h"
#include "platform/vm/api/STParamMesure.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CImageHote.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "foundation/images/CKLMemoImage.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/report/CEtatExe.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/CImpressionEtatNeutre.h"
#include "report/printing/host/CManagerEtatExe.h"
#include "report/printing/informations/CIInfoChampImpression_iImprimeImage.h"
#include "report/printing/informations/CInfoChampImpression_Bloc.h"
#include "report/printing/informations/CInfoChampImpression_CadrePrnElement.h"
#include "report/printing/informations/CInfoChampImpression_iCadre.h"
#include "outputs/styles/CDecor9Images.h"
#include "report/printing/informations/STInfoImage.h"

namespace {

// The checks compare rectangles inside EXPECT_TRUE, which on failure can only report false, so
// they stream Texte of the actual rectangle beside it.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Gives left, top, right, bottom, the same order as the RECT initialisers in the tables, so a
// failure message can be set directly against the expected row.
std::string Texte(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Records the image parts drawn and the rectangles filled.
class CSurfaceImages final : public CSurfaceHoteVide {
 public:
  struct Partie {
    RECT rcSource, rc;
  };
  // Keeps only the colour of the brush, copied at the time of the call, so an entry stays valid
  // whatever becomes of the brush afterwards.
  void vRemplitRectangle(const RECT& rc, const CBrosse& clBrosse) override { tabFonds.push_back({rc, clBrosse.m_nCouleur}); }
  // A rectangle with a brush counts as a fill and lands in the same list; one without a brush
  // leaves no trace, and the pen measures are ignored.
  void vDessineRectangle(const RECT& rc, const CBrosse* pclBrosse, const STParamMesure*) override {
    if (pclBrosse != nullptr) vRemplitRectangle(rc, *pclBrosse);
  }
  // A draw without a source part is noted with a source of -1 on every side. No test expects that
  // value, so a picture drawn whole by this call fails the checks on rcSource instead of passing
  // for a part covering the whole image.
  void vDessineImageDans(IImageHote*, const RECT& rc) override { tab.push_back({RECT{-1, -1, -1, -1}, rc}); }
  void vDessinePartieImage(IImageHote*, const RECT& rcSource, const RECT& rc) override { tab.push_back({rcSource, rc}); }
  struct Fond {
    RECT rc;
    COLORREF nCouleur;
  };
  // Entries follow the order of the calls. The tile test relies on it to find the last tile with
  // back(), and the nine-part test to find opposite corners at 0 and 8.
  std::vector<Partie> tab;
  std::vector<Fond> tabFonds;
};

// Each text is given to both functions. As an extension it may carry a single leading dot, so
// "..pdf" is refused; as a file name only what follows the last dot counts, so "..pdf" is accepted
// while "plan.svg.png" is not. A bare "pdf" has no dot and is no vector file, and in "/a.pdf/plan"
// the dot belongs to a folder.
TEST(ImageVectorielle, ExtensionsAreComparedWholeWithoutCaseAfterOneDot) {
  struct Cas {
    const char16_t* psz;
    BOOL bExtension, bFichier;
  };
  const Cas tab[] = {{u"pdf", 1, 0},         {u".SVG", 1, 1},       {u"Emf", 1, 0},          {u"pdf1", 0, 0},
                     {u"", 0, 0},            {u"png", 0, 0},        {u"..pdf", 0, 1},        {u"/doc/plan.PDF", 0, 1},
                     {u"c:\\a\\b.svg", 0, 1}, {u"/a.pdf/plan", 0, 0}, {u"plan.svg.png", 0, 0}, {u"plan", 0, 0}};
  for (size_t i = 0; i < std::size(tab); ++i) {
    EXPECT_EQ(IMG_bEstExtensionVectorielle(tab[i].psz), tab[i].bExtension) << "case " << i;
    EXPECT_EQ(IMG_bEstFichierVectoriel(tab[i].psz), tab[i].bFichier) << "case " << i;
  }
  EXPECT_EQ(IMG_bEstExtensionVectorielle(nullptr), 0);
  EXPECT_EQ(IMG_bEstFichierVectoriel(nullptr), 0);
}

// The host's painter for the suite, with a 60 x 40 picture whose left half is red and right half
// blue in a file of its own.
class InfoImage : public ::testing::Test {
 protected:
  // Loading and drawing go through the process-wide g_pclVMPrincipal, so the suite puts its own in
  // place, with a painter registered, and keeps the former one for TearDownTestSuite. Tests of
  // other suites in the same program would otherwise run with this one.
  static void SetUpTestSuite() {
    klvm::EnregistrePeintre(s_clPrincipal);
    s_pclAncien = g_pclVMPrincipal;
    g_pclVMPrincipal = &s_clPrincipal;
    // mkdtemp writes the final name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char szModele[] = "/tmp/infoimageXXXXXX";
    ASSERT_NE(mkdtemp(szModele), nullptr);
    s_sDossier = szModele;
    s_sPng = s_sDossier + "/deux.png";
    // RGB24 has no alpha channel, so this picture is opaque throughout. The tests on the
    // background showing through depend on that and make a separate ARGB32 file for the other
    // case.
    cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 60, 40);
    cairo_t* c = cairo_create(p);
    cairo_set_source_rgb(c, 1, 0, 0);
    cairo_rectangle(c, 0, 0, 30, 40);
    cairo_fill(c);
    cairo_set_source_rgb(c, 0, 0, 1);
    cairo_rectangle(c, 30, 0, 30, 40);
    cairo_fill(c);
    cairo_destroy(c);
    ASSERT_EQ(cairo_surface_write_to_png(p, s_sPng.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(p);
  }
  static void TearDownTestSuite() {
    g_pclVMPrincipal = s_pclAncien;
    // The file goes first because rmdir removes only an empty folder; a test that adds a file to
    // s_sDossier has to remove it itself.
    std::remove(s_sPng.c_str());
    rmdir(s_sDossier.c_str());
  }
  // Widens byte by byte, which is right only because the path is plain ASCII.
  static std::u16string Nom() { return std::u16string(s_sPng.begin(), s_sPng.end()); }
  // A record of the picture lying on 3 x 2 mm (30 x 20 units).
  static void Record(STInfoImage& st, int nGenre) {
    st.sNomFichier.Set(Nom().c_str());
    st.nModeAffichage = nGenre;
    // The order is top, bottom, left, right, not that of RECT: 0 to 2 is the height and 0 to 3 the
    // width. With ten units a millimetre the 60 x 40 pixels lie on 30 x 20 units, hence two pixels
    // a unit in the tests that follow.
    const double ad[4] = {0.0, 2.0, 0.0, 3.0};
    std::copy(ad, ad + 4, st.adRectImage);
  }
  // Loads the picture of the record, draws it on a recording surface and returns the parts in
  // drawing order. A picture that fails to load is reported here and gives an empty list, so the
  // size check in the caller stops the test before it indexes anything. EXPECT is used since the
  // ASSERT macros cannot leave a function that returns a value.
  std::vector<CSurfaceImages::Partie> Dessine(STInfoImage& st, const RECT& rc) {
    IImageHote* pclImage = st.pclChargeImage();
    EXPECT_NE(pclImage, nullptr);
    CSurfaceImages surface;
    if (pclImage == nullptr) return {};
    st.Dessine(&surface, pclImage, &m_clPeintre, rc);
    // The image came from pclChargeImage with a reference for the caller, given back once drawn;
    // the recorded parts hold rectangles only and do not need it.
    pclImage->vLibere();
    return surface.tab;
  }
  kltest::CPeintreDix m_clPeintre;
  static klvm::CVMPrincipal s_clPrincipal;
  static IVMPrincipal* s_pclAncien;
  static std::string s_sDossier, s_sPng;
};
klvm::CVMPrincipal InfoImage::s_clPrincipal;
IVMPrincipal* InfoImage::s_pclAncien = nullptr;
std::string InfoImage::s_sDossier, InfoImage::s_sPng;

TEST_F(InfoImage, EachDisplayKindPlacesThePictureInTheDestination) {
  const RECT rcPlein{0, 0, 60, 40};
  struct Cas {
    int nGenre;
    RECT rc;
    RECT rcSource, rcAttendu;
  };
  // The natural size is 30 x 20. Kind 2 leaves (100 - 30) / 2 = 35 and (50 - 20) / 2 = 15 around
  // it. Kind 5 takes the smaller of 100 / 30 and 50 / 20, so 2.5, giving 75 x 50; kind 6 centres
  // that, 12.5 becoming 12. In a width of 20 the factor 20 / 30 gives a height of 13. In a height
  // of 15 the factor 0.75 gives about 22 wide, from 39 to 61. Kind 7 shows 20 x 10 units, which is
  // 40 x 20 pixels.
  const Cas tab[] = {
      {3, {0, 0, 100, 50}, rcPlein, {0, 0, 100, 50}},      // stretched
      {0x200003, {0, 0, 100, 50}, rcPlein, {0, 0, 100, 50}},  // high bits do not change the kind
      {1, {0, 0, 100, 50}, rcPlein, {0, 0, 30, 20}},       // natural size from the corner
      {2, {0, 0, 100, 50}, rcPlein, {35, 15, 65, 35}},     // natural size centred
      {5, {0, 0, 100, 50}, rcPlein, {0, 0, 75, 50}},       // proportions kept
      {6, {0, 0, 100, 50}, rcPlein, {12, 0, 87, 50}},      // proportions kept, centred
      {9, {0, 0, 100, 50}, rcPlein, {0, 0, 30, 20}},       // smaller: as kind 1
      {9, {0, 0, 20, 50}, rcPlein, {0, 0, 20, 13}},        // wider: as kind 5
      {10, {0, 0, 100, 15}, rcPlein, {39, 0, 61, 15}},     // taller: as kind 6
      {7, {0, 0, 20, 10}, {0, 0, 40, 20}, {0, 0, 20, 10}},  // natural size, cut by the destination
  };
  for (const Cas& k : tab) {
    STInfoImage st;
    Record(st, k.nGenre);
    const auto tabParties = Dessine(st, k.rc);
    ASSERT_EQ(tabParties.size(), 1u) << k.nGenre;
    EXPECT_TRUE(tabParties[0].rcSource == k.rcSource) << k.nGenre << ": " << Texte(tabParties[0].rcSource);
    EXPECT_TRUE(tabParties[0].rc == k.rcAttendu) << k.nGenre << ": " << Texte(tabParties[0].rc);
  }
}

TEST_F(InfoImage, TilesFillTheDestinationAndTheLastColumnAndRowAreCut) {
  STInfoImage st;
  Record(st, 4);
  const auto tab = Dessine(st, RECT{0, 0, 100, 50});
  // 100 / 30 needs a fourth column and 50 / 20 a third row, both incomplete, so the count proves
  // that partial tiles are drawn too.
  ASSERT_EQ(tab.size(), 12u);  // 4 columns of 30 and 3 rows of 20
  for (const auto& p : tab) {
    EXPECT_LE(p.rc.right, 100);
    EXPECT_LE(p.rc.bottom, 50);
  }
  // the corner of the last column and row: 10 x 10 units of a 30 x 20 tile
  const auto& dernier = tab.back();
  EXPECT_TRUE(dernier.rc == (RECT{90, 40, 100, 50})) << Texte(dernier.rc);
  // The tile is cut, not squeezed: 10 x 10 units at two pixels a unit take 20 x 20 pixels from the
  // picture's top left corner.
  EXPECT_TRUE(dernier.rcSource == (RECT{0, 0, 20, 20})) << Texte(dernier.rcSource);
  EXPECT_TRUE(tab[0].rcSource == (RECT{0, 0, 60, 40}));
}

TEST_F(InfoImage, ASourcePartShowsOnlyThatPart) {
  // by millimetres within the image rectangle: the left half
  STInfoImage st;
  Record(st, 1);
  // Same order of sides as the image rectangle. 1.5 of the 3 mm in width selects 30 of the 60
  // pixels, and in kind 1 that part keeps its own natural size of 15 x 20 units instead of growing
  // to that of the whole picture.
  const double adSource[4] = {0.0, 2.0, 0.0, 1.5};
  std::copy(adSource, adSource + 4, st.adRectSource);
  auto tab = Dessine(st, RECT{0, 0, 100, 50});
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_TRUE(tab[0].rcSource == (RECT{0, 0, 30, 40})) << Texte(tab[0].rcSource);
  EXPECT_TRUE(tab[0].rc == (RECT{0, 0, 15, 20})) << Texte(tab[0].rc);
  // the same as the image rectangle within 0.3 mm is the whole image
  const double adPresque[4] = {0.2, 2.0, 0.1, 3.25};
  // The sides differ by 0.2, 0, 0.1 and 0.25 mm, each under the tolerance, so no part is cut out.
  std::copy(adPresque, adPresque + 4, st.adRectSource);
  tab = Dessine(st, RECT{0, 0, 100, 50});
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_TRUE(tab[0].rcSource == (RECT{0, 0, 60, 40})) << Texte(tab[0].rcSource);
  // by pixels: the part and its size
  STInfoImage stPixels;
  Record(stPixels, 3);
  // A fresh record, so that only the pixel rectangle selects the part. Kind 3 then stretches these
  // 30 x 20 pixels over the whole destination, not over the share they had in the picture.
  stPixels.rcSourcePixels = RECT{30, 10, 60, 30};
  tab = Dessine(stPixels, RECT{0, 0, 100, 50});
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_TRUE(tab[0].rcSource == (RECT{30, 10, 60, 30})) << Texte(tab[0].rcSource);
  EXPECT_TRUE(tab[0].rc == (RECT{0, 0, 100, 50}));
}

TEST_F(InfoImage, TheStateIsPresentOnlyForAPictureThatLoadsAndIsKeptOnceEvaluated) {
  // A record that names nothing is absent, hides no question of background and loads nothing:
  // callers have to expect a null image.
  STInfoImage stVide;
  EXPECT_FALSE(stVide.bImagePresente());
  EXPECT_FALSE(stVide.bLaisseVoirFond());
  EXPECT_EQ(stVide.pclChargeImage(), nullptr);

  struct Cas {
    int nMode;
    BOOL bFond;
  };
  // The picture is opaque here, so the answer comes from nMode alone: 1 and 5 cover the
  // background, 2 and 3 let it show.
  for (const Cas& k : {Cas{1, 0}, Cas{5, 0}, Cas{3, 1}, Cas{2, 1}}) {
    STInfoImage st;
    Record(st, 3);
    st.nMode = k.nMode;
    EXPECT_TRUE(st.bImagePresente()) << k.nMode;
    EXPECT_EQ(st.bLaisseVoirFond(), k.bFond) << k.nMode;
  }
  // evaluated once: the file gone later does not change the answer
  STInfoImage st;
  st.sNomFichier.Set(u"/nulle/part/absente.png");
  EXPECT_FALSE(st.bImagePresente());
  // The name now leads to a picture that loads, yet the first answer stands. Changing sNomFichier
  // on a record already evaluated does not make it look again, so the name has to be set before
  // the first question.
  st.sNomFichier.Set(Nom().c_str());
  EXPECT_FALSE(st.bImagePresente());
}

TEST_F(InfoImage, ANinePartDecorationKeepsTheCornersAtTheScaleOfItsRectangle) {
  STParamDecor9Images stParam;
  // Init comes before the slices are filled in, so the remaining members of the parameter have
  // defined values when SetDecor9 copies it.
  stParam.Init();
  const int32_t anTranches[4] = {10, 20, 5, 15};  // left, right, top, bottom
  std::copy(anTranches, anTranches + 4, stParam.anTranches);
  // Expected corners for one index. The slices cut 10 x 5 pixels at the top left and 20 x 15 at
  // the bottom right. At two units a pixel these become 20 x 10 and 40 x 30, so the second starts
  // at 200 - 40 = 160 and 100 - 30 = 70. With index 0 the factor is one, and it starts at 180 and
  // 85.
  struct Cas {
    int32_t nIndice;
    RECT rcCoin, rcCoinOppose;
  };
  // the picture lies on 12 x 8 mm, 120 x 80 units for its 60 x 40 pixels: 2 units a pixel;
  // a decoration bound to an index keeps its own factor
  for (const Cas& k : {Cas{-1, {0, 0, 20, 10}, {160, 70, 200, 100}}, Cas{0, {0, 0, 10, 5}, {180, 85, 200, 100}}}) {
    STInfoImage st;
    Record(st, 3);
    const double ad[4] = {0.0, 8.0, 0.0, 12.0};
    std::copy(ad, ad + 4, st.adRectImage);
    st.SetDecor9(&stParam);
    // Has to follow SetDecor9, which creates the record's own copy that this line then changes.
    st.pstDecor9->nIndice = k.nIndice;  // not copied: the index belongs to the record's owner
    const std::vector<CSurfaceImages::Partie> tab = Dessine(st, RECT{0, 0, 200, 100});
    // Three columns by three rows, from the top left corner at 0 to the bottom right one at 8.
    ASSERT_EQ(tab.size(), 9u) << k.nIndice;
    EXPECT_TRUE(tab[0].rcSource == (RECT{0, 0, 10, 5})) << Texte(tab[0].rcSource);
    EXPECT_TRUE(tab[0].rc == k.rcCoin) << Texte(tab[0].rc);
    // The source part is the same for both indices, 60 - 20 = 40 and 40 - 15 = 25; only the size
    // on the surface depends on the factor.
    EXPECT_TRUE(tab[8].rcSource == (RECT{40, 25, 60, 40})) << Texte(tab[8].rcSource);
    EXPECT_TRUE(tab[8].rc == k.rcCoinOppose) << Texte(tab[8].rc);
  }
}

TEST_F(InfoImage, APictureWithSeeThroughPixelsLetsTheBackgroundShowEvenStretched) {
  const std::string sAlpha = s_sDossier + "/alpha.png";
  // A new ARGB32 surface starts fully transparent, so filling the first two of the four rows is
  // enough to leave see-through pixels.
  cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* c = cairo_create(p);
  cairo_set_source_rgba(c, 0, 0, 1, 1.0);
  cairo_rectangle(c, 0, 0, 4, 2);  // the lower half stays see-through
  cairo_fill(c);
  cairo_destroy(c);
  ASSERT_EQ(cairo_surface_write_to_png(p, sAlpha.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(p);
  // These are the two modes that cover the background with an opaque picture; with alpha in the
  // file they answer the other way.
  for (int nMode : {1, 5}) {
    STInfoImage st;
    st.sNomFichier.Set(std::u16string(sAlpha.begin(), sAlpha.end()).c_str());
    st.nMode = nMode;
    EXPECT_TRUE(st.bImagePresente()) << nMode;
    EXPECT_TRUE(st.bLaisseVoirFond()) << nMode;
  }
  // Without this the suite's folder would not be empty and its rmdir would fail.
  std::remove(sAlpha.c_str());
}

TEST_F(InfoImage, ARealSurfaceGetsTheCutPartsPixels) {
  // The other tests look at recorded calls; this one draws with the real painter and reads the
  // resulting pixels back through cairo.
  IMainPnt* pclPeintre = PRN_pclCreePeintre(nullptr);
  ASSERT_NE(pclPeintre, nullptr);
  const int32_t anTaille[2] = {100, 50};
  ISurfaceHote* pclSurface = pclPeintre->hCreeSurface(anTaille, IMainPnt::SURFACE_IMAGE_OPAQUE);
  ASSERT_NE(pclSurface, nullptr);
  // the right half of the picture, stretched over the left 50 units only
  STInfoImage st;
  Record(st, 3);
  // The right half holds only blue, so a red pixel would mean that the part was ignored, and blue
  // beyond 50 that the picture was not kept to its destination.
  st.rcSourcePixels = RECT{30, 0, 60, 40};
  IImageHote* pclImage = st.pclChargeImage();
  ASSERT_NE(pclImage, nullptr);
  st.Dessine(pclSurface, pclImage, &m_clPeintre, RECT{0, 0, 50, 50});
  pclImage->vLibere();
  IBitmapHote* pclBitmap = pclSurface->pGetBitmap();
  ASSERT_NE(pclBitmap, nullptr);
  auto* pSurface = reinterpret_cast<cairo_surface_t*>(pclBitmap->nGetHandle());
  // Cairo may hold back drawing operations; its surface has to be flushed before the pixel memory
  // is read directly.
  cairo_surface_flush(pSurface);
  const unsigned char* p = cairo_image_surface_get_data(pSurface);
  const int nPas = cairo_image_surface_get_stride(pSurface);
  // Rows are stepped by the stride in bytes, which cairo may make larger than four times the
  // width. The mask drops the top byte, leaving red, green and blue to compare.
  auto Pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(p + y * nPas + x * 4) & 0xFFFFFF; };
  EXPECT_EQ(Pixel(5, 25), 0x0000FFu);   // blue where the red half would have been
  EXPECT_EQ(Pixel(45, 25), 0x0000FFu);
  EXPECT_EQ(Pixel(75, 25), 0xFFFFFFu);  // nothing outside the destination
  // The pixel pointer belongs to the surface, so the bitmap and the surface are released only
  // after the last read, and the painter that made them goes last.
  pclBitmap->vLibere();
  pclSurface->vLibere();
  pclPeintre->vLibere();
}

TEST_F(InfoImage, AnImagePrintedFromCodeDrawsItsImageOnlyAndItsCloneOwnsItsRecord) {
  CManagerEtatExe clManager;
  // The size is read back by GetTailleContenu in the same places, width at 2 and height at 3.
  const int32_t anTaille[4] = {0, 0, 10000, 5000};
  IInfoChampImpression* pclInfo = clManager.pclCreeInfoImage(anTaille);
  ASSERT_NE(pclInfo, nullptr);
  EXPECT_EQ(pclInfo->nGetVersion(), 21);
  EXPECT_EQ(pclInfo->nGetTypeChamp(), 18);
  EXPECT_EQ(PRN_pclGetCadreEtat(pclInfo), nullptr);
  IInfoChampImpression_Image* pclImage = PRN_pclGetImage(pclInfo);
  ASSERT_NE(pclImage, nullptr);
  EXPECT_EQ(pclImage->nGetVersion(), 4);
  int32_t an[4] = {};
  pclInfo->GetTailleContenu(an);
  EXPECT_EQ(an[2], 10000);
  EXPECT_EQ(an[3], 5000);
  IInfoChampImpression* pclVide = clManager.pclCreeInfoImage(anTaille);
  // The value goes both ways: on entry the parts asked for, on return those that there is
  // something to draw for. Without an image nothing of 0x36 is left.
  uint32_t dw = 0x36;
  EXPECT_FALSE(pclVide->bADessiner(&dw));  // no image
  EXPECT_EQ(dw, 0u);
  pclVide->Release();
  pclImage->SetNomFichier(Nom().c_str());
  pclImage->SetModeAffichage(3);
  pclImage->SetParametre2(1);
  // cloned before its state is known: the clone evaluates its own
  IInfoChampImpression* pclClone = PRN_pclGetInfoElement(pclInfo)->pclClonePour(nullptr);
  ASSERT_NE(pclClone, nullptr);
  // Spoils the original only after the copy was made: it then has nothing to draw while the clone
  // still finds its picture, which shows that the two do not share a record.
  pclImage->SetNomFichier(u"/nulle/part.png");
  dw = 0x36;
  EXPECT_FALSE(pclInfo->bADessiner(&dw));
  dw = 0x36;
  EXPECT_TRUE(pclClone->bADessiner(&dw));
  // Of the parts asked for only 0x20, the image, remains: this information has neither background
  // nor lines.
  EXPECT_EQ(dw, 0x20u);
  kltest::CPeintreDix peintre;
  pclClone->SetObjetCadre(&peintre, TRUE);
  CSurfaceImages surface;
  // 0x16 lacks the 0x20 bit, so the picture stays undrawn although it is present.
  pclClone->bDessine(&surface, RECT{0, 0, 100, 50}, 0x16);
  EXPECT_TRUE(surface.tab.empty());  // not asked for the image
  pclClone->bDessine(&surface, RECT{0, 0, 100, 50}, 0x20);
  ASSERT_EQ(surface.tab.size(), 1u);
  EXPECT_TRUE(surface.tab[0].rc == (RECT{0, 0, 100, 50}));
  EXPECT_TRUE(surface.tabFonds.empty());
  pclClone->Release();
  // The clone gave back its reference on the painter. The original never received one, so the
  // count is already down to the test's own.
  EXPECT_EQ(peintre.nRefs, 1);
  pclInfo->Release();
}

TEST_F(InfoImage, ABlockWhoseComplementNamesAFileDrawsItsImageBetweenBackgroundAndLines) {
  CPrnBlocDeriv* pclBloc = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
  pclBloc->SetType(4);
  const CRectBloc r{0.0, 5.0, 0.0, 10.0};
  pclBloc->SetRect(&r);
  pclBloc->SetCouleurFond(0x00102030);
  // Built while the complement is still empty, so it gets no image record at all, which callers
  // see as a null pclGetImage.
  auto* pclSans = new CInfoChampImpression_Bloc(pclBloc, nullptr);
  EXPECT_EQ(pclSans->pclGetImage(), nullptr);
  EXPECT_FALSE(pclSans->bIndicateurImage());
  pclSans->Release();

  // The complement is filled in before the information is constructed, since that is when it
  // decides whether to have an image record.
  pclBloc->SetTexteComplement(Nom().c_str());
  pclBloc->SetParametreB(3);
  pclBloc->SetParametreA(1);
  auto* pclInfo = new CInfoChampImpression_Bloc(pclBloc, nullptr);
  ASSERT_NE(pclInfo->pclGetImage(), nullptr);
  CTString sNom;
  pclInfo->pclGetImage()->GetNomFichier(sNom);
  EXPECT_EQ(std::u16string(sNom.pszGetTexte()), Nom());
  uint32_t dw = 0x22;
  EXPECT_TRUE(pclInfo->bADessiner(&dw));
  EXPECT_EQ(dw, 0x22u);
  kltest::CPeintreDix peintre;
  pclInfo->SetObjetCadre(&peintre, TRUE);
  CSurfaceImages surface;
  pclInfo->bDessine(&surface, RECT{0, 0, 100, 50}, 0x22);
  // 0x22 asks for the background (0x2) and the image (0x20), and each leaves a single trace on the
  // surface.
  ASSERT_EQ(surface.tabFonds.size(), 1u);
  ASSERT_EQ(surface.tab.size(), 1u);
  // a clone keeps its own copy of the record
  IInfoChampImpression* pclClone = pclInfo->pclClonePour(pclBloc);
  // Renaming the original's image after cloning must leave the name seen through the clone alone.
  pclInfo->pclGetImage()->SetNomFichier(u"autre.png");
  CTString sClone;
  PRN_pclGetImage(pclClone)->GetNomFichier(sClone);
  EXPECT_EQ(std::u16string(sClone.pszGetTexte()), Nom());
  pclClone->Release();
  pclInfo->Release();
  pclBloc->Release();
}

TEST(InfoCadreElement, FramesOfElementsHaveTheirAddressAsKeyAndAnImageRecordOnlyWhenAsked) {
  CPrnBloc* pclBloc = new CPrnBloc;
  auto* a = new CInfoChampImpression_CadrePrnElement(pclBloc);
  auto* b = new CInfoChampImpression_CadrePrnElement(pclBloc, TRUE);
  ASSERT_NE(a->pszGetCle(), nullptr);
  // Both frames stand for the same block, so a key taken from the block would be equal here. The
  // texts are compared, not the pointers.
  EXPECT_NE(std::u16string(a->pszGetCle()), std::u16string(b->pszGetCle()));
  EXPECT_FALSE(std::u16string(a->pszGetCle()).empty());
  EXPECT_EQ(a->pclGetImage(), nullptr);
  ASSERT_NE(b->pclGetImage(), nullptr);
  EXPECT_EQ(b->pclGetImage()->nGetModeAffichage(), 3);  // default record
  EXPECT_FALSE(b->bIndicateurImage());                 // names nothing
  a->Release();
  b->Release();
  pclBloc->Release();
}

TEST(InfoCadreCode, AFrameFromCodeDrawsBackgroundThenLinesAndItsCloneHasItsOwnStyle) {
  CManagerEtatExe clManager;
  const int32_t anTaille[4] = {0, 0, 20000, 10000};
  IInfoChampImpression* pclInfo = clManager.pclCreeInfoCadre(anTaille);
  ASSERT_NE(pclInfo, nullptr);
  EXPECT_EQ(pclInfo->nGetTypeChamp(), 17);
  EXPECT_EQ(PRN_pclGetImage(pclInfo), nullptr);
  int32_t an[4] = {};
  pclInfo->GetTailleContenu(an);
  EXPECT_EQ(an[2], 20000);
  IInfoChampImpression_CadreEtat* pclCadre = PRN_pclGetCadreEtat(pclInfo);
  ASSERT_NE(pclCadre, nullptr);
  EXPECT_EQ(pclCadre->nGetVersion(), 2);
  IStyleCadrePRN* pclStyle = pclCadre->pclGetStyleCadre();
  ASSERT_NE(pclStyle, nullptr);
  uint32_t dw = 0x12;
  EXPECT_FALSE(pclInfo->bADessiner(&dw));  // no line or background yet
  // Writes straight into the frame's live style, so the next bADessiner sees the colour without
  // any further call.
  pclStyle->pGetCouleurFond2()->nCouleur = 0x00336699;
  dw = 0x12;
  EXPECT_TRUE(pclInfo->bADessiner(&dw));  // a shaded frame without lines still has its background
  // Only the background bit remains of 0x12; the line bit 0x10 is dropped until a side is made
  // visible.
  EXPECT_EQ(dw, 0x2u);
  STTraitCadre* pTrait = pclStyle->pGetTrait9(IStyleCadrePRN::COTE_HAUT);
  pTrait->bVisible = 1;
  pTrait->dEpaisseur = 0.5;
  pTrait->nCouleur = 0x000000FF;
  // The style and the frame interface were each handed out with a reference, so both are released
  // here; the information keeps its style, as the checks below show.
  pclStyle->Release();
  pclCadre->Release();
  dw = 0x12;
  EXPECT_TRUE(pclInfo->bADessiner(&dw));
  EXPECT_EQ(dw, 0x12u);
  // With only the lines asked for, the background is not added to the answer although there is
  // one.
  dw = 0x10;
  EXPECT_TRUE(pclInfo->bADessiner(&dw));
  EXPECT_EQ(dw, 0x10u);

  CSurfaceImages surface;
  pclInfo->bDessine(&surface, RECT{0, 0, 200, 100}, 0x12);
  // Without a painter there is nothing to turn millimetres into units, so even the parts announced
  // by bADessiner are not drawn.
  EXPECT_TRUE(surface.tabFonds.empty());  // no painter converter yet
  kltest::CPeintreDix peintre;
  pclInfo->SetObjetCadre(&peintre, TRUE);
  // Cloned after SetObjetCadre, so the clone takes over the painter and needs no call of its own
  // before it draws.
  IInfoChampImpression* pclClone = PRN_pclGetInfoElement(pclInfo)->pclClonePour(nullptr);
  ASSERT_NE(pclClone, nullptr);
  for (IInfoChampImpression* p : {pclInfo, pclClone}) {
    // The surface serves both passes, so the fills of the original are cleared before the clone
    // draws.
    surface.tabFonds.clear();
    p->bDessine(&surface, RECT{0, 0, 200, 100}, 0x20);
    EXPECT_TRUE(surface.tabFonds.empty());
    p->bDessine(&surface, RECT{0, 0, 200, 100}, 1);
    EXPECT_TRUE(surface.tabFonds.empty());
    p->bDessine(&surface, RECT{0, 0, 200, 100}, 0x12);
    ASSERT_EQ(surface.tabFonds.size(), 2u);
    EXPECT_EQ(surface.tabFonds[0].nCouleur, 0x00336699u);  // the background first
    // The top line is drawn as a filled rectangle: 0.5 mm at ten units a millimetre is 5 units
    // high, over the full width of 200.
    EXPECT_TRUE(surface.tabFonds[1].rc == (RECT{0, 0, 200, 5}));
    EXPECT_EQ(surface.tabFonds[1].nCouleur, 0x000000FFu);
  }
  // the clone's style is its own
  IInfoChampImpression_CadreEtat* pclCadreClone = PRN_pclGetCadreEtat(pclClone);
  IInfoChampImpression_CadreEtat* pclCadreInfo = PRN_pclGetCadreEtat(pclInfo);
  IStyleCadrePRN* s1 = pclCadreClone->pclGetStyleCadre();
  IStyleCadrePRN* s2 = pclCadreInfo->pclGetStyleCadre();
  EXPECT_NE(s1, s2);
  s1->Release();
  s2->Release();
  pclCadreClone->Release();
  pclCadreInfo->Release();
  // One reference is the test's own, one belongs to the original and one to the clone; each
  // information gives its own back when released.
  EXPECT_EQ(peintre.nRefs, 3);
  pclClone->Release();
  pclInfo->Release();
  EXPECT_EQ(peintre.nRefs, 1);
}

// A report run whose print job answers a destination.
class RunDestination final : public kltest::CImpressionEtatNeutre {
 public:
  IImpression* pclGetInterfaceImpression() override { return &impression; }
  // Answers calls by name with the value set through SetResultat, which is how a test chooses the
  // destination.
  kltest::CImpressionEnregistree impression;
};

// A report block with a nine-part decoration of its image.
class BlocDecore final : public CBlocExe {
 public:
  using CBlocExe::CBlocExe;
  // Switches the decoration on and sets only the first slice, enough to recognise the block's
  // parameters in a record that copied them.
  void Decore(int32_t nTranche) {
    m_nDecor9Images = 1;
    m_stParamDecor9Images.anTranches[0] = nTranche;
  }
};

// A report with a block and a printed element standing for the block.
class ImageElement : public ::testing::Test {
 protected:
  void SetUp() override {
    etat = new CEtatExe();
    // The report only points at the run. It is a member of the fixture, so it is still alive when
    // TearDown releases the report.
    etat->pclImpression = &run;
    bloc = new BlocDecore(etat);
    prn = CPrnBlocDeriv::pclCree(u"Corps", nullptr);
    prn->SetSource(bloc);
  }
  void TearDown() override {
    // Released in the reverse order of creation: the element refers to the block and the block to
    // the report.
    prn->Release();
    bloc->Release();
    etat->Release();
  }
  RunDestination run;
  CEtatExe* etat = nullptr;
  BlocDecore* bloc = nullptr;
  CPrnBlocDeriv* prn = nullptr;
};

// An element has an image when its complement names a file or holds an image value; a block's
// (and the report end's) only when its report keeps it: the first image switch set with the
// second clear keeps it on the destinations 1 to 3, 13, 16 to 1000 and 12351 alone.
TEST_F(ImageElement, ABlocksImageCountsOnlyWhereItsReportsImageSwitchesKeepIt) {
  prn->SetTexteComplement(u"fond.png");
  struct Cas {
    uint16_t nType;
    bool bPremiere, bSeconde;
    int nDestination;
    BOOL bImage;
  };
  // The destinations sit on both sides of each limit: 3 and 4, 13 and 15, 16, 1000 and 1001. Types
  // 4, 12, 32 and 268 (256 + 12) follow the switches, while 13 and 14 keep their image at
  // destination 4. The last three rows show that any other setting of the two switches restricts
  // nothing.
  const Cas tab[] = {
      {4, true, false, 4, 0},       {4, true, false, 1, 1},    {4, true, false, 3, 1},     {4, true, false, 13, 1},
      {4, true, false, 15, 0},      {4, true, false, 16, 1},   {4, true, false, 1000, 1},  {4, true, false, 1001, 0},
      {4, true, false, 12351, 1},   {4, true, false, 0, 0},    {12, true, false, 4, 0},    {268, true, false, 4, 0},
      {32, true, false, 4, 0},      {13, true, false, 4, 1},   {14, true, false, 4, 1},    {4, false, false, 4, 1},
      {4, true, true, 4, 1},        {4, false, true, 4, 1},
  };
  for (size_t i = 0; i < std::size(tab); ++i) {
    const Cas& k = tab[i];
    // One element serves all cases, so each pass sets the type, both switches and the destination
    // again and nothing carries over from the row before.
    prn->SetType(k.nType);
    etat->bPremiereImage = k.bPremiere;
    etat->bSecondeImage = k.bSeconde;
    run.impression.SetResultat("nGetDestination", k.nDestination);
    EXPECT_EQ(STInfoImage::bElementAImage(prn), k.bImage) << "case " << i;
  }
  // without a print job there is no destination that keeps it
  etat->pclImpression = nullptr;
  prn->SetType(4);
  etat->bPremiereImage = true;
  etat->bSecondeImage = false;
  EXPECT_EQ(STInfoImage::bElementAImage(prn), 0);
  etat->pclImpression = &run;
}

TEST_F(ImageElement, AnImageValueWithoutAFileNameIsAnImageAndANameOfOneCharacterToo) {
  // Type 14 does not depend on the report's image switches, so the answers below come from the
  // complement alone.
  prn->SetType(14);
  EXPECT_EQ(STInfoImage::bElementAImage(prn), 0);
  auto* pclMemo = new CKLMemoImage();
  // The test's own reference. It keeps the object alive when the complement drops its reference,
  // so that the count can still be read: 2 while the complement holds it, 1 afterwards.
  pclMemo->AddRef();
  prn->pclGetComplement()->SetMemoImage(pclMemo);
  EXPECT_EQ(pclMemo->nGetCompte(), 2u);
  EXPECT_EQ(STInfoImage::bElementAImage(prn), 1);
  prn->pclGetComplement()->SetMemoImage(nullptr);
  EXPECT_EQ(pclMemo->nGetCompte(), 1u);
  prn->SetTexteComplement(u"a");
  EXPECT_EQ(STInfoImage::bElementAImage(prn), 1);
  pclMemo->Release();
  CPrnElement* pclSans = new CPrnElement;  // no complement
  EXPECT_EQ(STInfoImage::bElementAImage(pclSans), 0);
  pclSans->Release();
}

// The record starts from the defaults, then takes the element's kinds, rectangles, page, file
// and image value from its complement, and from the report object its decoration; an opaque
// frame of the object keeps the background from showing through until the state is evaluated.
TEST_F(ImageElement, TheRecordFromAnElementTakesItsComplementAndItsReportObjectsDecorationAndFrame) {
  prn->SetTexteComplement(u"logo.png");
  // The two parameters end up crosswise to their order: A becomes nMode and B the display kind
  // nModeAffichage.
  prn->SetParametreA(2);
  prn->SetParametreB(7);
  // Different values on all eight sides, so that swapped sides or swapped rectangles would show.
  // The content rectangle becomes adRectImage and the zone adRectSource.
  const CRectBloc rContenu{1, 2, 3, 4}, rZone{5, 6, 7, 8};
  prn->SetRectContenu(&rContenu);
  prn->SetRectZone(&rZone);
  CComplementBloc* pclComplement = prn->pclGetComplement();
  pclComplement->m_nValeurImage = 4;
  auto* pclMemo = new CKLMemoImage();
  pclMemo->AddRef();
  pclComplement->SetMemoImage(pclMemo);
  bloc->Decore(17);

  STInfoImage st;
  // Stale values put in on purpose: a pixel part and a state already evaluated. InitDepuisElement
  // has to clear both, or the record would answer for the picture it described before.
  st.rcSourcePixels = RECT{1, 1, 9, 9};
  st.nEtat = STInfoImage::ETAT_PRESENT;
  st.InitDepuisElement(prn);
  EXPECT_EQ(st.nModeAffichage, 7);
  EXPECT_EQ(st.nMode, 2);
  EXPECT_EQ(st.nValeur, 4);
  EXPECT_EQ(std::vector<double>(st.adRectImage, st.adRectImage + 4), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(std::vector<double>(st.adRectSource, st.adRectSource + 4), (std::vector<double>{5, 6, 7, 8}));
  EXPECT_TRUE(st.rcSourcePixels == RECT{}) << Texte(st.rcSourcePixels);
  EXPECT_EQ(std::u16string(st.sNomFichier.pszGetTexte()), u"logo.png");
  EXPECT_EQ(st.pclMemo, pclMemo);
  ASSERT_NE(st.pstDecor9, nullptr);
  EXPECT_EQ(st.pstDecor9->anTranches[0], 17);
  EXPECT_EQ(st.nEtat, STInfoImage::ETAT_A_EVALUER) << "a transparent frame leaves the state to evaluate whole";

  bloc->pclGetStyleCadre()->SetCouleurFond(0x00336699);
  STInfoImage stOpaque;
  // Starts with the transparent flag set to show that it does not survive. With an opaque frame
  // colour the result is the state to evaluate without its low bits, so the background is taken as
  // hidden until the picture has been looked at.
  stOpaque.nEtat = STInfoImage::ETAT_A_EVALUER | STInfoImage::ETAT_TRANSPARENT;
  stOpaque.InitDepuisElement(prn);
  EXPECT_EQ(stOpaque.nEtat, STInfoImage::ETAT_A_EVALUER & ~STInfoImage::ETAT_A_EVALUER_BAS);

  // an element without a source object leaves no decoration behind
  prn->SetSource(nullptr);
  // The same record as before, still holding the decoration of the block, so this shows that a
  // second initialisation removes what the new source does not provide.
  st.InitDepuisElement(prn);
  EXPECT_EQ(st.pstDecor9, nullptr);
  EXPECT_EQ(st.pclContexte, nullptr);
  pclComplement->SetMemoImage(nullptr);
  // A null element is accepted and brings the record back to its defaults, display kind 3 among
  // them, and the image value is let go.
  st.InitDepuisElement(nullptr);
  EXPECT_EQ(st.pclMemo, nullptr);
  EXPECT_EQ(st.nModeAffichage, 3);
  pclMemo->Release();
}

}  // namespace
