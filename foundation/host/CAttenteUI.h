// The wait for work handed to the user-interface thread.
//
// A waiter on another thread blocks on a semaphore that the work releases. A waiter that is the
// user-interface thread itself must not block, since the work is queued behind it on that same
// thread: it pumps its dispatcher, running the queued work in order, until the work has set the
// flag. Every wait is bounded, so that a user-interface thread that never comes to the work
// (blocked, or itself waiting for the waiter) turns into a failure instead of a hang.
#pragma once
#include <atomic>

#include "platform/win/WinTypes.h"

// Long enough for any drawing the user-interface thread does for the library.
inline constexpr DWORD ATTENTEUI_DELAI_DEFAUT_MS = 30000;

class CAttenteUI {
 public:
  // With bThreadUI non-zero, a caller that is the user-interface thread gets no semaphore and
  // pumps when it waits; every other caller gets a semaphore (count 0, maximum 1).
  explicit CAttenteUI(BOOL bThreadUI);
  ~CAttenteUI() { Ferme(); }
  CAttenteUI(const CAttenteUI&) = delete;
  CAttenteUI& operator=(const CAttenteUI&) = delete;

  void Signale();
  // TRUE once signalled; FALSE when the delay ran out, or when the pumping found nothing left
  // to run before the signal came (the work cannot arrive any more).
  BOOL Attend(DWORD nDelaiMs = ATTENTEUI_DELAI_DEFAUT_MS);
  void Ferme();

  bool bPompe() const { return m_hSemaphore == INVALID_HANDLE_VALUE; }

 private:
  BOOL __bPompe(DWORD nDelaiMs);

  HANDLE m_hSemaphore;
  std::atomic<int> m_bSignale{0};
};
