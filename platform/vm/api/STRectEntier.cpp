/*
 * Converts rectangles between edges and position plus size, and moves, grows and compares them,
 * without reordering edges or clamping sizes.
 */
#include "platform/vm/api/STRectEntier.h"

void STRectEntier::AffecteLTRB(const RECT& rc) { SetLTRB(rc.left, rc.top, rc.right, rc.bottom); }

void STRectEntier::VersLTRB(RECT* prc) const {
  prc->left = x;
  prc->top = y;
  prc->right = x + nLargeur;
  prc->bottom = y + nHauteur;
}

void STRectEntier::SetLTRB(int32_t nGauche, int32_t nHaut, int32_t nDroite, int32_t nBas) {
  x = nGauche;
  y = nHaut;
  // Edges 10 and 30 give 20; edges given in reverse give a negative size.
  nLargeur = nDroite - nGauche;
  nHauteur = nBas - nHaut;
}

void STRectEntier::SetPositionTaille(const POINT& pt, int32_t nLarg, int32_t nHaut) {
  x = pt.x;
  y = pt.y;
  nLargeur = nLarg;
  nHauteur = nHaut;
}

STRectEntier& STRectEntier::Copie(const STRectEntier& clAutre) {
  *this = clAutre;
  return *this;
}

void STRectEntier::Gonfle(int32_t dx, int32_t dy) {
  x -= dx;
  y -= dy;
  // Twice, since the left edge has already moved by dx: x 10, width 20 and dx 3 give 7 and 26, so
  // the right edge goes from 30 to 33.
  nLargeur += 2 * dx;
  nHauteur += 2 * dy;
}

void STRectEntier::Decale(int32_t dx, int32_t dy) {
  x += dx;
  y += dy;
}

BOOL STRectEntier::bEgal(const STRectEntier& clAutre, int n) const {
  const int32_t a[4] = {x, y, nLargeur, nHauteur};
  const int32_t b[4] = {clAutre.x, clAutre.y, clAutre.nLargeur, clAutre.nHauteur};
  for (int i = 0; i < n && i < 4; ++i)
    if (a[i] != b[i]) return FALSE;
  return TRUE;
}
