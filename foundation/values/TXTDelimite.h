// Delimited texts: the part of a text between two markers U+001B "K", unescaped.
#pragma once
#include "platform/win/WinTypes.h"

class CAny;
class CTString;

// Puts the unescaped text between the first two markers into a UTF-16 text value (flags
// cleared): "\0" gives U+0000, "\\" a backslash, "\n" U+000A, a backslash before anything else
// stays. 1, or 0 when the text holds no pair of markers (out unchanged).
int TXT_bLitTexteDelimite(const WCHAR* pszTexte, CAny* pclSortie);
// The same into a CTString; 1 on success, 0 (out unchanged) otherwise.
int TXT_bExtraitTexteDelimite(const WCHAR* pszTexte, CTString* pclSortie);
