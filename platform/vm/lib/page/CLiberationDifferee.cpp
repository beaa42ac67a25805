/*
 * Runs a queue of objects to release on one worker thread, started by the first vDonne. One mutex
 * guards the queue and both flags, and one condition variable wakes the worker as well as those
 * waiting in vAttends.
 */
#include "platform/vm/lib/page/CLiberationDifferee.h"

#include <atomic>
#include <utility>

namespace klvm {
namespace {

// Set once the host's own has gone with the process's other statics (a flag that outlives it).
std::atomic<bool> g_bHoteFini{false};

CLiberationDifferee* pclHote() {
  struct STHote {
    CLiberationDifferee cl;
    // This body runs before cl is destroyed, so later calls get null while cl's destructor empties
    // the queue and joins the thread.
    ~STHote() { g_bHoteFini = true; }
  };
  static STHote s_st;
  return g_bHoteFini ? nullptr : &s_st.cl;
}

}  // namespace

void CLiberationDifferee::vDonneAuHote(std::shared_ptr<void> pObjet) {
  if (CLiberationDifferee* pcl = pclHote()) pcl->vDonne(std::move(pObjet));
}

void CLiberationDifferee::vAttendsHote() {
  if (CLiberationDifferee* pcl = pclHote()) pcl->vAttends();
}

CLiberationDifferee::~CLiberationDifferee() {
  {
    std::lock_guard<std::mutex> verrou(m_mtx);
    m_bArret = true;
    m_cv.notify_all();
  }
  if (m_th.joinable()) m_th.join();
}

void CLiberationDifferee::vDonne(std::shared_ptr<void> pObjet) {
  if (!pObjet) return;
  std::lock_guard<std::mutex> verrou(m_mtx);
  m_file.push_back(std::move(pObjet));
  if (!m_th.joinable()) m_th = std::thread([this] { __Libere(); });
  m_cv.notify_all();
}

void CLiberationDifferee::vAttends() {
  std::unique_lock<std::mutex> verrou(m_mtx);
  // An empty queue is not enough: the last object may have left it and still be going.
  m_cv.wait(verrou, [this] { return m_file.empty() && !m_bEnCours; });
}

void CLiberationDifferee::__Libere() {
  std::unique_lock<std::mutex> verrou(m_mtx);
  for (;;) {
    m_cv.wait(verrou, [this] { return !m_file.empty() || m_bArret; });
    // once stopped, what is left goes all the same
    if (m_file.empty()) return;
    std::shared_ptr<void> pObjet = std::move(m_file.front());
    m_file.pop_front();
    m_bEnCours = true;
    // The lock is dropped so that vDonne need not wait for a long destructor.
    verrou.unlock();
    pObjet.reset();
    verrou.lock();
    m_bEnCours = false;
    m_cv.notify_all();
  }
}

}  // namespace klvm
