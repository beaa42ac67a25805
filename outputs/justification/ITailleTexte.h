// What text layout knows of fonts: the extent of a text, in whole 96-dpi pixels.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

struct STTaille {
  int32_t cx;  // width
  int32_t cy;  // height
};

class ITailleTexte {
 public:
  // Writes the extent of the NUL-terminated text into *pTaille and returns pTaille.
  virtual STTaille* dMesure(STTaille* pTaille, LPCWSTR pszTexte) = 0;
  virtual ~ITailleTexte() = default;
};
