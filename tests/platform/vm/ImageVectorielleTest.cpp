// The painter's vector pictures: SVG drawings and PDF pages load with their sizes and no bitmap,
// render at a size into a picture surface, and the surfaces say they draw only raster pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo-pdf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "tests/support/CSurfaceHoteVide.h"
#include "platform/vm/lib/painter/CImageHote.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "platform/vm/lib/painter/CSurfaceHote.h"

namespace {

namespace fs = std::filesystem;

// Pixels as cairo keeps them in a 32-bit image, alpha in the top byte. Cairo premultiplies colour
// by alpha, which changes nothing for fully opaque or fully transparent values, so they can be
// compared directly.
constexpr uint32_t ROUGE = 0xFFFF0000, BLANC = 0xFFFFFFFF, TRANSPARENT = 0;

// A red rectangle at (10, 5), 20 by 10, on nothing.
const std::string SVG_ROUGE =
    R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
    R"(<rect x="10" y="5" width="20" height="10" fill="#ff0000"/></svg>)";

// The flush brings pending drawing into memory before it is read. Rows are a stride apart, in
// bytes, and each pixel takes 4, so this suits 32-bit images only: with a stride of 320, pixel
// (20, 15) is at 4800 + 80 = 4880. The coordinates are not checked and must lie inside the image.
uint32_t nPixel(cairo_surface_t* p, int x, int y) {
  cairo_surface_flush(p);
  uint32_t n = 0;
  std::memcpy(&n, cairo_image_surface_get_data(p) + y * cairo_image_surface_get_stride(p) + x * 4, 4);
  return n;
}

// Each test gets its own painter and a fresh folder holding one SVG and one two-page PDF. Pictures
// and surfaces handed out by the helpers belong to the test, which must release them with vLibere.
class ImageVectorielle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time out of each other's folder.
    m_che = fs::temp_directory_path() / ("klprint-vecteur-" + std::to_string(getpid()));
    fs::create_directories(m_che);
    Ecrit("rouge.svg", SVG_ROUGE);
    // two pages of 72 by 36 points: the left half red on the first, the right half on the second
    cairo_surface_t* p = cairo_pdf_surface_create((m_che / "deux.pdf").c_str(), 72, 36);
    cairo_t* cr = cairo_create(p);
    for (const double x : {0.0, 36.0}) {
      cairo_set_source_rgb(cr, 1, 0, 0);
      cairo_rectangle(cr, x, 0, 36, 36);
      cairo_fill(cr);
      // Ends the page and starts an empty one, so the second page does not carry the first one's
      // rectangle.
      cairo_show_page(cr);
    }
    // The context holds a reference to the surface. Only when both are gone is the PDF finished,
    // and it must be complete on disk before a test loads it.
    cairo_destroy(cr);
    cairo_surface_destroy(p);
  }
  void TearDown() override { fs::remove_all(m_che); }
  // The temporary stream closes at the end of the statement, so the file is complete on return. An
  // existing file of that name is replaced, which lets a loop reuse one name for all its cases.
  void Ecrit(const std::string& sNom, const std::string& sTexte) const { std::ofstream(m_che / sNom) << sTexte; }
  // Each byte becomes one UTF-16 unit, which is right for ASCII paths only.
  std::u16string sNom(const std::string& s) const {
    const std::string sChemin = (m_che / s).string();
    return std::u16string(sChemin.begin(), sChemin.end());
  }
  // A failed load is reported without stopping, since gtest's ASSERT macros cannot be used in a
  // function that returns a value. The caller gets an object either way.
  klvm::CImageHote* pclCharge(const std::string& sFichier, int nOption = IImageHote::CHARGE_DOCUMENT) const {
    auto* pcl = new klvm::CImageHote;
    EXPECT_TRUE(pcl->bCharge(0, sNom(sFichier).c_str(), nOption, nullptr)) << sFichier;
    return pcl;
  }
  // Gives null when the painter refuses the size, as the pixel limit test expects.
  ISurfaceHote* pclSurface(int nLargeur, int nHauteur, int nGenre) {
    const int32_t anTaille[2] = {nLargeur, nHauteur};
    return m_clPeintre.hCreeSurface(anTaille, nGenre);
  }
  // The picture rendered at the size into a new surface of the kind, null when it was refused.
  klvm::CImageHote* pclRendu(IImageHote* pclImage, int nLargeur, int nHauteur, int nGenre) {
    // The bitmap is always 100 by 100, so callers must ask for sizes within that or get null.
    ISurfaceHote* pclBitmap = pclSurface(100, 100, nGenre);
    const int32_t anTaille[2] = {nLargeur, nHauteur};
    IImageHote* pcl = pclImage->pclRendDans(pclBitmap, anTaille);
    // The bitmap goes before the result is used, so the tests also show that the rendered picture
    // lives on without it.
    pclBitmap->vLibere();
    return static_cast<klvm::CImageHote*>(pcl);
  }

  fs::path m_che;
  klvm::CPeintre m_clPeintre;
};

