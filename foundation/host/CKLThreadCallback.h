// Work handed to the user-interface thread, and the hand-over itself.
//
// The work object is counted and holds everything the work needs and produces, so that a caller
// whose bounded wait ran out can leave: the work then still runs when the user-interface thread
// comes to it, finds itself abandoned and drops what it produced.
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>

#include "foundation/host/CAttenteUI.h"
#include "platform/vm/api/IVMThreadUI.h"

class CKLThreadCallback : public IKLThreadCallback {
 public:
  CKLThreadCallback();
  CKLThreadCallback(const CKLThreadCallback&) = delete;
  CKLThreadCallback& operator=(const CKLThreadCallback&) = delete;

  uint32_t AddRef() override;
  uint32_t Release() override;
  // On the user-interface thread: runs the work, then hands its result to the waiting caller,
  // or drops it when the caller is gone.
  void Execute() override;

  // Runs the work on the user-interface thread: at once when this thread may run it (or when the
  // host has no such thread), otherwise posted and waited for at most nDelaiMs. TRUE when the
  // work ran and the caller may take its result; FALSE when the wait ran out (the work is then
  // abandoned and drops its result itself).
  BOOL bExecuteThreadUI(DWORD nDelaiMs = ATTENTEUI_DELAI_DEFAUT_MS);
  // Whether the work was posted with a wait object (work run at once has none).
  bool bAUneAttente() const { return m_clAttente.has_value(); }

 protected:
  virtual ~CKLThreadCallback() = default;
  // The work itself; its result stays in the object until the caller takes it.
  virtual void vTravail() = 0;
  // The caller has gone: release what vTravail produced.
  virtual void vAbandonne() = 0;

 private:
  enum : int { EN_ATTENTE = 0, FAIT = 1, ABANDONNE = 2 };

  std::atomic<uint32_t> m_nCompte{1};
  std::atomic<int> m_nEtat{EN_ATTENTE};
  // made only when the work is posted: work run at once needs none
  std::optional<CAttenteUI> m_clAttente;
};
