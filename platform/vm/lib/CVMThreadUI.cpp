/*
 * One thread takes callbacks from a queue that any thread may fill, and the mutex guards the queue
 * and both state flags. Callbacks run with the mutex released, so they can post further calls or
 * pump the queue themselves.
 */
#include "platform/vm/lib/CVMThreadUI.h"

namespace klvm {

CVMThreadUI::CVMThreadUI() {
  m_thread = std::thread(&CVMThreadUI::Boucle, this);
  std::unique_lock<std::mutex> garde(m_verrou);
  // Waits until Boucle has stored its thread id, which bPeutExecuter reads without the lock.
  m_condition.wait(garde, [this] { return m_bDemarre; });
}

CVMThreadUI::~CVMThreadUI() {
  {
    std::lock_guard<std::mutex> garde(m_verrou);
    m_bArret = true;
  }
  m_condition.notify_all();
  m_thread.join();
}

int CVMThreadUI::bPeutExecuter() { return std::this_thread::get_id() == m_idThread ? 1 : 0; }

void CVMThreadUI::PosteAppel(IKLThreadCallback* pclAppel) {
  if (pclAppel == nullptr) return;
  pclAppel->AddRef();  // the queue's reference, given back once the call has run
  {
    std::lock_guard<std::mutex> garde(m_verrou);
    m_aAppels.push_back(pclAppel);
  }
  m_condition.notify_all();
}

int CVMThreadUI::bTraiteUnAppel() {
  if (!bPeutExecuter()) return 0;
  std::unique_lock<std::mutex> garde(m_verrou);
  // Does not wait: the pumping thread is the one that would have to serve the queue.
  IKLThreadCallback* pclAppel = pclSuivant(garde, false);
  garde.unlock();
  if (pclAppel == nullptr) return 0;
  Execute(pclAppel);
  return 1;
}

// The caller must hold the lock. When waiting, null means that a stop was asked and the queue is
// empty.
IKLThreadCallback* CVMThreadUI::pclSuivant(std::unique_lock<std::mutex>& garde, bool bAttend) {
  if (bAttend) m_condition.wait(garde, [this] { return m_bArret || !m_aAppels.empty(); });
  if (m_aAppels.empty()) return nullptr;
  IKLThreadCallback* pclAppel = m_aAppels.front();
  m_aAppels.pop_front();
  return pclAppel;
}

void CVMThreadUI::Execute(IKLThreadCallback* pclAppel) {
  pclAppel->Execute();
  pclAppel->Release();
}

void CVMThreadUI::Boucle() {
  std::unique_lock<std::mutex> garde(m_verrou);
  m_idThread = std::this_thread::get_id();
  m_bDemarre = true;
  m_condition.notify_all();
  // the queue is drained before the thread ends, so no poster waits forever
  while (IKLThreadCallback* pclAppel = pclSuivant(garde, true)) {
    garde.unlock();
    Execute(pclAppel);
    garde.lock();
  }
}

}  // namespace klvm
