// Operations on left-top-right-bottom integer rectangles (RECT).
#pragma once
#include "platform/win/WinGdi.h"

// Intersection of two rectangles whose edges are in order: 1 with out = the common part when both
// are non-empty and overlap (touching edges do not); else 0 with out all zero.
BOOL RECT_bIntersecte(RECT* prcSortie, const RECT& a, const RECT& b);
// The same after putting each rectangle's edges in order; when either had left > right, the
// result's left and right are swapped back.
BOOL RECT_bIntersection(RECT* prcSortie, const RECT& a, const RECT& b);
// 1 when right - left < 1 or bottom - top < 1.
BOOL RECT_bEstVide(const RECT& rc);
// 1 when left <= x < right and top <= y < bottom.
BOOL RECT_bContient(const RECT& rc, LONG x, LONG y);
// RECT_bContient after putting the edges in order.
BOOL RECT_bContientPoint(const RECT& rc, const POINT& pt);
// 0 for a null rectangle.
BOOL RECT_bSet(RECT* prc, LONG nGauche, LONG nHaut, LONG nDroite, LONG nBas);
void RECT_RAZ(RECT* prc);
