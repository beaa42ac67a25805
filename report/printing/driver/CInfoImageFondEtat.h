// The background image of a report's pages as the run hands it on: the image print information
// (may be null) and whether the image goes into the blocks instead of under the page. Counted;
// made with one reference.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinTypes.h"

class CIInfoChampImpression_iImprimeImage;

class CInfoImageFondEtat final : public IAddRefRelease {
 public:
  // Takes its own reference on the information.
  CInfoImageFondEtat(CIInfoChampImpression_iImprimeImage* pclInfo, BOOL bDansBlocs);
  CInfoImageFondEtat(const CInfoImageFondEtat&) = delete;
  CInfoImageFondEtat& operator=(const CInfoImageFondEtat&) = delete;

  uint32_t AddRef() override { return m_nReferences.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override;
  // The image information with one reference for the caller, or null.
  CIInfoChampImpression_iImprimeImage* pclGetInfoImage();
  BOOL bImageDansBlocs() const { return m_bDansBlocs; }

 private:
  ~CInfoImageFondEtat();

  std::atomic<uint32_t> m_nReferences{1};
  CIInfoChampImpression_iImprimeImage* m_pclInfo;
  BOOL m_bDansBlocs;
};
