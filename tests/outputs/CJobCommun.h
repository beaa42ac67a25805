// What every print job of the output suites answers alike, whatever output it drives: a recursive
// lock, the pages counted as the output ends them, no VM, no context, no page break position, no
// printer property applied. A suite's job derives from it over the interface its output needs.
#pragma once
#include <mutex>

#include "outputs/base/IOutputJob.h"

namespace kltest {

template <class TInterfaceJob>
class CJobCommun : public TInterfaceJob {
 public:
  int nGetDestination() const override { return m_nDestination; }
  void DebutSynchro() override { m_cs.lock(); }
  void FinSynchro() override { m_cs.unlock(); }
  int nGetPositionSautPage() override { return 0; }
  int nAppliqueProprieteImprimante(STParamPrinter&, DWORD) override { return 0; }
  void SetPageTerminee() override { ++m_nPagesTerminees; }
  IVM* pGetObjetVM() override { return nullptr; }
  uintptr_t nGetValeurContexte() override { return 0; }
  BOOL bMoteurActif() override { return m_bMoteurActif; }
  uintptr_t nGetEntreePage(int) override { return 0; }
  void SetInfoDC(int, IInfoDC*) override {}

  int m_nDestination = 10006;
  BOOL m_bMoteurActif = 0;
  int m_nPagesTerminees = 0;

 private:
  std::recursive_mutex m_cs;
};

}  // namespace kltest
