// Semaphores with a maximum count.
//
// A release that would pass the maximum fails and leaves the count as it was, with
// ERROR_TOO_MANY_POSTS as the last error, as the system does; callers that report their own
// code for it (the library's semaphore wrapper answers 5) map it themselves.
#pragma once
#include "platform/win/WinHandle.h"

inline constexpr DWORD SEMAPHORE_ALL_ACCESS = 0x1F0003;

// Unnamed semaphores only: a name fails with ERROR_NOT_SUPPORTED. Null on failure
// (ERROR_INVALID_PARAMETER when the maximum is below 1 or the initial count outside 0..maximum).
HANDLE CreateSemaphoreExW(LPSECURITY_ATTRIBUTES pAttributs, LONG nInitial, LONG nMaximum, LPCWSTR pszNom,
                          DWORD dwDrapeaux, DWORD dwAcces);
// Adds nCompte (at least 1) to the count, writing the previous count when asked.
BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG nCompte, LONG* pnPrecedent);

namespace klwin {
// How many releases of the process were refused as past their semaphore's maximum: a semaphore
// given more often than it was taken.
long nGetLiberationsRefusees();
}  // namespace klwin
