// Helpers of the printer output family: the drawing mode and zoom of an image display value.
#pragma once
#include "platform/win/WinTypes.h"

// The language's image display value (clamped to -1..999) with the natural-size flag gives a
// drawing mode and a zoom percentage (the result):
//   1 -> mode 4; -1 -> mode 1 at natural size, else 3; 0 -> mode 5; 999 -> mode 6 (zoom 100);
//   2..998 -> mode 3, zoomed by the value at natural size, else 100.
int PRN_nModeAffichageImage(int* pnMode, int nAffichage, BOOL bTailleNaturelle);
