/*
 * Prepares a pen record for reuse: it is zeroed first, so fields not set afterwards hold 0, and
 * then its size, the caller's values and the fixed defaults are written.
 */
#include "outputs/justification/JUST.h"

#include <cstring>

void JUST_InitParamMesure(STParamMesure* pst, int32_t nStyle, int32_t nEpaisseur, COLORREF nCouleur) {
  if (pst == nullptr) return;
  std::memset(pst, 0, sizeof *pst);
  pst->nTaille = STParamMesure::TAILLE;
  pst->nStyle = nStyle;
  pst->nEpaisseur = nEpaisseur;
  pst->nCouleur = nCouleur;
  pst->nExtremites = STParamMesure::EXTREMITE_PLATE;
  pst->n14 = -1;
  pst->nJointures = STParamMesure::JOINTURE_ANGLE;
  pst->n1C = 2;
  pst->dTaillePoints = 10.0;
  pst->dEpaisseur = nEpaisseur;
}
