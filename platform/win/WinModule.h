// Entry points of a loaded module, found by name.
#pragma once
#include "platform/win/WinTypes.h"

// hModule is a handle from dlopen. Null (ERROR_INVALID_HANDLE) for a null module,
// (ERROR_INVALID_PARAMETER) for a null name or an ordinal, (ERROR_PROC_NOT_FOUND) when the
// module exports no such name.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszNom);
