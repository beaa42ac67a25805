// A lock its owner thread may take again (as a critical section), that spins a little before it
// sleeps: two threads that hand short critical sections to each other thousands of times a
// second then rarely pay for putting one to sleep and waking it (a system call on each side, and
// on a loaded machine a wait for a processor), which costs far more than the sections themselves.
// Usable with std::lock_guard, std::unique_lock and std::scoped_lock.
#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

class CVerrouRecursif {
 public:
  CVerrouRecursif() = default;
  CVerrouRecursif(const CVerrouRecursif&) = delete;
  CVerrouRecursif& operator=(const CVerrouRecursif&) = delete;

  void lock() {
    const std::thread::id id = std::this_thread::get_id();
    if (m_idProprietaire.load(std::memory_order_relaxed) == id) {
      ++m_nProfondeur;
      return;
    }
    __Prend();
    m_idProprietaire.store(id, std::memory_order_relaxed);
    m_nProfondeur = 1;
  }

  bool try_lock() {
    const std::thread::id id = std::this_thread::get_id();
    if (m_idProprietaire.load(std::memory_order_relaxed) == id) {
      ++m_nProfondeur;
      return true;
    }
    int nLibre = LIBRE;
    if (!m_nEtat.compare_exchange_strong(nLibre, PRIS, std::memory_order_acquire, std::memory_order_relaxed)) return false;
    m_idProprietaire.store(id, std::memory_order_relaxed);
    m_nProfondeur = 1;
    return true;
  }

  // By the owner only, as many times as it took the lock.
  void unlock() {
    if (--m_nProfondeur > 0) return;
    m_idProprietaire.store(std::thread::id(), std::memory_order_relaxed);
    if (m_nEtat.exchange(LIBRE, std::memory_order_release) == ATTENDU) m_nEtat.notify_one();
  }

 private:
  // free; taken with nobody asleep on it; taken, and someone may be asleep on it
  static constexpr int LIBRE = 0, PRIS = 1, ATTENDU = 2;
  // about as long as a short section takes: past that the owner is doing real work
  static constexpr int TOURS = 2000;

  void __Prend() {
    for (int i = 0; i < TOURS; ++i) {
      int nEtat = m_nEtat.load(std::memory_order_relaxed);
      if (nEtat == LIBRE &&
          m_nEtat.compare_exchange_weak(nEtat, PRIS, std::memory_order_acquire, std::memory_order_relaxed)) {
        return;
      }
      Pause();
    }
    // marked as waited for, so that the owner's release wakes a sleeper
    while (m_nEtat.exchange(ATTENDU, std::memory_order_acquire) != LIBRE) m_nEtat.wait(ATTENDU, std::memory_order_relaxed);
  }

  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
  }

  std::atomic<int> m_nEtat{LIBRE};
  std::atomic<std::thread::id> m_idProprietaire{};
  int m_nProfondeur = 0;  // touched by the owner only
};
