/*
 * Wraps one kernel semaphore handle and turns the system's outcomes into the small result codes of
 * the class. nCree has to succeed before a wait or a release can act: until then the handle is
 * null and both return ECHEC.
 */
#include "foundation/sync/CSemaphore.h"

#include "platform/win/WinError.h"
#include "platform/win/WinHandle.h"
#include "platform/win/WinSemaphore.h"

CSemaphore::~CSemaphore() {
  if (m_hSemaphore) CloseHandle(m_hSemaphore);
}

int CSemaphore::nCree(LONG nInitial, LONG nMaximum) {
  if (m_hSemaphore) CloseHandle(m_hSemaphore);
  m_hSemaphore = CreateSemaphoreExW(nullptr, nInitial, nMaximum, nullptr, 0, SEMAPHORE_ALL_ACCESS);
  if (!m_hSemaphore) {
    const DWORD nErreur = GetLastError();
    // GetLastError may give 0, which a caller would read as OK, so ECHEC replaces it.
    return nErreur ? static_cast<int>(nErreur) : ECHEC;
  }
  return OK;
}

int CSemaphore::nAttend() { return nAttendDelai(INFINITE); }

int CSemaphore::nAttendDelai(DWORD dwMillisecondes) {
  if (!m_hSemaphore) return ECHEC;
  switch (WaitForSingleObject(m_hSemaphore, dwMillisecondes)) {
    case WAIT_OBJECT_0: return OK;
    case WAIT_TIMEOUT: return DELAI_ECOULE;
    default: return ECHEC;
  }
}

int CSemaphore::nLibere(LONG nCompte, LONG* pnPrecedent) {
  if (!m_hSemaphore) return ECHEC;
  if (ReleaseSemaphore(m_hSemaphore, nCompte, pnPrecedent)) return OK;
  return GetLastError() == ERROR_TOO_MANY_POSTS ? TROP_DE_LIBERATIONS : ECHEC;
}
