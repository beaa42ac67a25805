/*
 * Keeps one last-error code per thread, starting at ERROR_SUCCESS.
 */
#include "platform/win/WinError.h"

namespace {
thread_local DWORD t_dwDerniereErreur = ERROR_SUCCESS;
}

DWORD GetLastError() { return t_dwDerniereErreur; }
void SetLastError(DWORD dwErreur) { t_dwDerniereErreur = dwErreur; }
