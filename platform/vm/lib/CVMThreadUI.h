// The host's user-interface thread: one thread that runs posted callbacks in order.
//
// A caller on another thread that must wait for its callback blocks on its own wait object;
// a caller on the user-interface thread itself cannot block, so it pumps the queue with
// bTraiteUnAppel until its callback has run.
#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/vm/api/IVMThreadUI.h"

namespace klvm {

class CVMThreadUI final : public IVMThreadUI {
 public:
  CVMThreadUI();  // the thread runs from here on
  // Runs what is still queued, then ends the thread.
  virtual ~CVMThreadUI();
  CVMThreadUI(const CVMThreadUI&) = delete;
  CVMThreadUI& operator=(const CVMThreadUI&) = delete;

  int bPeutExecuter() override;
  void PosteAppel(IKLThreadCallback* pclAppel) override;

  // On the user-interface thread: runs the oldest queued callback, if any; 1 when one ran.
  // Elsewhere: 0, nothing runs.
  int bTraiteUnAppel() override;
  std::thread::id idThread() const { return m_idThread; }

 private:
  void Boucle();
  IKLThreadCallback* pclSuivant(std::unique_lock<std::mutex>& garde, bool bAttend);
  static void Execute(IKLThreadCallback* pclAppel);

  std::mutex m_verrou;
  std::condition_variable m_condition;
  std::deque<IKLThreadCallback*> m_aAppels;
  bool m_bArret = false;
  bool m_bDemarre = false;
  std::thread::id m_idThread;  // set before the constructor returns, constant afterwards
  std::thread m_thread;
};

}  // namespace klvm
