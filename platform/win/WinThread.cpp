#include "platform/win/WinThread.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

// The threads started here and not joined yet. The module that started them may be unloaded
// only once they have left its code, so they are joined rather than detached: when a new thread
// starts (those already ended), and when the module's owner waits for them all.
struct STThreads {
  struct STThread {
    std::thread clThread;
    bool bFini = false;
  };
  std::mutex verrou;
  std::condition_variable cvFin;
  std::list<STThread> lstThreads;

  // The ended threads, taken out of the list under the lock to be joined outside it.
  std::list<STThread> lstFinis() {
    std::list<STThread> lst;
    for (auto it = lstThreads.begin(); it != lstThreads.end();) {
      const auto itSuivant = std::next(it);
      if (it->bFini) lst.splice(lst.end(), lstThreads, it);
      it = itSuivant;
    }
    return lst;
  }
};

// Kept in static storage and never destroyed: a thread still running when the module goes away
// must still find it. With every thread joined, nothing of it is left on the heap.
STThreads& Threads() {
  alignas(STThreads) static unsigned char s_aStockage[sizeof(STThreads)];
  static STThreads* const s_pst = new (s_aStockage) STThreads;
  return *s_pst;
}

void Joint(std::list<STThreads::STThread>& lst) {
  for (auto& st : lst)
    if (st.clThread.joinable()) st.clThread.join();
}

// Starts the thread and records it; false when it cannot be made.
bool bLance(STThreads& stThreads, void (*pfnDebut)(void*), void* pArgument) {
  std::lock_guard<std::mutex> garde(stThreads.verrou);
  try {
    auto& stNouveau = stThreads.lstThreads.emplace_back();
    try {
      // the thread marks itself ended under the lock, held here until its entry is complete
      stNouveau.clThread = std::thread([pfnDebut, pArgument, pstEntree = &stNouveau, &stThreads] {
        pfnDebut(pArgument);
        std::lock_guard<std::mutex> gardeFin(stThreads.verrou);
        pstEntree->bFini = true;
        stThreads.cvFin.notify_all();
      });
    } catch (...) {
      stThreads.lstThreads.pop_back();
      throw;
    }
  } catch (const std::system_error&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

uintptr_t _beginthread(void (*pfnDebut)(void*), unsigned, void* pArgument) {
  static std::atomic<uintptr_t> s_nDernier{0};
  if (pfnDebut == nullptr) {
    errno = EINVAL;
    return static_cast<uintptr_t>(-1);
  }
  STThreads& stThreads = Threads();
  std::list<STThreads::STThread> lstFinis;
  {
    std::lock_guard<std::mutex> garde(stThreads.verrou);
    lstFinis = stThreads.lstFinis();
  }
  Joint(lstFinis);
  if (!bLance(stThreads, pfnDebut, pArgument)) {
    errno = EAGAIN;
    return static_cast<uintptr_t>(-1);
  }
  return ++s_nDernier;
}

bool klwin::bAttendFinThreads(DWORD dwMillisecondes) {
  STThreads& stThreads = Threads();
  const std::thread::id idCourant = std::this_thread::get_id();
  std::list<STThreads::STThread> lstFinis;
  bool bTousFinis;
  {
    std::unique_lock<std::mutex> garde(stThreads.verrou);
    // the calling thread cannot wait for itself
    const auto bSeulRestant = [&] {
      for (const auto& st : stThreads.lstThreads)
        if (!st.bFini && st.clThread.get_id() != idCourant) return false;
      return true;
    };
    bTousFinis = stThreads.cvFin.wait_for(garde, std::chrono::milliseconds(dwMillisecondes), bSeulRestant);
    lstFinis = stThreads.lstFinis();
  }
  Joint(lstFinis);
  return bTousFinis;
}

namespace {

// When the module goes away (unloaded, or the process ends): the threads that have ended are
// joined, those still running are let go as nobody waits for them any more; their entries stay.
struct CFinModule {
  ~CFinModule() {
    klwin::bAttendFinThreads(0);
    STThreads& stThreads = Threads();
    std::lock_guard<std::mutex> garde(stThreads.verrou);
    for (auto& st : stThreads.lstThreads)
      if (st.clThread.joinable()) st.clThread.detach();
  }
} s_clFinModule;

}  // namespace

namespace {

// A thread's id, asked of the system once per thread (every host call reads it); 0 until then.
// A process made by fork starts with the id of the thread that forked: its child forgets it.
thread_local DWORD t_nIdThread = 0;
[[maybe_unused]] const int s_nOubliApresFork = pthread_atfork(nullptr, nullptr, [] { t_nIdThread = 0; });

}  // namespace

DWORD GetCurrentThreadId() {
  if (t_nIdThread == 0) t_nIdThread = static_cast<DWORD>(syscall(SYS_gettid));
  return t_nIdThread;
}
