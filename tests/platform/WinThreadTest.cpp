// Threads, per-thread last error, interlocked words and module entry points.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

#include "platform/win/WinError.h"
#include "platform/win/WinEvent.h"
#include "platform/win/WinInterlocked.h"
#include "platform/win/WinModule.h"
#include "platform/win/WinThread.h"

namespace {

// Passed from the creator to the new thread. The creator may read the two numbers only after hFait
// is set, since nothing else orders the accesses.
struct STDemarrage {
  HANDLE hFait;
  DWORD nThread = 0;
  DWORD dwErreurVue = 0;
};

void Demarre(void* p) {
  auto* pst = static_cast<STDemarrage*>(p);
  pst->dwErreurVue = GetLastError();  // a new thread starts without the creator's error
  // Leaves a different error behind, so that one shared between threads would show up in the
  // creator's check.
  SetLastError(ERROR_DISK_FULL);
  pst->nThread = GetCurrentThreadId();
  // Must stay the last step: once the event is set the creator reads the structure, closes the
  // handle and lets both go.
  SetEvent(pst->hFait);
}

TEST(WinThread, BeginThreadRunsTheFunctionOnAnotherThreadWithItsOwnLastError) {
  // The structure lives on this stack, so the test has to wait for the event before it returns.
  STDemarrage st{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  SetLastError(ERROR_ACCESS_DENIED);
  const uintptr_t nThread = _beginthread(Demarre, 0, &st);
  ASSERT_NE(nThread, static_cast<uintptr_t>(-1));
  EXPECT_NE(nThread, 0u);
  ASSERT_EQ(WaitForSingleObject(st.hFait, 10000), WAIT_OBJECT_0);
  EXPECT_NE(st.nThread, GetCurrentThreadId());
  EXPECT_EQ(st.dwErreurVue, ERROR_SUCCESS);
  // Still the value set before the thread was started, although the other thread has stored
  // ERROR_DISK_FULL meanwhile.
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(st.hFait);
}

TEST(WinThread, AProcessMadeByForkHasItsOwnThreadId) {
  // The id is asked for before the fork, so a value remembered by this thread would be inherited
  // by the child and reported there by mistake.
  const DWORD nAvant = GetCurrentThreadId();
  ASSERT_EQ(GetCurrentThreadId(), nAvant);
  int anTube[2];
  ASSERT_EQ(pipe(anTube), 0);
  const pid_t nFils = fork();
  ASSERT_GE(nFils, 0);
  if (nFils == 0) {
    // the only thread of the child: its id is the child's process id, not the forking thread's
    const DWORD n = GetCurrentThreadId();
    const bool bEcrit = write(anTube[1], &n, sizeof(n)) == ssize_t(sizeof(n));
    // Leaves without running exit handlers or flushing buffers copied from the parent, and keeps
    // the child from going on with the rest of the tests.
    _exit(bEcrit ? 0 : 1);
  }
  // With this end closed, a child that dies without writing makes the read below return 0 instead
  // of blocking for ever.
  close(anTube[1]);
  DWORD nFilsVu = 0;
  EXPECT_EQ(read(anTube[0], &nFilsVu, sizeof(nFilsVu)), ssize_t(sizeof(nFilsVu)));
  close(anTube[0]);
  int nStatut = 0;
  waitpid(nFils, &nStatut, 0);
  EXPECT_EQ(nFilsVu, DWORD(nFils));
  EXPECT_EQ(GetCurrentThreadId(), nAvant);
}

TEST(WinThread, BeginThreadRefusesANullFunction) {
  // Cleared first, so that EINVAL can only come from the call below.
  errno = 0;
  EXPECT_EQ(_beginthread(nullptr, 0, nullptr), static_cast<uintptr_t>(-1));
  EXPECT_EQ(errno, EINVAL);
}

struct STAttente {
  HANDLE hReprise;
  std::atomic<bool> bTermine{false};
};

void AttendPuisTermine(void* p) {
  auto* pst = static_cast<STAttente*>(p);
  WaitForSingleObject(pst->hReprise, INFINITE);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // still inside when resumed
  // Set as the very last action, so finding it true after the wait shows that the function ran to
  // its end.
  pst->bTermine = true;
}

TEST(WinThread, WaitingForTheThreadsAnswersOnlyOnceEveryOneHasEnded) {
  STAttente st{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  ASSERT_NE(_beginthread(AttendPuisTermine, 0, &st), static_cast<uintptr_t>(-1));
  // The thread cannot finish before hReprise is set, so this wait has to run into its 50 ms limit.
  EXPECT_FALSE(klwin::bAttendFinThreads(50)) << "a thread is still blocked";
  EXPECT_FALSE(st.bTermine);
  SetEvent(st.hReprise);
  EXPECT_TRUE(klwin::bAttendFinThreads(10000));
  EXPECT_TRUE(st.bTermine) << "the wait ended before the thread did";
  EXPECT_TRUE(klwin::bAttendFinThreads(0)) << "nothing is left to wait for";
  // Closed only after the wait has confirmed the end of the thread that uses it.
  CloseHandle(st.hReprise);
}

TEST(WinInterlocked, CountsExactlyUnderContentionAndWraps) {
  LONG volatile nCompteur = 0;
  std::vector<std::thread> aThreads;
  for (int i = 0; i < 8; ++i) {
    aThreads.emplace_back([&] {
      // Each turn adds 1, adds 2 and takes 1 away, 2 in total, so 8 threads of 10000 turns must
      // reach exactly 160000. A single lost update changes the sum.
      for (int j = 0; j < 10000; ++j) {
        InterlockedIncrement(&nCompteur);
        InterlockedExchangeAdd(&nCompteur, 2);
        InterlockedDecrement(&nCompteur);
      }
    });
  }
  for (auto& t : aThreads) t.join();
  EXPECT_EQ(nCompteur, 8 * 10000 * 2);
  // Passing the largest value must wrap to the smallest, and back again. With an ordinary signed
  // addition the overflow would be undefined.
  LONG volatile nMax = INT_MAX;
  EXPECT_EQ(InterlockedIncrement(&nMax), INT_MIN);
  EXPECT_EQ(InterlockedDecrement(&nMax), INT_MAX);
}

TEST(WinInterlocked, CompareExchangeStoresOnlyOnAMatchAndAnswersTheOldValue) {
  LONG volatile n = 5;
  // The new value comes before the one to compare with: 9 would be stored only if n were 4. The
  // answer is the old value in both cases, so a caller detects success by comparing it with the
  // third argument.
  EXPECT_EQ(InterlockedCompareExchange(&n, 9, 4), 5);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(InterlockedCompareExchange(&n, 9, 5), 5);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(InterlockedExchange(&n, 1), 9);
  int a = 0, b = 0;
  void* volatile p = &a;
  // The pointer forms follow the same rule: no store while p differs from the null given for
  // comparison, then a store once &a is given.
  EXPECT_EQ(InterlockedCompareExchangePointer(&p, &b, nullptr), &a);
  EXPECT_EQ(p, &a);
  EXPECT_EQ(InterlockedCompareExchangePointer(&p, &b, &a), &a);
  EXPECT_EQ(InterlockedExchangePointer(&p, nullptr), &b);
  EXPECT_EQ(p, nullptr);
}

TEST(WinModule, GetProcAddressFindsExportsByNameAndReportsWhatIsMissing) {
  void* hLibC = dlopen("libc.so.6", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(hLibC, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(hLibC, "strlen")), dlsym(hLibC, "strlen"));
  struct Cas {
    HMODULE h;
    LPCSTR pszNom;
    DWORD dwErreur;
  };
  // A very small pointer value is the Windows way to ask for an export by its ordinal. It has to
  // be recognised and refused before it is read as a string at address 3.
  const Cas aCas[] = {
      {hLibC, "pas_de_tel_symbole", ERROR_PROC_NOT_FOUND},
      {nullptr, "strlen", ERROR_INVALID_HANDLE},
      {hLibC, reinterpret_cast<LPCSTR>(3), ERROR_INVALID_PARAMETER},
      {hLibC, nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : aCas) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(c.h, c.pszNom), nullptr);
    EXPECT_EQ(GetLastError(), c.dwErreur);
  }
  dlclose(hLibC);
}

}  // namespace
