// Replacement of texts inside host strings.
#pragma once
#include "platform/win/WinTypes.h"

template <typename T>
class CXYString;

// Replaces, from nDebut on, every occurrence of the searched text (occurrences do not overlap)
// by the replacement, building the new text in one allocation. Nothing when the string is null
// or empty, when nothing is found, or when the new text cannot be allocated.
void STR_RemplaceTexte(CXYString<WCHAR>* pTexte, const WCHAR* pCherche, int nLongueurCherche,
                       const WCHAR* pRemplace, int nLongueurRemplace, int nDebut);
// The same with NUL-terminated texts; nothing for an empty searched text, a null replacement is empty.
void STR_RemplaceTexteSz(CXYString<WCHAR>* pTexte, const WCHAR* pszCherche, const WCHAR* pszRemplace, int nDebut);
