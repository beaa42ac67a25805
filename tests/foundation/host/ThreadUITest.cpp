// Work handed to the host's user-interface thread: it runs there and its result comes back, a
// caller that is that thread runs it at once or pumps, and a wait that the thread never answers
// ends in failure instead of a hang.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "foundation/host/CAttenteUI.h"
#include "foundation/host/CKLThreadCallback.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/lib/CVMThreadUI.h"

namespace {

using klvm::CVMThreadUI;

// Work that notes the thread it ran on and produces a value; when abandoned it counts the drop.
class CTravailEssai final : public CKLThreadCallback {
 public:
  explicit CTravailEssai(std::atomic<int>* pnAbandons = nullptr) : m_pnAbandons(pnAbandons) {}

  std::thread::id m_idThread;
  int m_nResultat = 0;

 protected:
  void vTravail() override {
    m_idThread = std::this_thread::get_id();
    m_nResultat = 42;
  }
  void vAbandonne() override {
    m_nResultat = 0;
    if (m_pnAbandons != nullptr) ++*m_pnAbandons;
  }

 private:
  std::atomic<int>* m_pnAbandons;
};

// Runs f on the user-interface thread and waits for it there.
template <typename F>
void SurThreadUI(CVMThreadUI& clThread, F f) {
  class CAppel final : public IKLThreadCallback {
   public:
    explicit CAppel(F fn) : m_fn(std::move(fn)) {}
    uint32_t AddRef() override { return ++m_nCompte; }
    uint32_t Release() override {
      const uint32_t n = --m_nCompte;
      if (n == 0) delete this;
      return n;
    }
    void Execute() override {
      m_fn();
      m_promesse.set_value();
    }
    std::future<void> futur() { return m_promesse.get_future(); }

   private:
    F m_fn;
    std::promise<void> m_promesse;
    std::atomic<uint32_t> m_nCompte{1};
  };
  auto* pclAppel = new CAppel(std::move(f));
  std::future<void> futur = pclAppel->futur();
  clThread.PosteAppel(pclAppel);
  pclAppel->Release();
  futur.wait();
}

// Queues, without waiting, work that signals the wait object.
void PosteSignal(CVMThreadUI& clThread, CAttenteUI& clAttente) {
  class CSignal final : public IKLThreadCallback {
   public:
    explicit CSignal(CAttenteUI& cl) : m_clAttente(cl) {}
    uint32_t AddRef() override { return ++m_nCompte; }
    uint32_t Release() override {
      const uint32_t n = --m_nCompte;
      if (n == 0) delete this;
      return n;
    }
    void Execute() override { m_clAttente.Signale(); }

   private:
    CAttenteUI& m_clAttente;
    std::atomic<uint32_t> m_nCompte{1};
  };
  auto* pclSignal = new CSignal(clAttente);
  clThread.PosteAppel(pclSignal);
  pclSignal->Release();
}

class ThreadUI : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pclAvant = g_pclVMThreadUI;
    g_pclVMThreadUI = &m_clThread;
  }
  void TearDown() override { g_pclVMThreadUI = m_pclAvant; }

  IVMThreadUI* m_pclAvant = nullptr;
  CVMThreadUI m_clThread;
};

TEST_F(ThreadUI, WorkPostedFromAWorkerRunsOnTheUserInterfaceThreadAndItsResultComesBack) {
  auto* pclTravail = new CTravailEssai;
  EXPECT_TRUE(pclTravail->bExecuteThreadUI());
  EXPECT_EQ(pclTravail->m_idThread, m_clThread.idThread());
  EXPECT_EQ(pclTravail->m_nResultat, 42);
  EXPECT_TRUE(pclTravail->bAUneAttente());
  pclTravail->Release();
}

TEST_F(ThreadUI, WorkFromTheUserInterfaceThreadItselfRunsAtOnce) {
  bool bFait = false;
  SurThreadUI(m_clThread, [&] {
    CAttenteUI clAttente(TRUE);
    EXPECT_TRUE(clAttente.bPompe());  // that thread never gets a semaphore to block on
    auto* pclTravail = new CTravailEssai;
    EXPECT_TRUE(pclTravail->bExecuteThreadUI(100));
    EXPECT_EQ(pclTravail->m_idThread, std::this_thread::get_id());
    EXPECT_FALSE(pclTravail->bAUneAttente());
    bFait = pclTravail->m_nResultat == 42;
    pclTravail->Release();
  });
  EXPECT_TRUE(bFait);
}

TEST_F(ThreadUI, AWaitOnTheUserInterfaceThreadPumpsItsQueueUntilTheWorkHasRun) {
  BOOL bSignale = FALSE, bVide = TRUE;
  SurThreadUI(m_clThread, [&] {
    CAttenteUI clAttente(TRUE);
    PosteSignal(m_clThread, clAttente);
    bSignale = clAttente.Attend(5000);
    // nothing left to pump and no signal: the work can no longer come, so no endless wait
    CAttenteUI clVide(TRUE);
    bVide = clVide.Attend(5000);
  });
  EXPECT_TRUE(bSignale);
  EXPECT_FALSE(bVide);
}

TEST_F(ThreadUI, AWaitThatTheBusyUserInterfaceThreadNeverAnswersFailsAndTheLateWorkDropsItsResult) {
  std::promise<void> libere;
  std::shared_future<void> attente = libere.get_future().share();
  std::atomic<bool> bBloque{false};
  std::thread clOccupant([&] {
    SurThreadUI(m_clThread, [&] {
      bBloque = true;
      attente.wait();  // the user-interface thread is busy elsewhere
    });
  });
  while (!bBloque) std::this_thread::yield();

  std::atomic<int> nAbandons{0};
  auto* pclTravail = new CTravailEssai(&nAbandons);
  EXPECT_FALSE(pclTravail->bExecuteThreadUI(50));
  pclTravail->Release();  // the caller leaves; the queue still holds the work

  libere.set_value();
  clOccupant.join();
  SurThreadUI(m_clThread, [] {});  // everything queued before has run
  EXPECT_EQ(nAbandons, 1);
}

TEST(ThreadUISansService, WithoutAThreadServiceTheWorkRunsOnTheCallersThread) {
  IVMThreadUI* pclAvant = g_pclVMThreadUI;
  g_pclVMThreadUI = nullptr;
  auto* pclTravail = new CTravailEssai;
  EXPECT_TRUE(pclTravail->bExecuteThreadUI());
  EXPECT_EQ(pclTravail->m_idThread, std::this_thread::get_id());
  pclTravail->Release();
  g_pclVMThreadUI = pclAvant;
}

}  // namespace
