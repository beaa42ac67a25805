/*
 * Checks the result codes of a counting semaphore for waits, releases and a failed creation, then
 * uses two of them to make two threads take turns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/sync/CSemaphore.h"

TEST(Semaphore, WaitsTimeoutsAndTheMaximum) {
  CSemaphore sem;
  EXPECT_EQ(sem.nAttendDelai(0), CSemaphore::ECHEC);  // not created
  EXPECT_EQ(sem.nLibere(1, nullptr), CSemaphore::ECHEC);
  ASSERT_EQ(sem.nCree(1, 1), 0);
  EXPECT_EQ(sem.nAttendDelai(0), CSemaphore::OK);
  // The wait above took the single unit, so this one lasts until its delay runs out.
  EXPECT_EQ(sem.nAttendDelai(10), CSemaphore::DELAI_ECOULE);
  LONG nPrecedent = -1;
  EXPECT_EQ(sem.nLibere(1, &nPrecedent), CSemaphore::OK);
  EXPECT_EQ(nPrecedent, 0);
  // a second release would pass the maximum of 1
  EXPECT_EQ(sem.nLibere(1, &nPrecedent), CSemaphore::TROP_DE_LIBERATIONS);
  EXPECT_EQ(sem.nAttend(), CSemaphore::OK);
  EXPECT_EQ(sem.nAttendDelai(0), CSemaphore::DELAI_ECOULE);
}

TEST(Semaphore, CreationFailureGivesTheSystemError) {
  CSemaphore sem;
  // The initial count of 2 exceeds the maximum of 1, so creation is refused.
  EXPECT_NE(sem.nCree(2, 1), 0);
  EXPECT_EQ(sem.hGetHandle(), nullptr);
}

TEST(Semaphore, HandsOffBetweenThreads) {
  // pret gives the turn to the worker and fait gives it back, so nTours is exactly i + 1 whenever
  // the main thread reads it.
  CSemaphore pret, fait;
  ASSERT_EQ(pret.nCree(0, 1), 0);
  ASSERT_EQ(fait.nCree(0, 1), 0);
  std::atomic<int> nTours{0};
  std::thread travailleur([&] {
    for (int i = 0; i < 100; ++i) {
      if (pret.nAttend() != CSemaphore::OK) return;
      ++nTours;
      fait.nLibere(1, nullptr);
    }
  });
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(pret.nLibere(1, nullptr), CSemaphore::OK);
    ASSERT_EQ(fait.nAttend(), CSemaphore::OK);
    EXPECT_EQ(nTours.load(), i + 1);
  }
  travailleur.join();
}
