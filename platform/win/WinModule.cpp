#include "platform/win/WinModule.h"

#include <dlfcn.h>

#include "platform/win/WinError.h"

FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszNom) {
  if (hModule == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // names below 0x10000 are ordinals, which shared objects do not have
  if (reinterpret_cast<uintptr_t>(pszNom) < 0x10000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  void* pSymbole = dlsym(hModule, pszNom);
  if (pSymbole == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(pSymbole);
}
