// Comparing names of report elements, items and sources: blanks around the texts do not count
// and characters compare ignoring case and accents.
#pragma once
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

// -1, 0 or 1. Leading spaces of both texts are skipped; in mode 1 text 1 is cut to the length
// of text 2 when longer (does text 1 begin with text 2); trailing spaces are dropped. A length
// below 0 means up to the NUL.
int STR_nCompareSansBlancs(const WCHAR* psz1, int n1, const WCHAR* psz2, int n2, int nMode);
// Equality with blanks around both texts ignored.
bool STR_bEgalSansBlancs(const CXYString<WCHAR>& s, const WCHAR* pszTexte);
// Removes the character from both ends of the text, as many times as it is there.
void STR_RogneCaractere(CXYString<WCHAR>& s, WCHAR c);
