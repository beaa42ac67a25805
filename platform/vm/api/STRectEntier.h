// An integer rectangle held as position and size, with its conversions from and to the
// left-top-right-bottom form of RECT.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

struct STRectEntier {
  int32_t x;
  int32_t y;
  int32_t nLargeur;
  int32_t nHauteur;

  void DepuisLTRB(const RECT& rc) { AffecteLTRB(rc); }
  void AffecteLTRB(const RECT& rc);
  void VersLTRB(RECT* prc) const;
  void SetLTRB(int32_t nGauche, int32_t nHaut, int32_t nDroite, int32_t nBas);
  void SetPositionTaille(const POINT& pt, int32_t nLarg, int32_t nHaut);
  STRectEntier& Copie(const STRectEntier& clAutre);
  void Vide() { *this = STRectEntier{0, 0, 0, 0}; }
  void SetX(int32_t n) { x = n; }
  void SetY(int32_t n) { y = n; }
  // Grows by dx on the left and the right, by dy at the top and the bottom.
  void Gonfle(int32_t dx, int32_t dy);
  void Decale(int32_t dx, int32_t dy);
  // 1 when the first n of the four words are equal (n <= 0 gives 1; n above 4 compares four).
  BOOL bEgal(const STRectEntier& clAutre, int n) const;
};
