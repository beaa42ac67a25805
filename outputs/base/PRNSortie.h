// Helpers of the outputs: formatting into texts, colour shades, the per-side record of framed
// boxes and the text metrics of a host drawing surface.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

class CTString;
class IPoliceHote;
class ISurfaceHote;

// Four words, one per side of a framed box (top, right, bottom, left).
struct STQuatreMots {
  int32_t an[4];
};

// printf-style formatting into the text (CTString::FormatV); returns the text.
const WCHAR* PRN_FormateTexte(CTString& clSortie, const WCHAR* pszFormat, ...);
// The colour at a percentage of intensity: 0 white, 100 the colour itself, 200 black; the
// percentage is clamped to 0..200.
COLORREF PRN_nNuanceCouleur(COLORREF nCouleur, int nPourcentage);
void PRN_RemplitQuatre(STQuatreMots& stSortie, int32_t nValeur);
// The metrics of the font (the surface's current font for null), from the doubles the host
// gives: the TEXTMETRICW is zeroed first and stays so without a surface or font.
void PRN_GetTextMetrics(ISurfaceHote* pclSurface, TEXTMETRICW* ptm, IPoliceHote* pclPolice);
