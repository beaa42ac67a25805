// The page-top handler a report printer registers on its print driver: each time a page top is
// made it has the print interface ask for the background image of the page being laid out.
// Page feet are ignored.
#pragma once
#include <atomic>
#include <cstdint>

#include "report/printing/driver/CBigImpression.h"

class IImpression;

class CEvtPostGenereHautDePageHandlerImageFond final : public IEvtHautBasDePageHandler {
 public:
  // One reference for the caller; the print interface is not counted.
  explicit CEvtPostGenereHautDePageHandlerImageFond(IImpression* pclImpression) : m_pclImpression(pclImpression) {}
  CEvtPostGenereHautDePageHandlerImageFond(const CEvtPostGenereHautDePageHandlerImageFond&) = delete;
  CEvtPostGenereHautDePageHandlerImageFond& operator=(const CEvtPostGenereHautDePageHandlerImageFond&) = delete;

  void AddRef() override { m_nReferences.fetch_add(1, std::memory_order_relaxed); }
  void Release() override {
    if (m_nReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  void OnEvenement(CEvtPostGenereHautBasDePageArgs& stArgs) override;
  // The printer is done: the driver may keep the handler until the run ends, it then does
  // nothing more.
  void Detache() { m_pclImpression = nullptr; }
  uint32_t nGetReferences() const { return m_nReferences.load(); }

 private:
  ~CEvtPostGenereHautDePageHandlerImageFond() = default;

  std::atomic<uint32_t> m_nReferences{1};
  IImpression* m_pclImpression;
};
