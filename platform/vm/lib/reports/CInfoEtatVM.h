// The host's information object of a running report, handed to the code that asks for it: it
// keeps the kinds of destination the print job announced at page starts and the statistics the
// report's print sent at the end of its job, for the host (and its tests) to read.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/vm/api/IInfoEtatCourant.h"

namespace klvm {

class CInfoEtatVM final : public IInfoEtatCourant {
 public:
  struct STStatistiques {
    int nPages = 0;
    int64_t nMillisecondes = 0;
  };

  // The host holds one reference; each hand-over to the library adds one.
  void AddRef() { m_nReferences.fetch_add(1); }
  int nGetReferences() const { return m_nReferences.load(); }
  // The destination kinds announced (1 to 10), in order.
  std::vector<int> tabDestinations() const;
  std::vector<STStatistiques> tabStatistiques() const;

  int nGetVersion() override { return 0; }
  void vReserve1() override {}
  void Release() override;
  void NotifieDestination1() override { __Note(1); }
  void NotifieDestination2() override { __Note(2); }
  void vReserve5() override {}
  void NotifieDestination3() override { __Note(3); }
  void NotifieDestination4() override { __Note(4); }
  void NotifieDestination5() override { __Note(5); }
  void NotifieDestination6() override { __Note(6); }
  void NotifieDestination7() override { __Note(7); }
  void NotifieDestination8() override { __Note(8); }
  void NotifieDestination9() override { __Note(9); }
  void NotifieDestination10() override { __Note(10); }
  void TransmetStatistiques(int nPages, int64_t nMillisecondes) override;

 private:
  ~CInfoEtatVM() = default;
  void __Note(int nGenre);

  std::atomic<int> m_nReferences{1};
  // the print job's worker announces destinations while the run's thread may read
  mutable std::mutex m_cs;
  std::vector<int> m_tabDestinations;
  std::vector<STStatistiques> m_tabStatistiques;
};

}  // namespace klvm
