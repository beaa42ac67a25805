// Lets go, on a thread of its own, of what a finished document leaves behind (its drawings, the
// texts, glyphs and fonts they kept: thousands of small blocks), so that the document's end, and
// the print waiting for it, waits for none of that. The host's next document waits for it before
// it begins, so that what one document held is gone before the next holds as much; the process's
// end waits for it too.
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace klvm {

class CLiberationDifferee {
 public:
  // The host's own, made at its first use: the object goes on its thread, or at once when the
  // process's end has stopped it already.
  static void vDonneAuHote(std::shared_ptr<void> pObjet);
  static void vAttendsHote();

  CLiberationDifferee() = default;
  CLiberationDifferee(const CLiberationDifferee&) = delete;
  CLiberationDifferee& operator=(const CLiberationDifferee&) = delete;
  // What was given and is not gone yet goes first.
  ~CLiberationDifferee();

  // The object goes on the thread when this reference is its last one; nothing else of it may
  // be used by anyone meanwhile.
  void vDonne(std::shared_ptr<void> pObjet);
  // Returns once all that was given before has gone.
  void vAttends();

 private:
  void __Libere();

  std::mutex m_mtx;
  std::condition_variable m_cv;
  std::deque<std::shared_ptr<void>> m_file;  // guarded by m_mtx
  bool m_bEnCours = false;                   // an object is going (guarded by m_mtx)
  bool m_bArret = false;                     // guarded by m_mtx
  std::thread m_th;                          // started with the first object
};

}  // namespace klvm
