// Font sizes of CSS properties: a size code and value to a LOGFONTW height, a size in points to
// an HTML size digit, and the case-blind text comparison the property set uses.
#pragma once
#include "platform/win/WinTypes.h"

// The LOGFONTW height (negative: character height in pixels at 96 per inch) of a font size
// given by its unit code and value. The serif flag chooses the default font: 12 points with it,
// 10 without. 0 for a code outside the units.
int CSS_nTaillePoliceEnPoints(int nUnite, BOOL bSerif, double dValeur);
// The HTML size 1 to 7 of a size in points (its magnitude is taken).
int CSS_nTailleHtml(int nTaille);
// Both texts equal, character by character, ignoring case and without regard to the locale.
BOOL CSS_bEgalSansCasse(const WCHAR* psz1, const WCHAR* psz2);