// Lengths are turned into pixels at 96 per inch: 25.4mm is one inch, so 96, and 10mm is 37.8,
// rounded up to 38. Loading with either option and loading from memory must agree on the width.
TEST_F(ImageVectorielle, SvgDrawingsLoadAtTheirSizeAt96PerInchUnderAnyOption) {
  struct STCas {
    const char* pszCas;
    std::string sOuverture;  // the root element's opening tag
    int nLargeur, nHauteur;
  };
  const STCas aCas[] = {
      {"pixels", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)", 40, 30},
      {"millimetres, rounded up", R"(<svg xmlns="http://www.w3.org/2000/svg" width="25.4mm" height="10mm">)", 96, 38},
      {"a view box only", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 20">)", 50, 20},
      {"percentages take the view box", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" viewBox="0 0 7 9">)", 7, 9},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    const std::string sSvg = c.sOuverture + "<rect width=\"5\" height=\"5\"/></svg>";
    Ecrit("cas.svg", sSvg);
    for (const int nOption : {0, IImageHote::CHARGE_DOCUMENT}) {
      klvm::CImageHote* pcl = pclCharge("cas.svg", nOption);
      EXPECT_EQ(pcl->nGetLargeur(), c.nLargeur);
      EXPECT_EQ(pcl->nGetHauteur(), c.nHauteur);
      EXPECT_EQ(std::u16string(pcl->pszGetFormat()), u"SVG");
      EXPECT_FALSE(pcl->bTest());
      // With 0 as first argument a vector picture gives no bitmap; a later test passes 1 and gets
      // a rendered one.
      EXPECT_EQ(pcl->pGetBitmap(0, 0), nullptr) << "no bitmap of its own";
      pcl->vLibere();
    }
    auto* pclMemoire = new klvm::CImageHote;
    EXPECT_TRUE(pclMemoire->bChargeMemoire(sSvg.data(), uint32_t(sSvg.size()), nullptr));
    EXPECT_EQ(pclMemoire->nGetLargeur(), c.nLargeur);
    pclMemoire->vLibere();
  }
}

TEST_F(ImageVectorielle, AnSvgRendersStretchedToTheSizeOnTheBitmapsBackground) {
  klvm::CImageHote* pclSvg = pclCharge("rouge.svg");
  struct STCas {
    int nGenre;
    uint32_t nFond;
  };
  for (const STCas& c : {STCas{IMainPnt::SURFACE_IMAGE, TRANSPARENT}, STCas{IMainPnt::SURFACE_IMAGE_OPAQUE, BLANC}}) {
    SCOPED_TRACE(c.nGenre);
    // twice as wide and three times as high: the rectangle covers (20, 15) to (60, 45)
    klvm::CImageHote* pclImage = pclRendu(pclSvg, 80, 90, c.nGenre);
    ASSERT_NE(pclImage, nullptr);
    ASSERT_TRUE(pclImage->bTest());
    EXPECT_EQ(pclImage->nGetLargeur(), 80);
    EXPECT_EQ(pclImage->nGetHauteur(), 90);
    cairo_surface_t* p = pclImage->pGetSurface();
    // The first and last pixels inside the rectangle are probed here, and below them the ones just
    // beyond each edge. The edges fall on whole pixels after scaling, so no blended colours blur
    // the comparison.
    EXPECT_EQ(nPixel(p, 20, 15), ROUGE);
    EXPECT_EQ(nPixel(p, 59, 44), ROUGE);
    for (const auto& [x, y] : {std::pair{19, 30}, {60, 30}, {40, 14}, {40, 45}, {79, 89}}) {
      EXPECT_EQ(nPixel(p, x, y), c.nFond) << x << "," << y;
    }
    // The rendered picture takes its transparency from the kind of bitmap it was made on, not from
    // the drawing.
    EXPECT_EQ(pclImage->bATransparence(), c.nFond == TRANSPARENT);
    pclImage->vLibere();
  }
  pclSvg->vLibere();
}

TEST_F(ImageVectorielle, TheChosenPageOfADocumentRenders) {
  klvm::CImageHote* pclPdf = pclCharge("deux.pdf");
  EXPECT_EQ(std::u16string(pclPdf->pszGetFormat()), u"PDF");
  // A page of 72 by 36 points is 1 by 0.5 inch, so 25.4 by 12.7 mm. Unlike an SVG's, a document's
  // size is not in pixels.
  EXPECT_EQ(pclPdf->nGetLargeur(), 25400) << "thousandths of a millimetre";
  EXPECT_EQ(pclPdf->nGetHauteur(), 12700);
  for (const uintptr_t nPage : {0u, 1u}) {
    SCOPED_TRACE(nPage);
    // The page is chosen on the picture itself, counted from 0, and holds for the renderings that
    // follow.
    ASSERT_TRUE(pclPdf->bSetValeur(nPage));
    klvm::CImageHote* pclImage = pclRendu(pclPdf, 40, 20, IMainPnt::SURFACE_IMAGE_OPAQUE);
    ASSERT_NE(pclImage, nullptr);
    EXPECT_EQ(pclImage->nGetLargeur(), 40);
    EXPECT_EQ(pclImage->nGetHauteur(), 20);
    // At 40 pixels wide the halves meet at x = 20, so 10 and 30 are the middles of the left and
    // right half. The colours swap between the pages, which shows that the choice took effect.
    EXPECT_EQ(nPixel(pclImage->pGetSurface(), 10, 10), nPage == 0 ? ROUGE : BLANC);
    EXPECT_EQ(nPixel(pclImage->pGetSurface(), 30, 10), nPage == 0 ? BLANC : ROUGE);
    pclImage->vLibere();
  }
  pclPdf->vLibere();
}

// 40 pixels at 96 per inch become 40 / 96 * 150 = 62.5, rounded up to 63, and 30 become 46.9, so
// 47. The SVG's rectangle then covers about x 16 to 47 and y 8 to 23, with (31, 16) inside and (5,
// 5) outside. The document's second page is red from x = 75 on.
TEST_F(ImageVectorielle, AVectorPictureAskedForABitmapIsRenderedAt150PerInch) {
  struct STCas {
    const char* pszFichier;
    uintptr_t nPage;
    int nLargeur, nHauteur;
    std::pair<int, int> ptRouge, ptVide;
  };
  // the drawing's 40 x 30 pixels at 96 per inch; the document's 1 x 0.5 inch pages
  const STCas aCas[] = {{"rouge.svg", 0, 63, 47, {31, 16}, {5, 5}}, {"deux.pdf", 1, 150, 75, {112, 37}, {37, 37}}};
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszFichier);
    klvm::CImageHote* pcl = pclCharge(c.pszFichier);
    ASSERT_TRUE(pcl->bSetValeur(c.nPage));
    IBitmapHote* pclBitmap = pcl->pGetBitmap(1, 0);
    ASSERT_NE(pclBitmap, nullptr);
    EXPECT_EQ(pclBitmap->nGetLargeur(), c.nLargeur);
    EXPECT_EQ(pclBitmap->nGetHauteur(), c.nHauteur);
    auto* p = reinterpret_cast<cairo_surface_t*>(pclBitmap->nGetHandle());
    EXPECT_EQ(nPixel(p, c.ptRouge.first, c.ptRouge.second), ROUGE);
    // Page 0 stands for the SVG case here: a drawing keeps its transparent background, while a
    // document's page comes on white.
    EXPECT_EQ(nPixel(p, c.ptVide.first, c.ptVide.second), c.nPage == 0 ? TRANSPARENT : BLANC);
    pclBitmap->vLibere();
    pcl->vLibere();
  }
}

