// Integer arithmetic of the Windows API subset.
#pragma once
#include "platform/win/WinTypes.h"

// a * b / c with a 64-bit intermediate, rounded half away from zero;
// -1 when c is 0 or the result does not fit in 32 bits.
int MulDiv(int nNombre, int nNumerateur, int nDenominateur);
