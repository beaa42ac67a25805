// Search in counted UTF-16 buffers.
#pragma once
#include "platform/win/WinTypes.h"

// Index of the first occurrence of the searched text at or after nDebut, -1 when absent, when
// the searched length is below 1 or when nDebut + searched length passes the buffer's length.
int STR_nChercheTexte(const WCHAR* pBuffer, int nLongueur, const WCHAR* pCherche, int nLongueurCherche, int nDebut);