// A surface of another host: it has no picture this host can render into.
class CSurfaceEtrangere final : public CSurfaceHoteVide {
 public:
  // The size is large enough for the 10 by 10 asked for below, so a refusal comes from the kind of
  // surface and not from its bounds.
  int nGetLargeur() const override { return 100; }
  int nGetHauteur() const override { return 100; }
};

// The refused sizes exceed the 50 by 40 bitmap by a single pixel in one direction, and the exact
// size is accepted at the end, so the bounds are inclusive. Every other case uses a size that
// would fit, leaving one reason for each refusal.
TEST_F(ImageVectorielle, RenderingIsRefusedWithoutAVectorPictureOrAFittingBitmap) {
  klvm::CImageHote* pclSvg = pclCharge("rouge.svg");
  ISurfaceHote* pclBitmap = pclSurface(50, 40, IMainPnt::SURFACE_IMAGE);
  ISurfaceHote* pclMesure = pclSurface(50, 40, IMainPnt::SURFACE_MESURE);
  CSurfaceEtrangere clEtrangere;
  // a raster picture is drawn as it is
  IBitmapHote* pclPixels = pclBitmap->pGetBitmap();
  IImageHote* pclRaster = m_clPeintre.pCreeImageDepuisSource(pclPixels);
  // The raster picture is used after this release, so it must not depend on the caller's reference
  // to the pixels.
  pclPixels->vLibere();
  struct STCas {
    const char* pszCas;
    IImageHote* pclImage;
    ISurfaceHote* pclBitmap;
    int32_t anTaille[2];
  };
  const STCas aCas[] = {
      {"a raster picture", pclRaster, pclBitmap, {10, 10}},
      {"no width", pclSvg, pclBitmap, {0, 10}},
      {"a negative height", pclSvg, pclBitmap, {10, -1}},
      {"wider than the bitmap", pclSvg, pclBitmap, {51, 10}},
      {"higher than the bitmap", pclSvg, pclBitmap, {10, 41}},
      {"no bitmap", pclSvg, nullptr, {10, 10}},
      {"a surface without a picture", pclSvg, pclMesure, {10, 10}},
      {"another host's surface", pclSvg, &clEtrangere, {10, 10}},
  };
  for (const STCas& c : aCas) EXPECT_EQ(c.pclImage->pclRendDans(c.pclBitmap, c.anTaille), nullptr) << c.pszCas;
  EXPECT_EQ(pclSvg->pclRendDans(pclBitmap, nullptr), nullptr);
  // the whole bitmap is a size that fits
  const int32_t anTout[2] = {50, 40};
  // This local hides the fixture's helper of the same name for the rest of the test.
  IImageHote* pclRendu = pclSvg->pclRendDans(pclBitmap, anTout);
  ASSERT_NE(pclRendu, nullptr);
  pclRendu->vLibere();
  pclRaster->vLibere();
  pclMesure->vLibere();
  pclBitmap->vLibere();
  pclSvg->vLibere();
}

