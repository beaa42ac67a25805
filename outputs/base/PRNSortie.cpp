/*
 * Formats text, shades colours one byte at a time, and turns the metrics a host surface reports as
 * doubles into a TEXTMETRICW. The functions don't call one another and share no state; results go
 * into the caller's object or the return value.
 */
#include "outputs/base/PRNSortie.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <iterator>

#include "foundation/strings/CTString.h"
#include "platform/vm/api/ISurfaceHote.h"

const WCHAR* PRN_FormateTexte(CTString& clSortie, const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  clSortie.FormatV(pszFormat, args);
  va_end(args);
  return clSortie.pszGetTexte();
}

namespace {

// One component scaled and offset as the shade rule says: the product capped at 255 and
// truncated, the sum kept to its low 8 bits.
uint32_t nComposante(double dProduit, uint32_t nDecalage) {
  // Capping before the cast keeps the value within a byte, while the mask makes the later sum
  // wrap: 200 plus an offset of 100 would give 44.
  const auto n = static_cast<uint32_t>(std::min(dProduit, 255.0));
  return (n + nDecalage) & 0xFF;
}

COLORREF nGris(int nFacteur) {
  const uint32_t c = nComposante(255.0 * nFacteur / 100.0, 0);
  return c | c << 8 | c << 16;
}

}  // namespace

COLORREF PRN_nNuanceCouleur(COLORREF nCouleur, int nPourcentage) {
  const int p = std::clamp(nPourcentage, 0, 200);
  // Black can only lighten, so anything from 100 upwards stays black; 50 gives 127.5, cut to 127
  // in each component.
  if (nCouleur == 0) return nGris(100 - std::min(p, 100));
  if (nCouleur == 0xFFFFFF) return nGris(100 - std::max(p - 100, 0));
  COLORREF nResultat = 0;
  for (int nDecalage = 0; nDecalage < 24; nDecalage += 8) {
    const uint32_t c = (nCouleur >> nDecalage) & 0xFF;
    // For a component of 100, 150 percent gives 100 * 50 / 100 = 50, and 50 percent gives 155 * 50
    // / 100 = 77 after truncation, plus 100, so 177.
    const uint32_t n = p > 100 ? nComposante(c * (200.0 - p) / 100.0, 0)
                               : nComposante((255.0 - c) * (100.0 - p) / 100.0, c);
    nResultat |= n << nDecalage;
  }
  return nResultat;
}

void PRN_RemplitQuatre(STQuatreMots& stSortie, int32_t nValeur) { std::fill(std::begin(stSortie.an), std::end(stSortie.an), nValeur); }

void PRN_GetTextMetrics(ISurfaceHote* pclSurface, TEXTMETRICW* ptm, IPoliceHote* pclPolice) {
  if (ptm == nullptr) return;
  std::memset(ptm, 0, sizeof(*ptm));
  double ad[ISurfaceHote::NB_METRIQUES] = {};
  if (pclSurface == nullptr || !pclSurface->bGetMetriques(pclPolice, ad)) return;
  // The order of these addresses must follow the order in which the host fills the array, since
  // they are paired by index.
  LONG* apn[ISurfaceHote::NB_METRIQUES] = {
      &ptm->tmHeight,         &ptm->tmAscent,   &ptm->tmDescent,          &ptm->tmInternalLeading,
      &ptm->tmExternalLeading, &ptm->tmAveCharWidth, &ptm->tmMaxCharWidth, &ptm->tmWeight,
      &ptm->tmOverhang,       &ptm->tmDigitizedAspectX, &ptm->tmDigitizedAspectY};
  for (int i = 0; i < ISurfaceHote::NB_METRIQUES; ++i) *apn[i] = static_cast<LONG>(ad[i]);
}
