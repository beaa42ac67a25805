// Threads of the C run time.
#pragma once
#include "platform/win/WinTypes.h"

// Starts pfnDebut(pArgument) on a new thread; the thread ends when the function returns. The
// stack size is the system's (nTaillePile is not used). Returns a non-zero value that names no
// handle (the thread cannot be waited on or closed), or (uintptr_t)-1 with errno set (EINVAL
// for a null function, EAGAIN when no thread can be made).
uintptr_t _beginthread(void (*pfnDebut)(void*), unsigned nTaillePile, void* pArgument);

namespace klwin {
// Waits at most that long for every thread that _beginthread started (but the calling one) to
// end, and joins those that ended: once it answers true none of them runs code of this module
// any more, so the module may be unloaded.
bool bAttendFinThreads(DWORD dwMillisecondes);
}  // namespace klwin

DWORD GetCurrentThreadId();
