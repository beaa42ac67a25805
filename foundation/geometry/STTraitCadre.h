// One border of a frame style (32 bytes): the line of one side, or of every side.
#pragma once
#include <cstdint>

struct STTraitCadre {
  int32_t nStyle;       // line style, 1 to 4
  int32_t nMot;
  double dEpaisseur;    // pen width in mm
  uint32_t nCouleur;
  int32_t bVisible;
  uint8_t nAttribut = 0;
  uint8_t tabReserve[7] = {};
};
static_assert(sizeof(STTraitCadre) == 32, "a frame border is 32 bytes");
