/*
 * Converts colours between packed RGB bytes and hue, lightness and saturation. Both directions
 * work on fractions from 0 to 1 and scale to percent or bytes only at the edges.
 */
#include "foundation/conversions/COULEUR.h"

#include <algorithm>

namespace {
// The cast drops the fraction, so 127.5 becomes 127.
BYTE Octet(double d) { return static_cast<BYTE>(std::clamp(d, 0.0, 255.0)); }
}  // namespace

void COULEUR_RGBVersHLS(double adHLS[3], COLORREF nCouleur) {
  const double r = (nCouleur & 0xFF) / 255.0, g = (nCouleur >> 8 & 0xFF) / 255.0, b = (nCouleur >> 16 & 0xFF) / 255.0;
  const double dMax = std::max({r, g, b}), dMin = std::min({r, g, b});
  const double l = (dMax + dMin) / 2;
  double h = 0, s = 0;
  if (dMax != dMin) {
    const double d = dMax - dMin;
    s = l <= 0.5 ? d / (dMax + dMin) : d / (2 - dMax - dMin);
    const double rc = (dMax - r) / d, gc = (dMax - g) / d, bc = (dMax - b) / d;
    // The distances run from 0 for the strongest channel to 1 for the weakest. Starting red at 6
    // keeps the hue positive: yellow gives 7, then 420 degrees, brought back to 60.
    if (r == dMax) h = 6 + bc - gc;
    else if (g == dMax) h = 2 + rc - bc;
    else h = 4 + gc - rc;
    h *= 60;
    if (h < 0) h += 360;
    if (h > 360) h -= 360;
  }
  adHLS[0] = h;
  adHLS[1] = std::clamp(l * 100, 0.0, 100.0);
  adHLS[2] = std::clamp(s * 100, 0.0, 100.0);
}

BYTE COULEUR_nComposante(double m1, double m2, double dTeinte) {
  // One turn is enough, since the callers' shift of 120 degrees leaves a hue of 0..360 within
  // -120..480.
  if (dTeinte < 0) dTeinte += 360;
  else if (dTeinte > 360) dTeinte -= 360;
  double v;
  if (dTeinte < 60) v = m1 + (m2 - m1) * dTeinte / 60;
  else if (dTeinte < 180) v = m2;
  else if (dTeinte < 240) v = m1 + (m2 - m1) * (240 - dTeinte) / 60;
  else v = m1;
  return Octet(v * 255);
}

COLORREF COULEUR_HLSVersRGB(COLORREF* pnCouleur, double dTeinte, double dLuminosite, double dSaturation) {
  COLORREF nCouleur;
  if (dSaturation == 0) {
    const BYTE n = Octet(dLuminosite * 255 / 100);
    nCouleur = n | n << 8 | COLORREF{n} << 16;
  } else {
    const double l = dLuminosite / 100, s = dSaturation / 100;
    // m2 is the strongest channel level and m1 the weakest. Hue 0, lightness 50, saturation 100
    // gives m2 = 1 and m1 = 0, hence 0x0000FF, pure red.
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    nCouleur = COULEUR_nComposante(m1, m2, dTeinte + 120) | COULEUR_nComposante(m1, m2, dTeinte) << 8 |
               COLORREF{COULEUR_nComposante(m1, m2, dTeinte - 120)} << 16;
  }
  if (pnCouleur) *pnCouleur = nCouleur;
  return nCouleur;
}
