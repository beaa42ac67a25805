// Picture files made in memory for the image suites: a cairo surface as PNG bytes, and a GIF of
// given colour indices on a palette, with a transparent colour or none.
#pragma once
#include <cairo.h>
#include <gif_lib.h>

#include <cstdint>
#include <vector>

namespace kltest {

inline std::vector<uint8_t> aOctetsPng(cairo_surface_t* pSurface) {
  std::vector<uint8_t> a;
  cairo_surface_write_to_png_stream(
      pSurface,
      [](void* pContexte, const unsigned char* pDonnees, unsigned int n) {
        auto* pa = static_cast<std::vector<uint8_t>*>(pContexte);
        pa->insert(pa->end(), pDonnees, pDonnees + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &a);
  return a;
}

// A 16 x 16 PNG of one colour (0xRRGGBB).
inline std::vector<uint8_t> aOctetsPngUni(uint32_t nCouleur) {
  cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
  cairo_t* c = cairo_create(p);
  cairo_set_source_rgb(c, (nCouleur >> 16 & 0xFF) / 255.0, (nCouleur >> 8 & 0xFF) / 255.0, (nCouleur & 0xFF) / 255.0);
  cairo_paint(c);
  cairo_destroy(c);
  std::vector<uint8_t> a = aOctetsPng(p);
  cairo_surface_destroy(p);
  return a;
}

// A GIF89a of nLargeur x nHauteur pixels, aIndices row after row; nTransparent -1 for none. The
// palette's size is a power of two.
inline std::vector<uint8_t> aOctetsGif(int nLargeur, int nHauteur, std::vector<GifColorType> aPalette,
                                       std::vector<GifPixelType> aIndices, int nTransparent = -1) {
  std::vector<uint8_t> a;
  int nErreur = 0;
  GifFileType* pGif = EGifOpen(&a, [](GifFileType* g, const GifByteType* p, int n) {
    auto* pa = static_cast<std::vector<uint8_t>*>(g->UserData);
    pa->insert(pa->end(), p, p + n);
    return n;
  }, &nErreur);
  EGifSetGifVersion(pGif, true);
  int nBits = 1;
  while ((1 << nBits) < int(aPalette.size())) ++nBits;
  ColorMapObject* pCarte = GifMakeMapObject(int(aPalette.size()), aPalette.data());
  EGifPutScreenDesc(pGif, nLargeur, nHauteur, nBits, 0, pCarte);
  if (nTransparent >= 0) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.TransparentColor = nTransparent;
    GifByteType ab[4];
    const size_t n = EGifGCBToExtension(&gcb, ab);
    EGifPutExtension(pGif, GRAPHICS_EXT_FUNC_CODE, int(n), ab);
  }
  EGifPutImageDesc(pGif, 0, 0, nLargeur, nHauteur, false, nullptr);
  for (int y = 0; y < nHauteur; ++y) EGifPutLine(pGif, aIndices.data() + size_t(y) * size_t(nLargeur), nLargeur);
  GifFreeMapObject(pCarte);
  EGifCloseFile(pGif, &nErreur);
  return a;
}

}  // namespace kltest
