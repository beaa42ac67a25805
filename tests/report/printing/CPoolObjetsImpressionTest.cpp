// The driver's object pools: blocks, the free list, failed blocks, and releases on another
// thread while the run takes new fields.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/CPoolObjetsImpression.h"
#include "report/model/fields/CChampExe.h"
#include "report/printing/informations/CInfoChampImpression_ChampExeCadre.h"

namespace {

// Exercises slot pools directly, then through the print driver, which has one pool for fields and
// another for frame information. The subclass overrides the block allocation hook, so a chosen
// number of requests answer null before real allocation resumes. In the driver cases objects go
// back through Release, and the block count and slot addresses show whether memory was reused. A
// template shared by two cases moves objects through a queue to a second thread, so that taking
// and releasing overlap.
class CPoolSansMemoire final : public CPoolObjetsImpression {
 public:
  using CPoolObjetsImpression::CPoolObjetsImpression;
  // Refusals still to come: each one uses up a unit, so 1 makes a single block request fail.
  int m_nRefus = 0;

 protected:
  void* pAlloueBloc(size_t n) override {
    if (m_nRefus > 0) {
      --m_nRefus;
      return nullptr;
    }
    return CPoolObjetsImpression::pAlloueBloc(n);
  }
};

TEST(CPoolObjetsImpression, SlotsComeFromBlocksAndTheLastGivenBackIsTheNextHandedOut) {
  CPoolSansMemoire clPool(40, 1024);
  const size_t n = clPool.nGetSlotsParBloc();
  // tab[3] is used below, and tab ends with n + 1 entries, so n must be at least 3.
  ASSERT_GT(n, 2u);
  std::vector<void*> tab;
  {
    CVerrouPool clVerrou(clPool);
    for (size_t i = 0; i < n; ++i) tab.push_back(clPool.pPrendSlot());
  }
  EXPECT_EQ(clPool.nGetNbBlocs(), 1);
  // Only the first n slots are compared, because they share one block; the later slot of the
  // second block may lie anywhere.
  for (size_t i = 1; i < n; ++i) EXPECT_EQ(static_cast<char*>(tab[i]) - static_cast<char*>(tab[i - 1]),
                                           static_cast<std::ptrdiff_t>(clPool.nGetTailleSlot()))
      << "slots in address order";
  {
    CVerrouPool clVerrou(clPool);
    tab.push_back(clPool.pPrendSlot());
  }
  EXPECT_EQ(clPool.nGetNbBlocs(), 2) << "one slot more takes a second block";
  CVerrouPool clVerrou(clPool);
  // Slot 3 goes back before slot 1, so the expected order is 1, then 3; a first-in, first-out list
  // would give tab[3] first.
  clPool.RendMemoire(tab[3]);
  clPool.RendMemoire(tab[1]);
  EXPECT_EQ(clPool.pPrendSlot(), tab[1]);
  EXPECT_EQ(clPool.pPrendSlot(), tab[3]);
}

TEST(CPoolObjetsImpression, ABlockThatCannotBeAllocatedGivesNoSlotAndThePoolStaysUsable) {
  CPoolSansMemoire clPool(40, 1024);
  clPool.m_nRefus = 1;
  CVerrouPool clVerrou(clPool);
  // This request spends the only refusal (m_nRefus goes from 1 to 0), so the next one reaches the
  // base allocation.
  EXPECT_EQ(clPool.pPrendSlot(), nullptr);
  EXPECT_NE(clPool.pPrendSlot(), nullptr) << "the next block is asked again";
  CPoolObjetsImpression clTropPetit(40, 8);
  EXPECT_EQ(clTropPetit.pPrendSlot(), nullptr) << "a block with no room for a slot";
}

TEST(CPoolObjetsImpression, TheDriversFieldPoolFillsABlockBeforeTakingAnother) {
  CBigImpression clDriver(nullptr, nullptr);
  CPoolObjetsImpression& clPool = clDriver.clGetPoolChamps();
  const size_t n = clPool.nGetSlotsParBloc();
  EXPECT_LE(n * clPool.nGetTailleSlot(), CBigImpression::kTailleBlocChamps);
  std::vector<CPrnChampDeriv*> tab;
  for (size_t i = 0; i < n; ++i) tab.push_back(clDriver.pclGetPrnChampDeriv(nullptr, 0));
  EXPECT_EQ(clPool.nGetNbBlocs(), 1);
  tab.push_back(clDriver.pclGetPrnChampDeriv(nullptr, 0));
  EXPECT_EQ(clPool.nGetNbBlocs(), 2);
  // Index 10 exists only if a block holds at least ten slots, since tab has n + 1 entries.
  CPrnChampDeriv* pclLibere = tab[10];
  pclLibere->Release();
  CPrnChampDeriv* pclNouveau = clDriver.pclGetComplementChampDeriv(u"C", 1.9999, 2.0);
  EXPECT_EQ(static_cast<void*>(pclNouveau), static_cast<void*>(pclLibere)) << "the slot given back is reused";
  // The new field replaces the released pointer, so the final loop releases each object once.
  tab[10] = pclNouveau;
  for (CPrnChampDeriv* p : tab) p->Release();
}

// The worker thread releases what the run's thread takes (fnPrend(i)), at most 64 in flight.
template <typename T, typename F>
void LibereSurUnAutreFil(F fnPrend) {
  std::mutex cs;
  std::condition_variable cv;
  std::deque<T*> file;
  bool bFin = false;
  constexpr int kObjets = 20000;
  // The limit applies to the queue. The producer may hold one more object while it waits and the
  // worker may be releasing another, so up to 66 can be alive.
  constexpr size_t kEnVol = 64;
  std::thread clTravailleur([&] {
    for (;;) {
      std::unique_lock<std::mutex> verrou(cs);
      cv.wait(verrou, [&] { return bFin || !file.empty(); });
      // Tested after the wait, so a set bFin ends the thread only once the queue is drained.
      if (file.empty()) return;
      T* p = file.front();
      file.pop_front();
      // Release runs outside cs, as fnPrend does, so the two can really overlap and cs does not
      // protect the pool.
      verrou.unlock();
      cv.notify_all();
      p->Release();
    }
  });
  for (int i = 0; i < kObjets; ++i) {
    T* p = fnPrend(i);
    ASSERT_NE(p, nullptr);
    std::unique_lock<std::mutex> verrou(cs);
    cv.wait(verrou, [&] { return file.size() < kEnVol; });
    file.push_back(p);
    cv.notify_all();
  }
  {
    // Setting the flag under the mutex keeps the worker from missing it between testing its
    // condition and going to sleep.
    std::lock_guard<std::mutex> verrou(cs);
    bFin = true;
  }
  cv.notify_all();
  clTravailleur.join();
}

TEST(CPoolObjetsImpression, FieldsReleasedOnAnotherThreadWhileNewOnesAreTaken) {
  CBigImpression clDriver(nullptr, nullptr);
  LibereSurUnAutreFil<CPrnChampDeriv>([&](int i) {
    // Odd and even turns use different creation methods, yet both draw on the field pool.
    return i % 2 ? clDriver.pclGetPrnChampDeriv(nullptr, 0) : clDriver.pclGetComplementChampDeriv(u"X", 1, 1);
  });
  EXPECT_EQ(clDriver.clGetPoolChamps().nGetNbBlocs(), 1) << "released slots were reused";
}

TEST(CPoolObjetsImpression, FrameInformationComesFromItsOwnPoolAndGoesBackToIt) {
  CBigImpression clDriver(nullptr, nullptr);
  CPoolObjetsImpression& clPool = clDriver.clGetPoolCadres();
  EXPECT_LE(clPool.nGetSlotsParBloc() * clPool.nGetTailleSlot(), CBigImpression::kTailleBlocCadres);
  CChampExe clChamp(nullptr, nullptr);
  IInfoChampImpression* pclA = clDriver.pclCreeInfoChamp(nullptr, &clChamp);
  IInfoChampImpression* pclB = clDriver.pclGetInfoChampCadre(nullptr, &clChamp, 0);
  ASSERT_NE(pclA, nullptr);
  EXPECT_EQ(clPool.nGetNbBlocs(), 1) << "an ordinary field's information is pooled";
  EXPECT_EQ(static_cast<char*>(static_cast<void*>(pclB)) - static_cast<char*>(static_cast<void*>(pclA)),
            static_cast<std::ptrdiff_t>(clPool.nGetTailleSlot()));
  // a copy for another element lives on the heap and leaves the pool alone
  IInfoChampImpression* pclCopie = static_cast<CInfoChampImpression_ChampExeCadre*>(pclA)->pclClonePour(nullptr);
  // The copy is released last on purpose: had it come from the pool, its slot would be the next
  // handed out and pclC would not match pclA.
  pclA->Release();
  pclCopie->Release();
  IInfoChampImpression* pclC = clDriver.pclGetInfoChampCadre(nullptr, &clChamp, 0);
  EXPECT_EQ(static_cast<void*>(pclC), static_cast<void*>(pclA)) << "the slot given back is reused";
  pclB->Release();
  pclC->Release();
  LibereSurUnAutreFil<IInfoChampImpression>([&](int) { return clDriver.pclGetInfoChampCadre(nullptr, &clChamp, 0); });
  EXPECT_EQ(clPool.nGetNbBlocs(), 1) << "released slots were reused";
}

}  // namespace
