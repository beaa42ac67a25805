// Colours of appointment categories, and the field an agenda record's selector designates.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

inline constexpr int AGENDA_NB_COULEURS_PALETTE = 11;

// A category numbered n (1 or more) takes entry n - 1; any other text an entry from the sum of
// its upper-cased units; no category entry 0. Mode 0 uses the first palette, modes 1 and 2 the
// second (2 in lighter shades).
COLORREF AGENDA_nCouleurCategorie(const WCHAR* pszCategorie, int nMode);
// Entries past the palette repeat it with their lightness raised, then lowered, by steps.
COLORREF AGENDA_nCouleurPalette(int nIndice, int nMode);
// The first of three consecutive words, the second for selector 1, the third for selector 2.
uint32_t* AGENDA_pGetChampSelecteur(uint32_t* pEnregistrement, int nSelecteur);
