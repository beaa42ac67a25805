// Decoding pictures from bytes: a whole JPEG gives its pixels, and one cut short is refused
// rather than completed with grey rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/vm/lib/painter/DecodeurImage.h"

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

}  // namespace
