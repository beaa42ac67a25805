/*
 * Builds 3 x 3 scale and translation matrices by copying a shared identity and overwriting two
 * slots. The shared matrices are built on first use and handed out as const, so a caller copies
 * one before changing it.
 */
#include "foundation/geometry/MATRICE.h"

#include <cstring>

namespace {
// A zero matrix and the identity built from it, for each dimension; read-only once built.
struct STMatricesPartagees {
  STMatrice zero3, identite3, zero4, identite4;

  // Members initialise in declaration order, so each zero matrix must stay declared before the
  // identity copied from it.
  STMatricesPartagees() : zero3(Zero(3)), identite3(Identite(zero3)), zero4(Zero(4)), identite4(Identite(zero4)) {}

  static STMatrice Zero(uint32_t n) {
    STMatrice m{};
    m.nDimension = n;
    return m;
  }
  static STMatrice Identite(const STMatrice& zero) {
    STMatrice m = zero;
    for (uint32_t i = 0; i < m.nDimension; ++i) m.ad[i * m.nDimension + i] = 1.0;
    return m;
  }
};

const STMatricesPartagees& Partagees() {
  static const STMatricesPartagees s_matrices;  // built once, safely, whichever thread asks first
  return s_matrices;
}
}  // namespace

void MATRICE_Copie(STMatrice* pCible, const STMatrice& source) {
  // The cap at 4 keeps the copy within the 16 slots of ad.
  const uint32_t n = source.nDimension <= 4 ? source.nDimension : 4;
  pCible->nDimension = source.nDimension;
  std::memcpy(pCible->ad, source.ad, sizeof(double) * n * n);
}

const STMatrice* MATRICE_Identite(uint32_t nDimension) {
  if (nDimension == 3) return &Partagees().identite3;
  if (nDimension == 4) return &Partagees().identite4;
  return nullptr;
}

void MATRICE_Echelle(STMatrice* pCible, double sx, double sy) {
  MATRICE_Copie(pCible, *MATRICE_Identite(3));
  pCible->ad[0] = sx;
  pCible->ad[4] = sy;
}

void MATRICE_Translation(STMatrice* pCible, double dx, double dy) {
  MATRICE_Copie(pCible, *MATRICE_Identite(3));
  // Last column: row 0 is slot 0 * 3 + 2 = 2, row 1 is slot 1 * 3 + 2 = 5.
  pCible->ad[2] = dx;
  pCible->ad[5] = dy;
}
