// Formatting into a host string, with the C runtime's wide formatted output (CRT_vsnwprintf:
// %s a UTF-16 text, %S an 8-bit one, %p a pointer).
#pragma once
#include <cstdarg>

#include "foundation/strings/CXYString.h"

// Replaces the string's content by the formatted text, in one buffer of the host's memory sized
// by the format's length bound. Returns 0, XYSTRING_TROP_GRAND when the bound reaches
// XYSTRING_LONGUEUR_MAX characters (the string is then empty), or the allocator's failure code
// (the string keeps its content). An empty result leaves the string empty. The arguments may
// point into the string's own text: the old buffer goes only once the new text is made.
int PRN_FormateChaineV(CXYString<WCHAR>& clChaine, const WCHAR* pszFormat, va_list args);
// Empties the string, then formats into it (the arguments may still point into its old text);
// returns the string.
CXYString<WCHAR>& PRN_FormateChaine(CXYString<WCHAR>& clChaine, const WCHAR* pszFormat, ...);