// Two limits apply to surfaces that hold pixels. The area may reach 4096 * 4096 = 16777216, while
// one more column or row is refused. A side may reach 32767, cairo's own limit for images, so
// 32768 by 1 fails despite its small area. The halved A4 page, 3281 * 4640 = 15223840, passes.
TEST_F(ImageVectorielle, PictureSurfacesHaveAPixelLimitAndTheirKindsBackground) {
  struct STCas {
    int nLargeur, nHauteur, nGenre;
    bool bFaite;
  };
  const STCas aCas[] = {
      {4096, 4096, IMainPnt::SURFACE_IMAGE, true},
      {4097, 4096, IMainPnt::SURFACE_IMAGE, false},
      {4096, 4097, IMainPnt::SURFACE_IMAGE_OPAQUE, false},
      {32768, 1, IMainPnt::SURFACE_IMAGE, false},
      {32767, 1, IMainPnt::SURFACE_IMAGE_OPAQUE, true},
      // an A4 page measured in thousandths of a millimetre, and the page halved six times
      {210000, 297000, IMainPnt::SURFACE_IMAGE_OPAQUE, false},
      {3281, 4640, IMainPnt::SURFACE_IMAGE_OPAQUE, true},
      {210000, 297000, IMainPnt::SURFACE_MESURE, true},  // holds no pixels
  };
  for (const STCas& c : aCas) {
    ISurfaceHote* pcl = pclSurface(c.nLargeur, c.nHauteur, c.nGenre);
    EXPECT_EQ(pcl != nullptr, c.bFaite) << c.nLargeur << " x " << c.nHauteur << ", kind " << c.nGenre;
    // Refused cases gave null, so there is nothing to release.
    if (pcl) pcl->vLibere();
  }
  for (const auto& [nGenre, nFond] : {std::pair{IMainPnt::SURFACE_IMAGE, TRANSPARENT},
                                     {IMainPnt::SURFACE_IMAGE_OPAQUE, BLANC}}) {
    ISurfaceHote* pcl = pclSurface(4, 4, nGenre);
    auto* pclSurfaceHote = static_cast<klvm::CSurfaceHote*>(pcl);
    EXPECT_EQ(nPixel(pclSurfaceHote->pGetSurface(), 2, 2), nFond) << nGenre;
    // clearing gives that background back
    pcl->vRemplitRectangle(RECT{0, 0, 4, 4}, CBrosse(0x000000FF));
    // The fill just before covers the whole surface; without it the pixel would still have its
    // first background and the check after clearing would prove nothing.
    pclSurfaceHote->vEfface();
    EXPECT_EQ(nPixel(pclSurfaceHote->pGetSurface(), 2, 2), nFond) << nGenre;
    pcl->vLibere();
  }
}

