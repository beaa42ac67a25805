// Digit texts of the display masks: normalising a number text (exponent, significant digits,
// decimals with rounding, width), the carry that rounding propagates, and taking the digits of
// a text.
#pragma once
#include <string>

#include "platform/win/WinTypes.h"

class CTString;

inline constexpr int TXT_TAILLE_NOMBRE = 80;  // the longest number text normalised

// nLargeur 0: no width; nDecimales -1: trailing zeros removed, else rounded half up or padded to
// that many decimals; nSignificatifs 0: all digits kept; nAlignement 1 pads on the right, 0 on
// the left; bExposant applies an "E" exponent to the digits; bSupprimeZeros removes trailing
// zeros after the point at the end. A text that does not fit the width gives "*E*".
void TXT_NormaliseNombre(const WCHAR* pszTexte, CTString& clSortie, int nLargeur, int nDecimales, int nSignificatifs,
                         int nAlignement, BOOL bExposant, BOOL bSupprimeZeros);
// Adds one to the digits from position nDernier back to nDebut (non-digits are skipped); a carry
// left over puts "1" before the leftmost digit reached.
void TXT_IncrementeChiffres(std::u16string& sTexte, int nDernier, int nDebut);
// Appends the digits "0"-"9" of the text, in order.
void TXT_ExtraitChiffres(const WCHAR* pszTexte, CTString& clSortie);
