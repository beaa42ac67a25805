// Arbitrary bytes as an image memo's content, decoded by the painter into a host image: either a
// whole picture of the size it states comes out, or nothing does.
#include <cairo.h>

#include <cstdint>
#include <cstdlib>

#include "platform/vm/lib/painter/DecodeurImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
  if (n > (1u << 20)) return 0;
  klvm::eFormatImage eFormat = klvm::eFormatImage::Inconnu;
  bool bCouleurTransparente = false;
  cairo_surface_t* pSurface = klvm::pDecodeImage(p, n, &eFormat, &bCouleurTransparente);
  if (pSurface == nullptr) return 0;
  if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS || eFormat == klvm::eFormatImage::Inconnu ||
      eFormat != klvm::FormatImage(p, n))
    std::abort();
  // only a GIF names a transparent colour; the alpha scan reads every pixel
  if (bCouleurTransparente && eFormat != klvm::eFormatImage::Gif) std::abort();
  const bool bTransparence = klvm::bATransparence(pSurface);
  if (bTransparence && eFormat == klvm::eFormatImage::Jpeg) std::abort();
  // every row is read, so that a surface holding fewer rows than it states shows up
  cairo_surface_flush(pSurface);
  const unsigned char* pPixels = cairo_image_surface_get_data(pSurface);
  const int nPas = cairo_image_surface_get_stride(pSurface);
  const int nLargeur = cairo_image_surface_get_width(pSurface);
  unsigned nSomme = 0;
  for (int y = 0; y < cairo_image_surface_get_height(pSurface); ++y)
    for (int x = 0; x < nLargeur * 4; x += 64) nSomme += pPixels[y * nPas + x];
  cairo_surface_destroy(pSurface);
  return static_cast<int>(nSomme & 0);
}
