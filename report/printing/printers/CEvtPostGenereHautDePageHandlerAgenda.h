// The page-top handler of the agenda printer: it puts the agenda's template block, filled with
// the current period, at the top of the pages the printer builds: from the second page on for an
// agenda, on every page for a planning of resources as rows.
#pragma once
#include <atomic>
#include <cstdint>

#include "report/printing/driver/CBigImpression.h"

class CImprimeEtatAgenda;

class CEvtPostGenereHautDePageHandlerAgenda final : public IEvtHautBasDePageHandler {
 public:
  // One reference for the caller; the printer is not counted.
  explicit CEvtPostGenereHautDePageHandlerAgenda(CImprimeEtatAgenda* pclImprimeur) : m_pclImprimeur(pclImprimeur) {}
  CEvtPostGenereHautDePageHandlerAgenda(const CEvtPostGenereHautDePageHandlerAgenda&) = delete;
  CEvtPostGenereHautDePageHandlerAgenda& operator=(const CEvtPostGenereHautDePageHandlerAgenda&) = delete;

  void AddRef() override { m_nReferences.fetch_add(1, std::memory_order_relaxed); }
  void Release() override {
    if (m_nReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  void OnEvenement(CEvtPostGenereHautBasDePageArgs& stArgs) override;
  // The printer is done: the driver may keep the handler until the run ends, it then does
  // nothing more.
  void Detache() { m_pclImprimeur = nullptr; }

 private:
  ~CEvtPostGenereHautDePageHandlerAgenda() = default;

  std::atomic<uint32_t> m_nReferences{1};
  CImprimeEtatAgenda* m_pclImprimeur;
};