// Acceptance depends on a bitmap being there already: loaded vector pictures are turned down just
// like an empty picture and null, although they could be rendered to one.
TEST_F(ImageVectorielle, TheSurfacesDrawerAcceptsOnlyPicturesWithABitmap) {
  ISurfaceHote* pcl = pclSurface(10, 10, IMainPnt::SURFACE_IMAGE);
  IDessineurImageHote* pclDessineur = pcl->pclGetDessineurImage();
  ASSERT_NE(pclDessineur, nullptr);
  EXPECT_EQ(pclDessineur->pclGetPeintre(), nullptr) << "the surface draws images itself";
  IBitmapHote* pclPixels = pcl->pGetBitmap();
  IImageHote* pclRaster = m_clPeintre.pCreeImageDepuisSource(pclPixels);
  pclPixels->vLibere();
  klvm::CImageHote* pclSvg = pclCharge("rouge.svg");
  klvm::CImageHote* pclPdf = pclCharge("deux.pdf");
  auto* pclVide = new klvm::CImageHote;
  EXPECT_TRUE(pclDessineur->bAccepte(pclRaster));
  EXPECT_FALSE(pclDessineur->bAccepte(pclSvg));
  EXPECT_FALSE(pclDessineur->bAccepte(pclPdf));
  EXPECT_FALSE(pclDessineur->bAccepte(pclVide));
  EXPECT_FALSE(pclDessineur->bAccepte(nullptr));
  // A count of 2 shows that the getter handed over a reference of its own. It takes two releases
  // to give back both, and the drawer is let go before its surface.
  EXPECT_EQ(pclDessineur->AddRef(), 2u);
  EXPECT_EQ(pclDessineur->vLibere(), 1u);
  pclDessineur->vLibere();
  // The casts give the list a single element type, without which the loop would not compile.
  for (IImageHote* pclImage : {pclRaster, static_cast<IImageHote*>(pclSvg), static_cast<IImageHote*>(pclPdf),
                               static_cast<IImageHote*>(pclVide)})
    pclImage->vLibere();
  pcl->vLibere();
}

// Each damaged text is tried from a file and from memory on the same object, which must still
// report no width and an empty format after both. The drawing of zero width is well-formed XML, so
// it is turned down for its size and not for its syntax.
TEST_F(ImageVectorielle, DamagedDrawingsLoadAsNothing) {
  const std::string aDegats[] = {
      SVG_ROUGE.substr(0, SVG_ROUGE.size() / 2),          // cut short
      "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect",  // never closed
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"10\"/>",  // draws nowhere
      "not a drawing, though it says <svg",
  };
  for (const std::string& s : aDegats) {
    SCOPED_TRACE(s);
    Ecrit("abime.svg", s);
    auto* pcl = new klvm::CImageHote;
    EXPECT_FALSE(pcl->bCharge(0, sNom("abime.svg").c_str(), 0, nullptr));
    EXPECT_FALSE(pcl->bChargeMemoire(s.data(), uint32_t(s.size()), nullptr));
    EXPECT_EQ(pcl->nGetLargeur(), 0);
    EXPECT_EQ(std::u16string(pcl->pszGetFormat()), u"");
    pcl->vLibere();
  }
  // a damaged file leaves the drawing loaded before
  klvm::CImageHote* pclSvg = pclCharge("rouge.svg");
  // The new drawing replaces the old one only when it loads, so the width is still the 40 of the
  // first file.
  EXPECT_FALSE(pclSvg->bChargeMemoire(aDegats[0].data(), uint32_t(aDegats[0].size()), nullptr));
  EXPECT_EQ(pclSvg->nGetLargeur(), 40);
  pclSvg->vLibere();
}

}  // namespace
