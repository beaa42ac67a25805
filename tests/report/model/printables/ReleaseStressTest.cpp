// Printed elements are released by the print worker while the report run goes on releasing its
// own references: every element is destroyed exactly once and, under the thread sanitizer, no
// count races.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "report/model/printables/CPrnBloc.h"
#include "tests/report/model/printables/PrnEssai.h"

namespace {

// What the job's worker does with the block commands it runs: release the element it holds.
class CTravailleurEssai {
 public:
  CTravailleurEssai() : m_clThread([this] { Boucle(); }) {}
  ~CTravailleurEssai() {
    {
      std::lock_guard<std::mutex> clGarde(m_clVerrou);
      m_bFin = true;
    }
    m_clSignal.notify_one();
    m_clThread.join();
  }
  void Envoie(IPrnElement* pclElement) {
    {
      std::lock_guard<std::mutex> clGarde(m_clVerrou);
      m_tabFile.push_back(pclElement);
    }
    m_clSignal.notify_one();
  }

 private:
  void Boucle() {
    std::unique_lock<std::mutex> clGarde(m_clVerrou);
    for (;;) {
      m_clSignal.wait(clGarde, [this] { return m_bFin || !m_tabFile.empty(); });
      if (m_tabFile.empty()) return;
      IPrnElement* pclElement = m_tabFile.front();
      m_tabFile.pop_front();
      clGarde.unlock();
      pclElement->Release();
      clGarde.lock();
    }
  }

  std::mutex m_clVerrou;
  std::condition_variable m_clSignal;
  std::deque<IPrnElement*> m_tabFile;
  bool m_bFin = false;
  std::thread m_clThread;
};

TEST(ReleaseStressTest, TheWorkerReleasesPrintedElements) {
  constexpr int NB_BLOCS = 2000;
  constexpr int NB_ENFANTS = 4;
  std::atomic<int> nDetruits{0};
  kltest::CInfoPrnEssai clInfo;  // one print information shared by every field, as old ones are
  {
    CTravailleurEssai clTravailleur;
    kltest::CChampCompte* pclPrecedent = nullptr;
    for (int i = 0; i < NB_BLOCS; ++i) {
      CPrnBlocDeriv* pclBloc = CPrnBlocDeriv::pclCree(u"CORPS", nullptr);
      for (int j = 0; j < NB_ENFANTS; ++j) {
        auto* pclChamp = new kltest::CChampCompte(&nDetruits);
        pclChamp->bInit();
        pclChamp->SetInfoChampImpression(&clInfo);
        pclBloc->AjouteElement(pclChamp);
      }
      // a field also placed in the block before: two blocks on two threads hold it (the run
      // kept a reference of its own on it, which the new block takes over)
      if (pclPrecedent != nullptr) pclBloc->AjouteElement(pclPrecedent);
      pclPrecedent = static_cast<kltest::CChampCompte*>((*pclBloc->pclGetListeElements())[0]);
      pclPrecedent->AddRef();
      pclBloc->AddRef();  // the block command's reference
      clTravailleur.Envoie(pclBloc);
      pclBloc->Release();  // the report drops its own while the worker prints
    }
    pclPrecedent->Release();
  }
  EXPECT_EQ(nDetruits, NB_BLOCS * NB_ENFANTS);
  EXPECT_EQ(clInfo.m_nReferences, 1);
}

}  // namespace
