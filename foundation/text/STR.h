// Search in counted UTF-16 buffers.
#pragma once
#include "platform/win/WinTypes.h"

// Index of the first occurrence of the searched text at or after nDebut, -1 when absent, when
// the searched length is below 1 or when nDebut + searched length passes the buffer's length.
int STR_nChercheTexte(const WCHAR* pBuffer, int nLongueur, const WCHAR* pCherche, int nLongueurCherche, int nDebut);

// --- 8-bit host strings: positions and lengths count bytes --------------------------------------
template <typename T>
class CXYString;

// Out (released first) receives nOctets bytes from nDebut, or the rest from nDebut when nOctets
// is negative or passes the end. Nothing is copied when nDebut is outside the source or nOctets
// is 0. Returns the copy's code (0 when nothing is copied).
int STR_bExtraitOctets(const CXYString<char>& clSource, CXYString<char>& clSortie, int nDebut, int nOctets);
// The first nOctets bytes, or from nDebut; out is empty when the copy fails. Returns out.
CXYString<char>& STR_GaucheOctets(const CXYString<char>& clSource, CXYString<char>& clSortie, int nOctets);
CXYString<char>& STR_MilieuOctets(const CXYString<char>& clSource, CXYString<char>& clSortie, int nDebut, int nOctets);
// Appends the source; the target takes the source's end mark. Returns 0 or the growth code.
int STR_AjouteOctets(CXYString<char>& clCible, const CXYString<char>& clSource);
// Index of the first occurrence of the pattern at or after nDebut; -1 when absent, when the
// pattern length is below 1 or when nDebut + pattern length passes the size.
int STR_nChercheOctets(const char* pBuffer, int nTaille, const char* pMotif, int nLongueurMotif, int nDebut);
// Cuts to the first nOctets bytes when 0 <= nOctets < length; a shared buffer is left to its
// other holders and this string gets its own copy.
void STR_TronqueOctets(CXYString<char>& cl, int nOctets);
// printf-style formatting into the string: 0, or XYSTRING_TROP_GRAND with the string unchanged.
int STR_nFormateOctets(CXYString<char>& cl, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
// The text in the code page of the host's 8-bit texts; returns the conversion code.
int STR_nUnicodeVersOctets(CXYString<char>& clSortie, const WCHAR* pszTexte);
