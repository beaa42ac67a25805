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
// A new surface (the caller destroys it), or null when the bytes are not a picture we decode.
// pbCouleurTransparente, when given, tells whether the format named a transparent colour.
cairo_surface_t* pDecodeImage(const uint8_t* pOctets, size_t nOctets, eFormatImage* peFormat,
                              bool* pbCouleurTransparente = nullptr);
// Whether some pixel of an image surface is not fully opaque (never for a surface without alpha).
bool bATransparence(cairo_surface_t* pSurface);

}  // namespace klvm
