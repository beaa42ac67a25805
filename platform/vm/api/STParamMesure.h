// The line description that the host's drawing surface strokes lines and outlines with: 64 bytes,
// 32-bit words and two doubles. The library fills it; the surface reads the width, the colour,
// the line ends and the corners.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/win/WinTypes.h"

struct STParamMesure {
  static constexpr uint32_t TAILLE = 64;
  // line ends (word 16)
  static constexpr int32_t EXTREMITE_PLATE = 0;
  static constexpr int32_t EXTREMITE_RONDE = 1;
  static constexpr int32_t EXTREMITE_CARREE = 2;
  // corners where two segments meet (word 24)
  static constexpr int32_t JOINTURE_ANGLE = 0;
  static constexpr int32_t JOINTURE_BISEAU = 1;
  static constexpr int32_t JOINTURE_RONDE = 2;

  uint32_t nTaille;         // 0: 64
  int32_t nStyle;           // 4: 0 a solid line
  int32_t nEpaisseur;       // 8: device units
  COLORREF nCouleur;        // 12
  int32_t nExtremites;      // 16
  int32_t n14;              // 20: -1
  int32_t nJointures;       // 24
  int32_t n1C;              // 28: 2
  double dTaillePoints;     // 32: 10.0
  int32_t an28[3];          // 40: 0
  uint32_t nAlignement;     // 52: 0, so that the double after it is aligned
  double dEpaisseur;        // 56: the width again
};
static_assert(sizeof(STParamMesure) == STParamMesure::TAILLE);
static_assert(offsetof(STParamMesure, dTaillePoints) == 32 && offsetof(STParamMesure, dEpaisseur) == 56);
