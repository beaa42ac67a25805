/*
 * Turns a category text into an index, and an index into a colour from one of two palettes;
 * indices past the palette reuse its entries with another lightness, worked out in HLS. A separate
 * helper picks a word of a record by selector.
 */
#include "foundation/agenda/AGENDA.h"

#include <algorithm>

#include "foundation/conversions/COULEUR.h"
#include "foundation/dates/DATE.h"
#include "foundation/text/TXT.h"

namespace {

constexpr COLORREF PALETTE_1[AGENDA_NB_COULEURS_PALETTE] = {0x69BFFF, 0xC79DFF, 0xF89DD7, 0xFFA3B2,
                                                             0xE8AF67, 0xE6C365, 0xCBD75E, 0x71E388,
                                                             0x33E4B0, 0x2BEBD8, 0x40D4FF};
constexpr COLORREF PALETTE_2[AGENDA_NB_COULEURS_PALETTE] = {0x2DBF8E, 0xE3BC6A, 0xCC8433, 0x8F8F8F,
                                                             0xFB5DAB, 0xF0298D, 0x66B3FF, 0x2F90D6,
                                                             0x40D4FF, 0xB164D7, 0xAD33CC};
constexpr double PAS_LUMINOSITE = 4.5;

}  // namespace

COLORREF AGENDA_nCouleurCategorie(const WCHAR* pszCategorie, int nMode) {
  if (pszCategorie == nullptr || *pszCategorie == 0) return AGENDA_nCouleurPalette(0, nMode);
  // Category "12" gives index 11, the first entry again but one step lighter. Text that yields no
  // number of 1 or more goes on to the sum.
  const int nNumero = DATE_nWtoi(pszCategorie);
  if (nNumero >= 1) return AGENDA_nCouleurPalette(nNumero - 1, nMode);
  // the sum wraps as the 32-bit word it is
  const uint32_t nSomme = TXT_nSommeMajuscules(pszCategorie);
  // The remainder is 0 to 32, so a text lands on a plain entry or on one of its two lighter
  // repeats.
  return AGENDA_nCouleurPalette(static_cast<int>((nSomme * 743u + 89u) % 33u), nMode);
}

COLORREF AGENDA_nCouleurPalette(int nIndice, int nMode) {
  // an index below the palette has no colour of its own: it takes the first one
  if (nIndice < 0) nIndice = 0;
  const COLORREF* pPalette = (nMode == 1 || nMode == 2) ? PALETTE_2 : PALETTE_1;
  if (nIndice < AGENDA_NB_COULEURS_PALETTE && nMode != 2) return pPalette[nIndice];
  const COLORREF nEntree = pPalette[nIndice % AGENDA_NB_COULEURS_PALETTE];
  // Index 25 gives entry 3 with k = 2, so lightness rises by 9; index 40 gives entry 7 with k = 3,
  // so it falls by 4.5. The series starts over after 121 indices.
  const int k = nIndice / AGENDA_NB_COULEURS_PALETTE % AGENDA_NB_COULEURS_PALETTE;
  if (k == 0 && nMode != 2) return nEntree;
  double adHLS[3];
  COULEUR_RGBVersHLS(adHLS, nEntree);
  double dLuminosite = k <= 2 ? adHLS[1] + k * PAS_LUMINOSITE : adHLS[1] - (k - 2) * PAS_LUMINOSITE;
  // Mode 2 comes here even for k = 0, so its plain entries are lightened too: 60 becomes 90, and
  // 50 becomes 75, raised to 80.
  if (nMode == 2)
    dLuminosite = std::clamp(dLuminosite * 1.5, 80.0, 99.0);
  else
    dLuminosite = std::clamp(dLuminosite, 10.0, 92.0);
  return COULEUR_HLSVersRGB(nullptr, adHLS[0], dLuminosite, adHLS[2]);
}

uint32_t* AGENDA_pGetChampSelecteur(uint32_t* pEnregistrement, int nSelecteur) {
  return pEnregistrement + (nSelecteur == 1 ? 1 : nSelecteur == 2 ? 2 : 0);
}
