// Line descriptions for the host's drawing surface: the pen that check marks, input boxes and tree
// lines are stroked with.
#pragma once
#include <cstdint>

#include "platform/vm/api/STParamMesure.h"

// Fills the record as a solid pen of that style, width (device units) and colour, with flat ends
// and mitred corners; a null record is left alone.
void JUST_InitParamMesure(STParamMesure* pst, int32_t nStyle, int32_t nEpaisseur, COLORREF nCouleur);
