// Decoding pictures from bytes: a whole JPEG gives its pixels, and one cut short is refused
// rather than completed with grey rows; what a loaded picture tells of its transparency.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/vm/lib/painter/CImageHote.h"
#include "platform/vm/lib/painter/DecodeurImage.h"
#include "tests/support/ImagesEssai.h"

namespace {

// A mostly red JPEG of the given size, encoded by libjpeg; its green varies so that the picture's
// data, not its tables, makes most of the file.
std::vector<uint8_t> Jpeg(int nLargeur, int nHauteur) {
  jpeg_compress_struct info;
  jpeg_error_mgr erreur;
  info.err = jpeg_std_error(&erreur);
  jpeg_create_compress(&info);
  unsigned char* p = nullptr;
  unsigned long n = 0;
  jpeg_mem_dest(&info, &p, &n);
  info.image_width = JDIMENSION(nLargeur);
  info.image_height = JDIMENSION(nHauteur);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> aLigne(size_t(nLargeur) * 3);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < nLargeur; ++x) {
      aLigne[size_t(x) * 3] = 255;
      aLigne[size_t(x) * 3 + 1] = JSAMPLE((x * 7 + info.next_scanline * 13) % 64);
    }
    JSAMPROW pLigne = aLigne.data();
    jpeg_write_scanlines(&info, &pLigne, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> a(p, p + n);
  std::free(p);
  return a;
}

TEST(DecodeurImage, DecodesAWholeJpegAndRefusesOneCutShort) {
  const std::vector<uint8_t> a = Jpeg(256, 192);
  klvm::eFormatImage eFormat = klvm::eFormatImage::Inconnu;
  cairo_surface_t* pSurface = klvm::pDecodeImage(a.data(), a.size(), &eFormat);
  ASSERT_NE(pSurface, nullptr);
  EXPECT_EQ(eFormat, klvm::eFormatImage::Jpeg);
  EXPECT_EQ(cairo_image_surface_get_width(pSurface), 256);
  EXPECT_EQ(cairo_image_surface_get_height(pSurface), 192);
  uint32_t nPixel = 0;
  std::memcpy(&nPixel, cairo_image_surface_get_data(pSurface), 4);
  EXPECT_GT((nPixel >> 16) & 0xFF, 0xD0u) << "red";
  EXPECT_LT(nPixel & 0xFF, 0x20u);
  cairo_surface_destroy(pSurface);

  EXPECT_EQ(klvm::pDecodeImage(a.data(), a.size() * 3 / 4, nullptr), nullptr) << "a file that ends before its image";
}

// A 3 x 2 PNG, opaque grey, with its first pixel of the given alpha (cairo writes the alpha
// channel only when a pixel needs it).
std::vector<uint8_t> Png(cairo_format_t eFormat, double dAlphaPremier) {
  cairo_surface_t* p = cairo_image_surface_create(eFormat, 3, 2);
  cairo_t* c = cairo_create(p);
  cairo_set_source_rgb(c, 0.5, 0.5, 0.5);
  cairo_paint(c);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(c, 0.5, 0.5, 0.5, dAlphaPremier);
  cairo_rectangle(c, 0, 0, 1, 1);
  cairo_fill(c);
  cairo_destroy(c);
  std::vector<uint8_t> a = kltest::aOctetsPng(p);
  cairo_surface_destroy(p);
  return a;
}

// A 4 x 1 GIF of indices 0 0 1 1, with colour nTransparent (or none for -1) transparent.
std::vector<uint8_t> Gif(int nTransparent) {
  return kltest::aOctetsGif(4, 1, {{0, 0, 0}, {255, 255, 255}, {9, 9, 9}, {7, 7, 7}}, {0, 0, 1, 1}, nTransparent);
}

TEST(DecodeurImage, APictureTellsWhetherItLetsTheBackgroundThrough) {
  const struct Cas {
    const char* pszNom;
    std::vector<uint8_t> a;
    BOOL bTransparence, bCouleur;
    int nBits;
  } tabCas[] = {
      {"opaque png without alpha", Png(CAIRO_FORMAT_RGB24, 1.0), 0, 0, 24},
      {"png with a see-through pixel", Png(CAIRO_FORMAT_ARGB32, 0.5), 1, 0, 32},
      {"jpeg", Jpeg(8, 8), 0, 0, 24},
      {"gif without a transparent colour", Gif(-1), 0, 0, 24},
      {"gif whose transparent colour is used", Gif(1), 1, 1, 32},
      {"gif whose transparent colour is unused", Gif(3), 0, 1, 32},
  };
  for (const Cas& k : tabCas) {
    auto* pclImage = new klvm::CImageHote;
    ASSERT_TRUE(pclImage->bChargeMemoire(k.a.data(), uint32_t(k.a.size()), nullptr)) << k.pszNom;
    EXPECT_EQ(pclImage->bATransparence(), k.bTransparence) << k.pszNom;
    EXPECT_EQ(pclImage->bACouleurTransparente(), k.bCouleur) << k.pszNom;
    EXPECT_EQ(pclImage->nGetBitsParPixel(), k.nBits) << k.pszNom;
    // a picture replaced by another answers for the new one
    const std::vector<uint8_t> aOpaque = Png(CAIRO_FORMAT_RGB24, 1.0);
    ASSERT_TRUE(pclImage->bChargeMemoire(aOpaque.data(), uint32_t(aOpaque.size()), nullptr));
    EXPECT_FALSE(pclImage->bATransparence() || pclImage->bACouleurTransparente()) << k.pszNom;
    pclImage->vLibere();
  }
  auto* pclVide = new klvm::CImageHote;
  EXPECT_FALSE(pclVide->bATransparence());
  EXPECT_FALSE(pclVide->bACouleurTransparente());
  EXPECT_EQ(pclVide->nGetBitsParPixel(), 0);
  pclVide->vLibere();
}

}  // namespace
