// Base64 of binary data as UTF-16 text: the standard alphabet, no "=" padding, and a CR LF after
// every n complete groups of four characters.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

// Length of the text in units, terminator excluded. With a null output only the length is
// computed; otherwise the text is written and NUL-terminated. nGroupesParLigne below 1 counts as 1.
int BASE64_nEncode(const void* pOctets, uint32_t nOctets, int nGroupesParLigne, WCHAR* pSortie);
// The text in a new C-heap buffer that the caller frees (TXT_Libere); -1 (and null) when the
// heap refuses.
int BASE64_pszEncode(const void* pOctets, uint32_t nOctets, int nGroupesParLigne, WCHAR** ppszSortie);
