/*
 * Writes a cairo image surface as a single-frame GIF of at most 256 colours, without transparency.
 * bEcritGif lays the pixels on white and splits them into three colour planes, which bEcritFichier
 * reduces to palette indices and encodes into a temporary file. Only a file completely written and
 * closed is then linked to the requested name.
 */
#include "platform/vm/lib/painter/EncodeurImage.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace klvm {
namespace {

// One channel of a premultiplied pixel laid on white.
GifByteType nSurBlanc(uint32_t nCanal, uint32_t nAlpha) { return GifByteType(nCanal + (255 - nAlpha)); }

// Takes over nFichier, which the caller must not close: it is closed here directly until giflib
// holds it, then by EGifCloseFile.
bool bEcritFichier(int nFichier, int nLargeur, int nHauteur, std::vector<GifByteType>& aRouge,
                   std::vector<GifByteType>& aVert, std::vector<GifByteType>& aBleu) {
  std::vector<GifByteType> aIndices(size_t(nLargeur) * size_t(nHauteur));
  GifColorType aPalette[256];
  // In and out: the quantizer may lower it, yet the palette below keeps 256 entries, because
  // GifMakeMapObject accepts only powers of two.
  int nCouleurs = 256;
  if (GifQuantizeBuffer(unsigned(nLargeur), unsigned(nHauteur), &nCouleurs, aRouge.data(), aVert.data(), aBleu.data(),
                        aIndices.data(), aPalette) == GIF_ERROR) {
    close(nFichier);
    return false;
  }
  int nErreur = 0;
  GifFileType* pGif = EGifOpenFileHandle(nFichier, &nErreur);
  if (pGif == nullptr) {
    close(nFichier);
    return false;
  }
  ColorMapObject* pPalette = GifMakeMapObject(256, aPalette);
  // The format's order is screen, image, then rows; the first failure stops the rest. The palette
  // is the screen's, so the image gets none of its own.
  bool bOk = pPalette != nullptr &&
             EGifPutScreenDesc(pGif, nLargeur, nHauteur, 8, 0, pPalette) == GIF_OK &&
             EGifPutImageDesc(pGif, 0, 0, nLargeur, nHauteur, false, nullptr) == GIF_OK;
  for (int y = 0; bOk && y < nHauteur; ++y) {
    bOk = EGifPutLine(pGif, aIndices.data() + size_t(y) * size_t(nLargeur), nLargeur) == GIF_OK;
  }
  // Accepts null, and giflib took its own copy with the screen description.
  GifFreeMapObject(pPalette);
  // closes the file handle too
  if (EGifCloseFile(pGif, &nErreur) != GIF_OK) bOk = false;
  // Closing writes the GIF's trailer, so its failure counts as a failed write.
  return bOk;
}

}  // namespace

bool bEcritGif(cairo_surface_t* pSurface, const std::string& sChemin) {
  if (pSurface == nullptr || cairo_surface_get_type(pSurface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const int nLargeur = cairo_image_surface_get_width(pSurface);
  const int nHauteur = cairo_image_surface_get_height(pSurface);
  const cairo_format_t eFormat = cairo_image_surface_get_format(pSurface);
  // GIF stores its sizes in 16 bits, hence 65535.
  if (nLargeur <= 0 || nHauteur <= 0 || nLargeur > 65535 || nHauteur > 65535 ||
      (eFormat != CAIRO_FORMAT_ARGB32 && eFormat != CAIRO_FORMAT_RGB24)) {
    return false;
  }
  cairo_surface_flush(pSurface);
  const size_t nPixels = size_t(nLargeur) * size_t(nHauteur);
  std::vector<GifByteType> aRouge(nPixels), aVert(nPixels), aBleu(nPixels);
  const unsigned char* pDonnees = cairo_image_surface_get_data(pSurface);
  const int nPas = cairo_image_surface_get_stride(pSurface);
  for (int y = 0; y < nHauteur; ++y) {
    const auto* pLigne = reinterpret_cast<const uint32_t*>(pDonnees + size_t(y) * size_t(nPas));
    for (int x = 0; x < nLargeur; ++x) {
      const uint32_t n = pLigne[x];
      // RGB24 leaves the top byte undefined, so it is taken as opaque. In ARGB32, a black pixel of
      // alpha 128 becomes 0 + 127 = 127 on white.
      const uint32_t nAlpha = eFormat == CAIRO_FORMAT_ARGB32 ? n >> 24 : 255;
      // The planes are packed without the stride's padding, as GifQuantizeBuffer expects.
      const size_t i = size_t(y) * size_t(nLargeur) + size_t(x);
      aRouge[i] = nSurBlanc((n >> 16) & 0xFF, nAlpha);
      aVert[i] = nSurBlanc((n >> 8) & 0xFF, nAlpha);
      aBleu[i] = nSurBlanc(n & 0xFF, nAlpha);
    }
  }
  // Written under a temporary name beside it and linked to its name once complete: the name
  // never shows a part of a picture, and an existing file of that name is never replaced.
  std::string sTemporaire = sChemin + ".XXXXXX";
  // Replaces the X's in place, so sTemporaire then holds the real name used by link and unlink.
  const int nFichier = mkostemp(sTemporaire.data(), O_CLOEXEC);
  if (nFichier < 0) return false;
  // mkostemp creates the file readable by its owner alone.
  fchmod(nFichier, 0644);
  bool bFait = bEcritFichier(nFichier, nLargeur, nHauteur, aRouge, aVert, aBleu);
  // link fails when the name exists, which makes the whole call return false.
  bFait = bFait && link(sTemporaire.c_str(), sChemin.c_str()) == 0;
  // Done on success and failure alike; after a successful link the picture remains under its final
  // name.
  unlink(sTemporaire.c_str());
  return bFait;
}

}  // namespace klvm
