// The calling thread's last error, carrying Windows error codes.
#pragma once
#include "platform/win/WinTypes.h"

DWORD GetLastError();
void SetLastError(DWORD dwErreur);
