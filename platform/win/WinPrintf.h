// The C run-time's formatted output with the Windows conventions, for UTF-16 and 8-bit texts.
//
// In the UTF-16 form %s and %c take UTF-16 texts and characters and %S and %C 8-bit ones; the
// 8-bit form is the other way round; 'h' always means 8-bit and 'l' or 'w' UTF-16 for s and c.
// Integer sizes: none and 'l' are 32-bit, 'll' and 'I64' 64-bit, 'I32' 32-bit, 'I' and 'z' the
// size of a pointer, 'h' short, 'hh' char. 8-bit text is read as code page 1252. %n is refused.
//
// At most nTaille units are written, the NUL included (nothing when nTaille is 0). Returns the
// units written without the NUL, or -1 when the output had to be cut or the format was refused;
// the buffer then holds what fitted, NUL-terminated.
#pragma once
#include <cstdarg>
#include <cstddef>

#include "platform/win/WinTypes.h"

int CRT_vsnwprintf(WCHAR* pBuffer, size_t nTaille, const WCHAR* pszFormat, va_list args);
int CRT_snwprintf(WCHAR* pBuffer, size_t nTaille, const WCHAR* pszFormat, ...);
int CRT_vsnprintf(char* pBuffer, size_t nTaille, const char* pszFormat, va_list args);
int CRT_snprintf(char* pBuffer, size_t nTaille, const char* pszFormat, ...);
