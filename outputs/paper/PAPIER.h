// The paper table: the 37 paper formats the library knows, with their sizes in micrometres,
// the printer parameter text that selects each one and its Windows DMPAPER code.
#pragma once
#include "platform/win/WinTypes.h"

class CTString;

struct STFormatPapier {
  INT nNumero;         // equal to the row number
  INT nLargeur;        // micrometres
  INT nHauteur;        // micrometres
  INT nMessage;        // message number of the format's display name
  const WCHAR* pszNom; // parameter text that selects the format ("FORMATPAPIER = A4")
  INT nCodeWindows;    // DMPAPER code
};

inline constexpr int PAPIER_NB_FORMATS = 37;
extern const STFormatPapier PAPIER_tabFormats[PAPIER_NB_FORMATS];

// Windows DMPAPER codes that the settings handle by name.
inline constexpr int DMPAPER_A3 = 8;
inline constexpr int DMPAPER_A4 = 9;

// Lookups are linear in row order; the first matching row wins.
int PAPIER_nNom(int nFormat, CTString& clNom);  // name text of the row; unknown: text unchanged
void PAPIER_GetTaille(int nFormat, int& nLargeur, int& nHauteur);  // micrometres; unknown: 0, 0
int PAPIER_nDepuisCodeWindows(int nCode);        // format number, -1 when no row has the code
int PAPIER_nCodeWindows(int nFormat);            // DMPAPER code, 0 for an unknown number
int PAPIER_nDepuisTaille(int nLargeur, int nHauteur, int nDiviseur);  // 0 when none matches
