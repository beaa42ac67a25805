// Windows error codes of the platform layer: from errno values, and their system texts.
//
// The file functions translate the errno of a failed system call into the Windows code that
// GetLastError carries; the system flavour of FormatMessageW gives each code its text, the
// English errno description where one corresponds and a text of our own otherwise.
#pragma once
#include "platform/win/WinTypes.h"

// The Windows code of an errno value; ERROR_GEN_FAILURE (31) for one without an equivalent.
DWORD WIN_nErreurDepuisErrno(int nErrno);
// The English text of a Windows code, without a final line break; null for an unknown code.
const char* WIN_pszTexteErreurSysteme(DWORD nCode);
// The text of a Windows code in UTF-16, ended by CR LF as the system's messages are, cut to fit
// nTaille units with the NUL. Returns the units written without the NUL; 0 with
// ERROR_MR_MID_NOT_FOUND (317) for an unknown code, or ERROR_INSUFFICIENT_BUFFER when nothing fits.
DWORD WIN_nTexteErreurSysteme(DWORD nCode, WCHAR* pszSortie, DWORD nTaille);
