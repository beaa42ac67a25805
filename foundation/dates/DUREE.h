// Plain texts of durations: a signed count of milliseconds as days, hours, minutes, seconds
// and the part below the second.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

inline constexpr WCHAR DUREE_FORMAT_MILLIEMES[] = u"%d%02d%02d%02d%03d";
inline constexpr WCHAR DUREE_FORMAT_CENTIEMES[] = u"%d%02d%02d%02d%02d";  // hundredths, rounded half up

// Writes days, hours, minutes, seconds and the sub-second part through the format (only %d
// with an optional 0 flag and width, and %%), after "-" for a negative duration; never more
// than nTaille units with the terminator. Returns the units the format wrote (the sign not
// counted), or -1 when the text did not fit (it is then cut and terminated).
int DUREE_nVersTexte(const int64_t* pnMillisecondes, WCHAR* pszSortie, const WCHAR* pszFormat, int nTaille);
// Reads an optional sign ("+", "-" or their full-width forms) and at least ten digits: from the
// end 3 for milliseconds, 2 seconds, 2 minutes, 2 hours, and all leading ones days.
// 0, 112 when fewer than ten characters follow the sign, 102 when one of them is not a digit.
int DUREE_nLitTexteBrut(int64_t* pnSortie, const WCHAR* pszTexte);
