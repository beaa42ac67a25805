// Text conversions, comparison and case mapping of the Windows API subset.
//
// Code page 1252 converts by table (the five bytes the code page leaves unassigned map to the
// same code points), 65001 by hand, every other code page through iconv. Comparison and mapping
// run on ICU. Lengths of -1 mean "up to and including the NUL"; failures return 0 and leave the
// reason in GetLastError.
#pragma once
#include "platform/win/WinTypes.h"

using LPARAM = intptr_t;

inline constexpr DWORD MB_PRECOMPOSED = 0x1;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;

// Comparison flags.
inline constexpr DWORD NORM_IGNORECASE = 0x1;
inline constexpr DWORD NORM_IGNORENONSPACE = 0x2;
inline constexpr DWORD NORM_IGNORESYMBOLS = 0x4;
inline constexpr DWORD SORT_DIGITSASNUMBERS = 0x8;
inline constexpr DWORD LINGUISTIC_IGNORECASE = 0x10;
inline constexpr DWORD LINGUISTIC_IGNOREDIACRITIC = 0x20;
inline constexpr DWORD SORT_STRINGSORT = 0x1000;
inline constexpr DWORD NORM_IGNOREKANATYPE = 0x10000;
inline constexpr DWORD NORM_IGNOREWIDTH = 0x20000;
inline constexpr DWORD NORM_LINGUISTIC_CASING = 0x8000000;
enum : int { CSTR_LESS_THAN = 1, CSTR_EQUAL = 2, CSTR_GREATER_THAN = 3 };

// Mapping flags (with NORM_IGNORECASE, NORM_IGNORENONSPACE and NORM_IGNORESYMBOLS above).
inline constexpr DWORD LCMAP_LOWERCASE = 0x100;
inline constexpr DWORD LCMAP_UPPERCASE = 0x200;

enum : LCID { LOCALE_USER_DEFAULT = 0x400, LOCALE_SYSTEM_DEFAULT = 0x800, LOCALE_INVARIANT = 0x7F };
inline constexpr int LOCALE_NAME_MAX_LENGTH = 85;

// Returns the units written, or with cchWideChar 0 the units needed.
int MultiByteToWideChar(UINT nCodePage, DWORD dwFlags, const char* pOctets, int nOctets, WCHAR* pSortie,
                        int nSortie);
// Returns the bytes written, or with nSortie 0 the bytes needed. Characters the code page cannot
// hold become pszDefaut (else '?'), and *pbDefautUtilise tells whether that happened.
int WideCharToMultiByte(UINT nCodePage, DWORD dwFlags, const WCHAR* pTexte, int nTexte, char* pSortie, int nSortie,
                        const char* pszDefaut, BOOL* pbDefautUtilise);

// Returns CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN, 0 on failure. A null or empty
// locale name is the user's default locale.
int CompareStringEx(const WCHAR* pszLocale, DWORD dwFlags, const WCHAR* p1, int n1, const WCHAR* p2, int n2,
                    void* pVersion, void* pReserve, LPARAM lParam);
// Maps a text (upper or lower case, case folding, removal of accents or symbols). Returns the
// units written, or with nSortie 0 the units needed.
int LCMapStringEx(const WCHAR* pszLocale, DWORD dwFlags, const WCHAR* pSource, int nSource, WCHAR* pSortie,
                  int nSortie, void* pVersion, void* pReserve, LPARAM lParam);
// Locale id to name ("fr-FR"); returns the units written with the NUL, 0 when unknown.
int LCIDToLocaleName(LCID nLocale, WCHAR* pszNom, int nNom, DWORD dwFlags);

// The Windows-1252 table itself, for callers that convert one character at a time: every byte
// has a character; a character without a byte gives FALSE.
WCHAR Cp1252_cVersUnicode(BYTE c);
BOOL Cp1252_bVersOctet(WCHAR c, BYTE* pOctet);
