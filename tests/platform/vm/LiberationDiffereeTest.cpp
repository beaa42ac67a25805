// What a finished document leaves is let go on the release's own thread, and waiting for the
// release returns only once all of it has gone.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/vm/lib/page/CLiberationDifferee.h"

namespace {

using klvm::CLiberationDifferee;

struct STTemoins {
  std::mutex mtx;
  std::vector<std::thread::id> aidThreads;  // of each object gone, in order
};

// Records the thread it goes on; the first may wait for a signal before it goes.
struct STTemoin {
  STTemoins* pst;
  std::shared_future<void> fOuverture;
  explicit STTemoin(STTemoins* p, std::shared_future<void> f = {}) : pst(p), fOuverture(std::move(f)) {}
  ~STTemoin() {
    if (fOuverture.valid()) fOuverture.wait();
    std::lock_guard<std::mutex> verrou(pst->mtx);
    pst->aidThreads.push_back(std::this_thread::get_id());
  }
};

TEST(LiberationDifferee, WhatIsGivenGoesOnItsThreadAndWaitingReturnsOnceAllHasGone) {
  constexpr size_t OBJETS = 200;
  STTemoins st;
  CLiberationDifferee clLiberation;
  std::promise<void> prOuverture;
  // the first holds the others back until the waiting has begun
  clLiberation.vDonne(std::make_shared<STTemoin>(&st, prOuverture.get_future().share()));
  for (size_t i = 1; i < OBJETS; ++i) clLiberation.vDonne(std::make_shared<STTemoin>(&st));
  std::thread thOuvre([&] { prOuverture.set_value(); });
  clLiberation.vAttends();
  {
    std::lock_guard<std::mutex> verrou(st.mtx);
    ASSERT_EQ(st.aidThreads.size(), OBJETS);
    for (const std::thread::id& id : st.aidThreads) {
      EXPECT_NE(id, std::this_thread::get_id());
      EXPECT_EQ(id, st.aidThreads.front()) << "one thread lets all go";
    }
  }
  thOuvre.join();
  // an object given later goes as well, and a reference kept elsewhere keeps it
  auto pGarde = std::make_shared<STTemoin>(&st);
  clLiberation.vDonne(pGarde);
  clLiberation.vAttends();
  EXPECT_EQ(st.aidThreads.size(), OBJETS);
  pGarde.reset();
  EXPECT_EQ(st.aidThreads.size(), OBJETS + 1);
  EXPECT_EQ(st.aidThreads.back(), std::this_thread::get_id());
}

}  // namespace
