// Colours (0x00BBGGRR, red in the low byte) to and from hue, lightness and saturation: hue in
// degrees 0..360, lightness and saturation in percent 0..100.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

// adHLS receives hue, lightness, saturation. A hue of exactly 360 stays 360.
void COULEUR_RGBVersHLS(double adHLS[3], COLORREF nCouleur);
// Returns the colour and writes it to *pnCouleur when given.
COLORREF COULEUR_HLSVersRGB(COLORREF* pnCouleur, double dTeinte, double dLuminosite, double dSaturation);
// One channel of the double-hexcone model, as a byte.
BYTE COULEUR_nComposante(double m1, double m2, double dTeinte);
