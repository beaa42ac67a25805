// The text zone of a block command as the printer output describes it: the element's text, font
// and vertical alignment, and the room inside its inner margins.
#pragma once
#include "platform/win/WinTypes.h"

struct STZoneTexte {
  const WCHAR* pszTexte = nullptr;
  int nPolice = 0;
  int nCadrageVertical = 0;
  double dLargeur = 0.0;  // inner width in mm
  double dHauteur = 0.0;  // inner height in mm
};
