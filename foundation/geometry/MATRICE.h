// Square transform matrices of doubles, dimension 3 or 4. Element (row r, column c) is at index
// r * n + c; the slots past n * n are not read.
#pragma once
#include <cstdint>

struct STMatrice {
  double ad[16];
  uint32_t nDimension;
};

void MATRICE_Copie(STMatrice* pCible, const STMatrice& source);
// The shared identity of dimension 3 or 4, built once; null for any other dimension.
const STMatrice* MATRICE_Identite(uint32_t nDimension);
// The 3 x 3 identity with sx and sy on the first two diagonal places.
void MATRICE_Echelle(STMatrice* pCible, double sx, double sy);
// The 3 x 3 identity with dx and dy in the last column: (x, y, 1) maps to (x + dx, y + dy, 1).
void MATRICE_Translation(STMatrice* pCible, double dx, double dy);
