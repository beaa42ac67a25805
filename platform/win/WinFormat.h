// Message formatting from a message text with numbered inserts.
#pragma once
#include <cstdarg>

#include "platform/win/WinTypes.h"

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x400;
inline constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x800;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
inline constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x2000;
inline constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0xFF;

// Formats the NUL-terminated message text pSource (FORMAT_MESSAGE_FROM_STRING) into pSortie,
// which holds nTaille characters with the terminator. Returns the characters written without
// the terminator, or 0 with the last error set and an empty text in pSortie:
// ERROR_INSUFFICIENT_BUFFER when the result does not fit (nothing is ever written past
// nTaille), ERROR_INVALID_PARAMETER for a bad insert, ERROR_NOT_SUPPORTED for the sources and
// options not offered here (module message tables, allocated output, line wrapping at a width),
// ERROR_NO_UNICODE_TRANSLATION for an 8-bit insert the code page cannot convert.
// FORMAT_MESSAGE_FROM_SYSTEM gives the system's text of the error code dwIdMessage (WinSystemError.h).
//
// The message text is never used as a printf format. Its escapes: %1 .. %99 an insert, %0 ends
// the message, %n a CR LF, %r a CR, %t a tab, and % before any other character that character.
// An insert may carry a printf conversion, %n!conversion! (default !s!, a UTF-16 text): flags
// "-+ #0", width, .precision, the sizes h hh l ll I I32 I64 w, and one of d i o u x X c C s S p
// (c and s UTF-16 unless h makes them 8-bit, C and S 8-bit in the system code page unless l or w
// makes them UTF-16). It applies only to that insert's argument; '*', %n and floating-point
// conversions are refused.
// With FORMAT_MESSAGE_MAX_WIDTH_MASK line breaks of the text become spaces.
//
// Arguments come from *pArguments read in insert order, or with FORMAT_MESSAGE_ARGUMENT_ARRAY
// from an array of DWORD_PTR passed in its place (element n-1 for insert n).
DWORD FormatMessageW(DWORD dwDrapeaux, LPCVOID pSource, DWORD dwIdMessage, DWORD dwIdLangue, LPWSTR pSortie,
                     DWORD nTaille, va_list* pArguments);
