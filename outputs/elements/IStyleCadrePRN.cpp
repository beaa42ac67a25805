/*
 * Finds the frame part of a print information object and writes the background record of a frame
 * style, with no state kept between calls.
 */
#include "outputs/elements/IStyleCadrePRN.h"

#include <algorithm>

#include "outputs/base/PRNSortie.h"
#include "outputs/export/IInfoChampImpression.h"

IInfoChampImpression_CadreEtat* PRN_pclGetCadreEtat(IInfoChampImpression* pclInfo) {
  auto* pclAvecCadre = dynamic_cast<IInfoChampImpressionCadre*>(pclInfo);
  return pclAvecCadre != nullptr ? pclAvecCadre->pclGetCadreEtat() : nullptr;
}

void PRN_vAppliqueFondCadre(IStyleCadrePRN* pclStyle, int nNuance, COLORREF nCouleur, int nStyleRemplissage) {
  nNuance = std::clamp(nNuance, 0, 200);
  // Tested after the clamp, so a negative shade counts as 0 and leaves the record untouched.
  if (pclStyle == nullptr || nNuance == 0 || nCouleur == COLORREF(-1)) return;
  STFondCadre* pstFond = pclStyle->pGetCouleurFond2();
  if (pstFond == nullptr) return;
  pstFond->nCouleur = PRN_nNuanceCouleur(nCouleur, nNuance);
  pstFond->bRempli = nStyleRemplissage == 1 ? 0 : 1;
  // fill styles 2 to 7 are hatches; the others keep the hatch the style had
  static constexpr int32_t anHachures[] = {4, 5, 2, 3, 1, 0};
  // Fill style 4 takes index 2, which is hatch 2.
  if (nStyleRemplissage >= 2 && nStyleRemplissage <= 7) pstFond->nHachure = anHachures[nStyleRemplissage - 2];
}
