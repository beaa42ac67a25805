/*
 * Intersects, tests and fills integer rectangles whose right and bottom edges are exclusive.
 * RECT_bIntersecte and RECT_bContient expect ordered edges; their variants pass copies through
 * Ordonne, so the caller's edges may be reversed.
 */
#include "foundation/geometry/RECT.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {
RECT Ordonne(const RECT& rc) {
  return {std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
          std::max(rc.top, rc.bottom)};
}
}  // namespace

BOOL RECT_bIntersecte(RECT* prcSortie, const RECT& a, const RECT& b) {
  // Spans 0 to 10 and 10 to 20 fail b.left < a.right (10 < 10).
  const bool bRencontre = a.left < a.right && a.top < a.bottom && b.left < b.right && b.top < b.bottom &&
                          a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  if (!bRencontre) {
    *prcSortie = {0, 0, 0, 0};
    return FALSE;
  }
  *prcSortie = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
  return TRUE;
}

BOOL RECT_bIntersection(RECT* prcSortie, const RECT& a, const RECT& b) {
  if (!RECT_bIntersecte(prcSortie, Ordonne(a), Ordonne(b))) return FALSE;
  // Reads a and b after the output is written, so prcSortie must not point to either.
  if (a.left > a.right || b.left > b.right) std::swap(prcSortie->left, prcSortie->right);
  return TRUE;
}

BOOL RECT_bEstVide(const RECT& rc) {
  // Widening to 64 bits first keeps the subtraction from overflowing; reversed edges give a
  // negative size and count as empty.
  return int64_t{rc.right} - rc.left < 1 || int64_t{rc.bottom} - rc.top < 1;
}

BOOL RECT_bContient(const RECT& rc, LONG x, LONG y) {
  return rc.left <= x && x < rc.right && rc.top <= y && y < rc.bottom;
}

BOOL RECT_bContientPoint(const RECT& rc, const POINT& pt) { return RECT_bContient(Ordonne(rc), pt.x, pt.y); }

BOOL RECT_bSet(RECT* prc, LONG nGauche, LONG nHaut, LONG nDroite, LONG nBas) {
  if (!prc) return FALSE;
  *prc = {nGauche, nHaut, nDroite, nBas};
  return TRUE;
}

void RECT_RAZ(RECT* prc) { *prc = {0, 0, 0, 0}; }
