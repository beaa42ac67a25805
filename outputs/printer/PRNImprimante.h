// Helpers of the printer output family: the drawing mode and zoom of an image display value, and
// the background record of a frame style.
#pragma once
#include <cstdint>

#include "foundation/geometry/STFondCadre.h"
#include "platform/win/WinTypes.h"

// The language's image display value (clamped to -1..999) with the natural-size flag gives a
// drawing mode and a zoom percentage (the result):
//   1 -> mode 4; -1 -> mode 1 at natural size, else 3; 0 -> mode 5; 999 -> mode 6 (zoom 100);
//   2..998 -> mode 3, zoomed by the value at natural size, else 100.
int PRN_nModeAffichageImage(int* pnMode, int nAffichage, BOOL bTailleNaturelle);

// Fills a frame background from a shade (clamped to 0..200) of the colour and a fill style: shade
// 0 or colour -1 writes nothing; fill style 1 is unfilled; styles 2 to 7 take the hatches 4, 5, 2,
// 3, 1, 0, other styles keep the hatch.
void PRN_vAppliqueFondCadre(STFondCadre* pstFond, int nNuance, COLORREF nCouleur, int nStyleRemplissage);
