// UTF-16 copies that may sit at odd addresses, UTF-8 validation, 8-bit texts to new UTF-16
// copies, and number texts read as doubles.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

template <typename T>
class CXYString;

// nLongueur -1: the scanned length and the terminator. With nTaille 0 the length is returned;
// otherwise min(nTaille, length) units are copied (no terminator added) and that count returned.
int TXT_nCopieVers(const WCHAR* pszTexte, int nLongueur, WCHAR* pCible, int nTaille);
// String copy, length and bounded copy (zero units fill up to n) of UTF-16 texts at any address.
void TXT_CopieNonAlignee(void* pCible, const void* pSource);
int TXT_nLongueurNonAlignee(const void* pTexte);
void TXT_CopieNNonAlignee(void* pCible, const void* pSource, int n);
// nOctets -1: up to the NUL. A null text is valid only with a count of 0.
BOOL TXT_bEstUTF8Valide(const char* pOctets, int nOctets);
// A new UTF-16 copy (C heap, the caller frees it) of an 8-bit text in the code page; nLongueur -1
// means up to the NUL. Null when the heap refuses.
WCHAR* TXT_pDupliqueVersW(const char* pszTexte, int nLongueur, UINT nCodePage);

// Prepares a number text for reading: null for an empty text, a text starting with a letter or
// with "0x" (after white space and one sign). A text holding "d" or "D" (an exponent written
// with D) is copied with that character made "E", into the buffer when it fits, else into the
// spare string, and the copy is returned; otherwise the text itself is.
const WCHAR* TXT_nLitNombre(const WCHAR* pszTexte, WCHAR* pBuffer, int nCapacite, CXYString<WCHAR>* pclReserve);
// The number at the start of the text (0.0 for a refused text, with *ppszFin = the text);
// *ppszFin receives where in the given text the number ended.
double TXT_dVersReel(const WCHAR* pszTexte, const WCHAR** ppszFin);
