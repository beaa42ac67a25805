// The background record of a frame style (16 bytes): colour (0xFF000000: none), filled flag,
// hatch, and a last word whose low byte is the opacity; the printer outputs leave that word alone.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

struct STFondCadre {
  COLORREF nCouleur;
  int32_t bRempli;
  int32_t nHachure;
  int32_t nMot;
};
static_assert(sizeof(STFondCadre) == 16, "the frame style's background record is four words");
