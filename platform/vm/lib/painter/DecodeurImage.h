// Decoding of PNG, JPEG and GIF pictures held in memory into cairo image surfaces (ARGB32,
// premultiplied), for the painter's host images.
#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>

namespace klvm {

enum class eFormatImage { Inconnu, Png, Jpeg, Gif };

eFormatImage FormatImage(const uint8_t* pOctets, size_t nOctets);
const char16_t* pszNomFormat(eFormatImage eFormat);
// The most bytes a decoded picture may take (4 a pixel): the setting KLPRINT_IMAGE_BYTES, 256 MB
// by default.
size_t nOctetsImageMax();
// A new surface (the caller destroys it), or null with errno: EFBIG for a picture whose decoded
// size passes nOctetsImageMax() (refused before any pixel is decoded), EINVAL for bytes that are
// not a picture we decode. pbCouleurTransparente, when given, tells whether the format named a
// transparent colour.
cairo_surface_t* pDecodeImage(const uint8_t* pOctets, size_t nOctets, eFormatImage* peFormat,
                              bool* pbCouleurTransparente = nullptr);
// Whether some pixel of an image surface is not fully opaque (never for a surface without alpha).
bool bATransparence(cairo_surface_t* pSurface);

}  // namespace klvm
