/*
 * Turns the bytes of a PNG, JPEG or GIF into a new premultiplied ARGB32 cairo surface, the format
 * being recognised from the leading bytes alone. pDecodeImage picks one decoder by that signature;
 * each decoder checks the declared size against the byte limit before decoding pixels and gives
 * back null on failure. Errno carries the reason: bTailleAdmise leaves EFBIG, and pDecodeImage
 * turns any other failure into EINVAL. PNG and GIF read through an STLecture cursor, while JPEG
 * reads the memory directly and returns from libjpeg's errors by longjmp.
 */
#include "platform/vm/lib/painter/DecodeurImage.h"

#include <gif_lib.h>
// libjpeg's header needs FILE and size_t declared first
#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>

#include "platform/vm/api/REGLAGE.h"

namespace klvm {
namespace {

// --- PNG: cairo's own reader over the bytes ----------------------------------------------------

struct STLecture {
  // The next unread byte; the buffer stays the caller's and must outlive the decoding.
  const uint8_t* p;
  size_t nReste;
};

// Cairo needs exactly nTaille bytes, so a shorter remainder is an error and nothing is copied.
cairo_status_t LitPng(void* pContexte, unsigned char* pSortie, unsigned int nTaille) {
  auto* pst = static_cast<STLecture*>(pContexte);
  if (nTaille > pst->nReste) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(pSortie, pst->p, nTaille);
  pst->p += nTaille;
  pst->nReste -= nTaille;
  return CAIRO_STATUS_SUCCESS;
}

// Whether a picture of that size may be decoded; errno EFBIG when not.
bool bTailleAdmise(uint64_t nLargeur, uint64_t nHauteur) {
  // Dividing the limit by 4 compares pixels with pixels: 256 MB allows 67,108,864 of them, so 8192
  // x 8192 just passes. Two 32-bit sizes multiplied in 64 bits cannot overflow.
  if (nLargeur * nHauteur <= nOctetsImageMax() / 4) return true;
  errno = EFBIG;
  return false;
}

// The bytes are widened before the shift: a first byte of 0x80 or more would not fit a signed int
// shifted by 24.
uint32_t nGrandBoutiste(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// After the 8 signature bytes come the chunk's length (8 to 11), its type (12 to 15), the width
// (16 to 19) and the height (20 to 23), hence the 24 bytes needed. Data without that header goes
// on to cairo, which reports the failure itself.
cairo_surface_t* pDecodePng(const uint8_t* p, size_t n) {
  // the size is in the header chunk, which comes first
  if (n >= 24 && std::memcmp(p + 12, "IHDR", 4) == 0 && !bTailleAdmise(nGrandBoutiste(p + 16), nGrandBoutiste(p + 20)))
    return nullptr;
  STLecture st{p, n};
  cairo_surface_t* pSurface = cairo_image_surface_create_from_png_stream(LitPng, &st);
  if (cairo_surface_status(pSurface) == CAIRO_STATUS_SUCCESS) return pSurface;
  // Cairo returns an error surface rather than null, so it is the status that tells, and the
  // failed surface is still released.
  cairo_surface_destroy(pSurface);
  return nullptr;
}

// Writes one pixel of an opaque or transparent colour into an ARGB32 row.
void EcritPixel(unsigned char* pLigne, int x, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // premultiplied alpha, native-endian 32-bit words
  const uint32_t n = uint32_t{a} << 24 | uint32_t(r * a / 255) << 16 | uint32_t(g * a / 255) << 8 | uint32_t(b * a / 255);
  // The copy avoids an aliased write through the byte pointer; the word's native order is the one
  // cairo uses for ARGB32.
  std::memcpy(pLigne + 4 * x, &n, 4);
}

// The caller owns the surface. An empty size gives null, as does a size cairo cannot allocate.
cairo_surface_t* pCreeSurface(int nLargeur, int nHauteur) {
  if (nLargeur <= 0 || nHauteur <= 0) return nullptr;
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nLargeur, nHauteur);
  if (cairo_surface_status(pSurface) == CAIRO_STATUS_SUCCESS) return pSurface;
  cairo_surface_destroy(pSurface);
  return nullptr;
}

// --- JPEG: libjpeg with its failures brought back here ----------------------------------------

struct STErreurJpeg {
  // Must stay the first member: SortieErreurJpeg casts libjpeg's pointer to it back to the whole
  // structure.
  jpeg_error_mgr mgr;
  std::jmp_buf saut;
};

// libjpeg requires that error_exit never return, and its default one ends the process; the jump
// goes back to the setjmp in pDecodeJpeg.
void SortieErreurJpeg(j_common_ptr pInfo) { std::longjmp(reinterpret_cast<STErreurJpeg*>(pInfo->err)->saut, 1); }
void MessageJpeg(j_common_ptr) {}
// A file that ends before its image is damaged: libjpeg would go on to fill every row left (a
// few hundred bytes can declare a picture of a gigabyte) with grey.
void AvertissementJpeg(j_common_ptr pInfo, int nNiveau) {
  // Negative levels are warnings. Other warnings and traces are dropped, so a picture with lesser
  // damage is still decoded.
  if (nNiveau < 0 && pInfo->err->msg_code == JWRN_JPEG_EOF) SortieErreurJpeg(pInfo);
}

cairo_surface_t* pDecodeJpeg(const uint8_t* p, size_t n) {
  jpeg_decompress_struct info;
  STErreurJpeg erreur;
  info.err = jpeg_std_error(&erreur.mgr);
  erreur.mgr.error_exit = SortieErreurJpeg;
  erreur.mgr.output_message = MessageJpeg;
  erreur.mgr.emit_message = AvertissementJpeg;
  // Volatile because it is assigned after setjmp and read after longjmp; otherwise its value there
  // would be indeterminate and the surface could leak.
  cairo_surface_t* volatile pSurface = nullptr;
  // Set before the first libjpeg call that can fail. The jump runs no destructors, so no object
  // needing one may live in this function past this point.
  if (setjmp(erreur.saut)) {
    jpeg_destroy_decompress(&info);
    if (pSurface) cairo_surface_destroy(pSurface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, p, static_cast<unsigned long>(n));
  jpeg_read_header(&info, TRUE);
  // The header gives the size; the working buffers and the surface are allocated only after this
  // check.
  if (!bTailleAdmise(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  // Set between reading the header, which fills in the defaults, and starting, which fixes the
  // conversion. Grey pictures thus also come out as 3 bytes a pixel, as the loop below expects.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  pSurface = pCreeSurface(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  if (pSurface == nullptr) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  cairo_surface_flush(pSurface);
  unsigned char* pDonnees = cairo_image_surface_get_data(pSurface);
  const int nPas = cairo_image_surface_get_stride(pSurface);
  // The row belongs to libjpeg's image pool and goes with the decompressor, on the error path too.
  JSAMPARRAY pLigne = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * info.output_components, 1);
  while (info.output_scanline < info.output_height) {
    // Taken before the read, which advances output_scanline.
    const int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, pLigne, 1);
    for (int x = 0; x < static_cast<int>(info.output_width); ++x) {
      const JSAMPLE* s = pLigne[0] + 3 * x;
      EcritPixel(pDonnees + size_t(y) * nPas, x, s[0], s[1], s[2], 255);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  cairo_surface_mark_dirty(pSurface);
  return pSurface;
}

// --- GIF: the first frame, with its transparent colour ---------------------------------------

int LitGif(GifFileType* pGif, GifByteType* pSortie, int nTaille) {
  // Unlike LitPng, gives what is left when less than asked; giflib sees the short count as a read
  // failure.
  auto* pst = static_cast<STLecture*>(pGif->UserData);
  const size_t n = std::min<size_t>(size_t(nTaille), pst->nReste);
  std::memcpy(pSortie, pst->p, n);
  pst->p += n;
  pst->nReste -= n;
  return static_cast<int>(n);
}

cairo_surface_t* pDecodeGif(const uint8_t* p, size_t n, bool* pbCouleurTransparente) {
  STLecture st{p, n};
  int nErreur = 0;
  GifFileType* pGif = DGifOpen(&st, LitGif, &nErreur);
  if (pGif == nullptr) return nullptr;
  cairo_surface_t* pSurface = nullptr;
  // Opening has already read the screen size, so it is checked before DGifSlurp decodes the
  // frames. A negative size counts as 0 here and is refused by pCreeSurface.
  if (bTailleAdmise(uint64_t(std::max(pGif->SWidth, 0)), uint64_t(std::max(pGif->SHeight, 0))) && DGifSlurp(pGif) == GIF_OK && pGif->ImageCount > 0) {
    const SavedImage& image = pGif->SavedImages[0];
    // The frame's own palette goes before the file's common one; with neither, no surface is made.
    const ColorMapObject* pCouleurs = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : pGif->SColorMap;
    GraphicsControlBlock gcb{};
    // Without a graphics control block the value stays -1, which no raster index (0 to 255)
    // equals.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(pGif, 0, &gcb);
    *pbCouleurTransparente = gcb.TransparentColor != NO_TRANSPARENT_COLOR;
    pSurface = pCouleurs ? pCreeSurface(pGif->SWidth, pGif->SHeight) : nullptr;
    if (pSurface) {
      cairo_surface_flush(pSurface);
      unsigned char* pDonnees = cairo_image_surface_get_data(pSurface);
      const int nPas = cairo_image_surface_get_stride(pSurface);
      std::memset(pDonnees, 0, size_t(nPas) * pGif->SHeight);  // outside the frame: transparent
      const GifImageDesc& d = image.ImageDesc;
      for (int y = 0; y < d.Height; ++y) {
        for (int x = 0; x < d.Width; ++x) {
          const int nX = d.Left + x, nY = d.Top + y;
          // The frame may pass the screen's edges: on a screen 100 wide, a frame at 90 and 20 wide
          // keeps its columns 0 to 9.
          if (nX < 0 || nY < 0 || nX >= pGif->SWidth || nY >= pGif->SHeight) continue;
          const int nIndice = image.RasterBits[size_t(y) * d.Width + x];
          // Both the transparent index and an index beyond the palette leave the pixel cleared.
          if (nIndice == gcb.TransparentColor || nIndice >= pCouleurs->ColorCount) continue;
          const GifColorType& c = pCouleurs->Colors[nIndice];
          EcritPixel(pDonnees + size_t(nY) * nPas, nX, c.Red, c.Green, c.Blue, 255);
        }
      }
      cairo_surface_mark_dirty(pSurface);
    }
  }
  // Frees the frames and palettes; the surface holds its own copy of the pixels.
  DGifCloseFile(pGif, &nErreur);
  return pSurface;
}

}  // namespace

eFormatImage FormatImage(const uint8_t* p, size_t n) {
  // Tested first, since the comparisons below read through the pointer.
  if (p == nullptr) return eFormatImage::Inconnu;
  if (n >= 8 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0) return eFormatImage::Png;
  if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return eFormatImage::Jpeg;
  if (n >= 6 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0)) return eFormatImage::Gif;
  return eFormatImage::Inconnu;
}

const char16_t* pszNomFormat(eFormatImage eFormat) {
  switch (eFormat) {
    case eFormatImage::Png: return u"PNG";
    case eFormatImage::Jpeg: return u"JPEG";
    case eFormatImage::Gif: return u"GIF";
    default: return u"";
  }
}

size_t nOctetsImageMax() {
  constexpr size_t nDefaut = size_t(256) << 20;
  return size_t(REGLAGE_nEntier("KLPRINT_IMAGE_BYTES", nDefaut, SIZE_MAX));
}

cairo_surface_t* pDecodeImage(const uint8_t* p, size_t n, eFormatImage* peFormat, bool* pbCouleurTransparente) {
  // Clears an EFBIG left by an earlier call, which the test at the end would take for this
  // picture's.
  errno = 0;
  const eFormatImage eFormat = FormatImage(p, n);
  if (peFormat) *peFormat = eFormat;
  bool bCouleur = false;
  cairo_surface_t* pSurface = nullptr;
  switch (eFormat) {
    case eFormatImage::Png: pSurface = pDecodePng(p, n); break;
    case eFormatImage::Jpeg: pSurface = pDecodeJpeg(p, n); break;
    case eFormatImage::Gif: pSurface = pDecodeGif(p, n, &bCouleur); break;
    default: break;
  }
  // Written on failure too, as false, so the caller never reads a stale value.
  if (pbCouleurTransparente) *pbCouleurTransparente = pSurface != nullptr && bCouleur;
  if (pSurface == nullptr && errno != EFBIG) errno = EINVAL;
  return pSurface;
}

bool bATransparence(cairo_surface_t* pSurface) {
  // Without an alpha channel the top byte means nothing, so only ARGB32 is examined.
  if (pSurface == nullptr || cairo_image_surface_get_format(pSurface) != CAIRO_FORMAT_ARGB32) return false;
  cairo_surface_flush(pSurface);
  const unsigned char* pDonnees = cairo_image_surface_get_data(pSurface);
  const int nLargeur = cairo_image_surface_get_width(pSurface), nHauteur = cairo_image_surface_get_height(pSurface);
  const int nPas = cairo_image_surface_get_stride(pSurface);
  if (pDonnees == nullptr) return false;
  for (int y = 0; y < nHauteur; ++y) {
    const unsigned char* pLigne = pDonnees + size_t(y) * nPas;
    for (int x = 0; x < nLargeur; ++x) {
      uint32_t nPixel;
      std::memcpy(&nPixel, pLigne + 4 * x, 4);
      // The first pixel that is not opaque settles it; an opaque picture is read to its end.
      if ((nPixel >> 24) != 0xFF) return true;
    }
  }
  return false;
}

}  // namespace klvm
