// A counting semaphore with a maximum, shared between the print job's threads.
// Results: 0 success, 1 timed out, 2 any other failure, 5 a release past the maximum.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CSemaphore {
 public:
  enum : int { OK = 0, DELAI_ECOULE = 1, ECHEC = 2, TROP_DE_LIBERATIONS = 5 };

  CSemaphore() = default;
  CSemaphore(const CSemaphore&) = delete;
  CSemaphore& operator=(const CSemaphore&) = delete;
  ~CSemaphore();

  // 0, or the system error when the semaphore cannot be made. A second call replaces the first.
  int nCree(LONG nInitial, LONG nMaximum);
  int nAttend();
  int nAttendDelai(DWORD dwMillisecondes);
  int nLibere(LONG nCompte, LONG* pnPrecedent);
  HANDLE hGetHandle() const { return m_hSemaphore; }

 private:
  HANDLE m_hSemaphore = nullptr;
};
