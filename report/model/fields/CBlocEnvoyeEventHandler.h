// What a planning field registers on its report printer's block-sent event: once the block the
// field flagged as its period's last went to the page, the planning moves on to the next period
// from its first resource.
#pragma once
#include <atomic>
#include <cstdint>

#include "report/model/report/CEvtBlocEnvoyeArgs.h"

class CChampPlanningEtat;

class CBlocEnvoyeEventHandler final : public CEvtProviderBlocEnvoye::IEventHandler {
 public:
  // One reference for the caller; the field is not counted (it outlives its handler's use).
  explicit CBlocEnvoyeEventHandler(CChampPlanningEtat* pclChamp) : m_pclChamp(pclChamp) {}
  CBlocEnvoyeEventHandler(const CBlocEnvoyeEventHandler&) = delete;
  CBlocEnvoyeEventHandler& operator=(const CBlocEnvoyeEventHandler&) = delete;

  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override;
  void OnEvenement(CEvtBlocEnvoyeArgs& stArgs) override;
  void SetBlocAttendu(IPrnElement* pclBloc) { m_pclBlocAttendu = pclBloc; }
  IPrnElement* pclGetBlocAttendu() const { return m_pclBlocAttendu; }
  // The field lets it go: a printer that still holds it gets nothing more from it.
  void Detache() { m_pclChamp = nullptr; }

 private:
  ~CBlocEnvoyeEventHandler() = default;
  std::atomic<uint32_t> m_nCompte{1};
  IPrnElement* m_pclBlocAttendu = nullptr;  // not counted: only compared
  CChampPlanningEtat* m_pclChamp;
};
