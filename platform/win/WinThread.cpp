#include "platform/win/WinThread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>
#include <system_error>
#include <thread>

uintptr_t _beginthread(void (*pfnDebut)(void*), unsigned, void* pArgument) {
  static std::atomic<uintptr_t> s_nDernier{0};
  if (pfnDebut == nullptr) {
    errno = EINVAL;
    return static_cast<uintptr_t>(-1);
  }
  try {
    std::thread(pfnDebut, pArgument).detach();
  } catch (const std::system_error&) {
    errno = EAGAIN;
    return static_cast<uintptr_t>(-1);
  } catch (const std::bad_alloc&) {
    errno = EAGAIN;
    return static_cast<uintptr_t>(-1);
  }
  return ++s_nDernier;
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }
