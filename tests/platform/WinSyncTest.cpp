// Semaphores, events, waits, critical sections and SRW locks of the Windows subset.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/WinError.h"
#include "platform/win/WinEvent.h"
#include "platform/win/WinHandle.h"
#include "platform/win/WinSemaphore.h"
#include "platform/win/WinSync.h"
#include "platform/win/CVerrouRecursif.h"

namespace {

constexpr DWORD nLONGTEMPS = 10000;  // a wait that only a fault would exhaust

// A handle closed at the end of the test.
struct CHandle {
  HANDLE h;
  explicit CHandle(HANDLE hObjet) : h(hObjet) {}
  ~CHandle() {
    // Creation may have failed, in which case there is nothing to close.
    if (h != nullptr) CloseHandle(h);
  }
  // A copy would close the same handle a second time.
  CHandle(const CHandle&) = delete;
  CHandle& operator=(const CHandle&) = delete;
};

HANDLE hSemaphore(LONG nInitial, LONG nMaximum) {
  return CreateSemaphoreExW(nullptr, nInitial, nMaximum, nullptr, 0, SEMAPHORE_ALL_ACCESS);
}

// Starts n threads that each wait on hAttendu without limit and then release hFait once.
std::vector<std::thread> LanceAttentes(int n, HANDLE hAttendu, HANDLE hFait) {
  // The caller must release enough units or signals for these threads to finish and then join
  // them, since destroying a joinable std::thread ends the program.
  std::vector<std::thread> aThreads;
  for (int i = 0; i < n; ++i) {
    // The handles are captured by value because the threads go on running after this function has
    // returned.
    aThreads.emplace_back([=] {
      // A wait that fails signals nothing, so it shows up as a missing passage in nPassages.
      if (WaitForSingleObject(hAttendu, INFINITE) == WAIT_OBJECT_0) ReleaseSemaphore(hFait, 1, nullptr);
    });
  }
  return aThreads;
}

// How many of the waiters got through: each passage was signalled on hFait.
int nPassages(HANDLE hFait, int nAttendus) {
  // The first loop waits long for the passages that are due, the second gives unexpected ones 50
  // ms to appear. If 2 are expected and 3 threads got through, the answer is 3 and the caller's
  // comparison fails.
  int n = 0;
  while (n < nAttendus && WaitForSingleObject(hFait, nLONGTEMPS) == WAIT_OBJECT_0) ++n;
  while (WaitForSingleObject(hFait, 50) == WAIT_OBJECT_0) ++n;  // none more than expected
  return n;
}

TEST(WinSemaphore, ReleasePastTheMaximumFailsAndKeepsTheCount) {
  CHandle clSem(hSemaphore(0, 1));
  ASSERT_NE(clSem.h, nullptr);
  // A timeout of 0 only polls, so the test thread never blocks on the empty semaphore.
  EXPECT_EQ(WaitForSingleObject(clSem.h, 0), WAIT_TIMEOUT);
  LONG nPrecedent = -1;
  ASSERT_TRUE(ReleaseSemaphore(clSem.h, 1, &nPrecedent));
  EXPECT_EQ(nPrecedent, 0);
  SetLastError(ERROR_SUCCESS);
  // The value -1 can never be a count, so finding it again after the refused release shows that
  // the output was not written.
  nPrecedent = -1;
  EXPECT_FALSE(ReleaseSemaphore(clSem.h, 1, &nPrecedent));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
  EXPECT_EQ(nPrecedent, -1);
  // the failed release added nothing: one unit to take, then none
  EXPECT_EQ(WaitForSingleObject(clSem.h, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(clSem.h, 0), WAIT_TIMEOUT);
}

TEST(WinSemaphore, AReleaseOfSeveralUnitsIsAllOrNothing) {
  CHandle clSem(hSemaphore(1, 3));
  // 1 + 3 exceeds the maximum of 3, and the release must not add the two units that would still
  // fit.
  EXPECT_FALSE(ReleaseSemaphore(clSem.h, 3, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
  EXPECT_FALSE(ReleaseSemaphore(clSem.h, 0x7FFFFFFF, nullptr));  // must not overflow the count
  LONG nPrecedent = -1;
  // The previous count is still 1, which shows that both refused releases changed nothing, and 1 +
  // 2 fits exactly.
  ASSERT_TRUE(ReleaseSemaphore(clSem.h, 2, &nPrecedent));
  EXPECT_EQ(nPrecedent, 1);
  // Releasing zero units is an error, not a call without effect.
  ASSERT_TRUE(ReleaseSemaphore(clSem.h, 0, nullptr) == FALSE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(WinSemaphore, RefusesBadCountsAndNames) {
  struct Cas {
    LONG nInitial, nMaximum;
    const WCHAR* pszNom;
    DWORD dwErreur;
  };
  // The first three rows break one rule each: the maximum must be positive, the initial count must
  // not be negative, and it must not exceed the maximum. The last row has good counts, so its
  // error comes from the name.
  const Cas aCas[] = {
      {0, 0, nullptr, ERROR_INVALID_PARAMETER},
      {-1, 1, nullptr, ERROR_INVALID_PARAMETER},
      {2, 1, nullptr, ERROR_INVALID_PARAMETER},
      {0, 1, u"nom", ERROR_NOT_SUPPORTED},
  };
  for (const auto& c : aCas) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateSemaphoreExW(nullptr, c.nInitial, c.nMaximum, c.pszNom, 0, SEMAPHORE_ALL_ACCESS), nullptr);
    EXPECT_EQ(GetLastError(), c.dwErreur) << c.nInitial << "/" << c.nMaximum;
  }
}

TEST(WinSemaphore, AReleaseOfNUnitsLetsExactlyNWaitersThrough) {
  CHandle clSem(hSemaphore(0, 3));
  // Counts the passages, with a maximum equal to the number of waiters so that no release on it
  // can be refused.
  CHandle clFait(hSemaphore(0, 3));
  auto aThreads = LanceAttentes(3, clSem.h, clFait.h);
  // It does not matter whether the threads are already waiting, since units stay in the semaphore
  // until somebody takes them.
  ASSERT_TRUE(ReleaseSemaphore(clSem.h, 2, nullptr));
  EXPECT_EQ(nPassages(clFait.h, 2), 2);
  // The third thread is still blocked without limit, so this last unit is also what allows the
  // join below to return.
  ASSERT_TRUE(ReleaseSemaphore(clSem.h, 1, nullptr));
  EXPECT_EQ(nPassages(clFait.h, 1), 1);
  for (auto& t : aThreads) t.join();
}

TEST(WinEvent, ManualResetStaysSignalledAndReleasesEveryWaiter) {
  CHandle clEvt(CreateEventExW(nullptr, nullptr, CREATE_EVENT_MANUAL_RESET, EVENT_ALL_ACCESS));
  CHandle clFait(hSemaphore(0, 3));
  auto aThreads = LanceAttentes(3, clEvt.h, clFait.h);
  // The event stays set, so a thread that reaches its wait after this call gets through as well.
  ASSERT_TRUE(SetEvent(clEvt.h));
  EXPECT_EQ(nPassages(clFait.h, 3), 3);
  for (auto& t : aThreads) t.join();
  // Three waits have succeeded by now and none of them reset the event.
  EXPECT_EQ(WaitForSingleObject(clEvt.h, 0), WAIT_OBJECT_0);
  ASSERT_TRUE(ResetEvent(clEvt.h));
  EXPECT_EQ(WaitForSingleObject(clEvt.h, 20), WAIT_TIMEOUT);
}

TEST(WinEvent, AutoResetReleasesOneWaiterPerSignal) {
  CHandle clEvt(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  CHandle clFait(hSemaphore(0, 2));
  auto aThreads = LanceAttentes(2, clEvt.h, clFait.h);
  ASSERT_TRUE(SetEvent(clEvt.h));
  // The first passage must be counted before the next SetEvent. Setting an event that is still set
  // has no further effect, so two signals in a row could let a single thread through and leave the
  // other blocked at the join.
  EXPECT_EQ(nPassages(clFait.h, 1), 1);
  ASSERT_TRUE(SetEvent(clEvt.h));
  EXPECT_EQ(nPassages(clFait.h, 1), 1);
  for (auto& t : aThreads) t.join();
  EXPECT_EQ(WaitForSingleObject(clEvt.h, 0), WAIT_TIMEOUT);  // each signal was taken
}

TEST(WinEvent, InitiallySetAutoResetIsTakenByTheFirstWait) {
  // Without CREATE_EVENT_MANUAL_RESET the event is an auto-reset one, so the first successful wait
  // clears it.
  CHandle clEvt(CreateEventExW(nullptr, nullptr, CREATE_EVENT_INITIAL_SET, EVENT_ALL_ACCESS));
  EXPECT_EQ(WaitForSingleObject(clEvt.h, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(clEvt.h, 0), WAIT_TIMEOUT);
}

TEST(WinHandle, ClosedForeignAndWrongKindHandlesFailCleanly) {
  // A plain HANDLE and not a CHandle, because the test closes it itself and goes on using the old
  // value.
  HANDLE hSem = hSemaphore(1, 1);
  ASSERT_NE(hSem, nullptr);
  EXPECT_FALSE(SetEvent(hSem));  // a semaphore is not an event
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  ASSERT_TRUE(CloseHandle(hSem));
  // A handle already closed, a null one, the invalid marker and a number that never was a handle
  // must be treated alike, so the value has to be checked before it is used as an object.
  const HANDLE aMauvais[] = {hSem, nullptr, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x12345)};
  for (HANDLE h : aMauvais) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReleaseSemaphore(h, 1, nullptr));
    EXPECT_FALSE(CloseHandle(h));
  }
  // a new object never gets the closed handle back
  CHandle clAutre(hSemaphore(0, 1));
  EXPECT_NE(clAutre.h, hSem);
}

TEST(WinHandle, CloseWhileAnotherThreadWaitsLeavesTheWaiterSafe) {
  // Nothing ever sets this event, so a wait that reports success would be wrong.
  HANDLE hEvt = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> nResultat{WAIT_FAILED};
  // The close may come before or during the wait. Both orders are allowed, which is why two
  // results are accepted below.
  std::thread t([&] { nResultat = WaitForSingleObject(hEvt, 200); });
  CloseHandle(hEvt);
  t.join();
  // the waiter either timed out on the live object or saw a closed handle: never a crash
  EXPECT_TRUE(nResultat == WAIT_TIMEOUT || nResultat == WAIT_FAILED);
}

TEST(WinCriticalSection, IsReentrantForItsOwnerOnly) {
  CRITICAL_SECTION cs;
  ASSERT_TRUE(InitializeCriticalSectionEx(&cs, 0, 0));
  EnterCriticalSection(&cs);
  EnterCriticalSection(&cs);
  // The attempt has to come from another thread, since the owner would simply get in again. The
  // thread is joined before the result is read, and it leaves the section if it got in, so a probe
  // never changes the state for the next one.
  const auto bAutreThreadEntre = [&cs] {
    bool b = false;
    std::thread([&] {
      b = TryEnterCriticalSection(&cs) != FALSE;
      if (b) LeaveCriticalSection(&cs);
    }).join();
    return b;
  };
  EXPECT_FALSE(bAutreThreadEntre());
  LeaveCriticalSection(&cs);
  EXPECT_FALSE(bAutreThreadEntre());  // still held once
  LeaveCriticalSection(&cs);
  EXPECT_TRUE(bAutreThreadEntre());
  // Deleted only when no thread holds it any more: the probe above has entered and left.
  DeleteCriticalSection(&cs);
}

TEST(VerrouRecursif, IsReentrantForItsOwnerOnly) {
  CVerrouRecursif verrou;
  verrou.lock();
  // A successful try_lock by the owner adds a level like lock does, so two unlocks are needed
  // before another thread can take it.
  ASSERT_TRUE(verrou.try_lock());
  const auto bAutreThreadPrend = [&verrou] {
    bool b = false;
    std::thread([&] {
      b = verrou.try_lock();
      if (b) verrou.unlock();
    }).join();
    return b;
  };
  EXPECT_FALSE(bAutreThreadPrend());
  verrou.unlock();
  EXPECT_FALSE(bAutreThreadPrend());  // still held once
  verrou.unlock();
  EXPECT_TRUE(bAutreThreadPrend());
}

TEST(VerrouRecursif, KeepsThreadsOutOfEachOthersSectionsShortOrLong) {
  // sections shorter and longer than the lock spins, taken again inside: every increment of
  // the plain counter is seen, and no two threads are ever inside at once
  CVerrouRecursif verrou;
  // Deliberately not atomic: two threads inside at once could lose an increment, and the total
  // would fall short of 8000.
  long nCompteur = 0;
  std::atomic<int> nDedans{0};
  std::atomic<bool> bChevauche{false};
  std::vector<std::thread> aThreads;
  for (int t = 0; t < 4; ++t) {
    aThreads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        std::lock_guard<CVerrouRecursif> garde(verrou);
        std::lock_guard<CVerrouRecursif> encore(verrou);
        // fetch_add answers the value before the addition, so anything but 0 means that another
        // thread is inside.
        if (nDedans.fetch_add(1) != 0) bChevauche = true;
        ++nCompteur;
        // Thread t sleeps at i = t, 500 + t, 1000 + t and 1500 + t. These four long sections per
        // thread make the others wait longer than a short spin, while the rest of the turns stay
        // brief.
        if (i % 500 == t) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Must come before the guards are destroyed at the end of the turn, otherwise the next
        // owner could still see this thread counted as inside.
        nDedans.fetch_sub(1);
      }
    });
  }
  for (auto& th : aThreads) th.join();
  EXPECT_EQ(nCompteur, 4 * 2000);
  EXPECT_FALSE(bChevauche.load());
}

TEST(WinSRWLock, SharedHoldersExcludeOnlyWriters) {
  SRWLOCK verrou = SRWLOCK_INIT;
  AcquireSRWLockShared(&verrou);
  // Both start with the opposite of the expected answer, so an assignment that never happens fails
  // the test.
  bool bLecteur = false, bEcrivain = true;
  // The attempts run on a second thread while this one keeps its shared hold. The reader releases
  // before the writer tries, so it is the first thread's hold alone that keeps the writer out.
  std::thread([&] {
    bLecteur = TryAcquireSRWLockShared(&verrou) != 0;
    if (bLecteur) ReleaseSRWLockShared(&verrou);
    bEcrivain = TryAcquireSRWLockExclusive(&verrou) != 0;
    if (bEcrivain) ReleaseSRWLockExclusive(&verrou);
  }).join();
  ReleaseSRWLockShared(&verrou);
  EXPECT_TRUE(bLecteur);
  EXPECT_FALSE(bEcrivain);
  // The reverse case: one exclusive holder keeps readers out too.
  AcquireSRWLockExclusive(&verrou);
  std::thread([&] { bLecteur = TryAcquireSRWLockShared(&verrou) != 0; }).join();
  ReleaseSRWLockExclusive(&verrou);
  EXPECT_FALSE(bLecteur);
}

}  // namespace
