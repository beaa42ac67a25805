/*
 * Maps image display values to a drawing mode and zoom, and writes a shaded colour, fill flag and
 * hatch into a frame's background record.
 */
#include "outputs/printer/PRNImprimante.h"

#include <algorithm>

#include "outputs/base/PRNSortie.h"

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

void PRN_vAppliqueFondCadre(STFondCadre* pstFond, int nNuance, COLORREF nCouleur, int nStyleRemplissage) {
  nNuance = std::clamp(nNuance, 0, 200);
  // Returns before any write, so the record keeps its earlier content; a shade of -5 clamps to 0
  // and ends here.
  if (pstFond == nullptr || nNuance == 0 || nCouleur == COLORREF(-1)) return;
  static constexpr int32_t s_anHachures[] = {4, 5, 2, 3, 1, 0};  // fill styles 2 to 7
  pstFond->nCouleur = PRN_nNuanceCouleur(nCouleur, nNuance);
  pstFond->bRempli = nStyleRemplissage == 1 ? 0 : 1;
  // Style 4 reads index 2 and gives hatch 2.
  if (nStyleRemplissage >= 2 && nStyleRemplissage <= 7) pstFond->nHachure = s_anHachures[nStyleRemplissage - 2];
}
