/*
 * Turns an image display value into a drawing mode and zoom; clamping comes first, so 5000 is
 * treated as 999 and gives mode 6.
 */
#include "outputs/printer/PRN.h"

#include <algorithm>

int PRN_nModeAffichageImage(int* pnMode, int nAffichage, BOOL bTailleNaturelle) {
  const int nValeur = std::clamp(nAffichage, -1, 999);
  int nMode = 3;
  int nZoom = 100;
  switch (nValeur) {
    case 1: nMode = 4; break;
    case -1: nMode = bTailleNaturelle ? 1 : 3; break;
    case 0: nMode = 5; break;
    case 999: nMode = 6; break;
    default: nZoom = bTailleNaturelle ? nValeur : 100; break;
  }
  if (pnMode) *pnMode = nMode;
  return nZoom;
}
