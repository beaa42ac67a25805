// The print information of a barcode element of the PDF export: a copy of the barcode's
// parameters that travels with the element to the page object, which draws the barcode itself.
#pragma once
#include <atomic>

#include "platform/vm/api/IInfoChampCodeBarre.h"
#include "outputs/styles/CParamCodeBarre.h"

class CInfoChampImpression_CodeBarre final : public IInfoChampCodeBarre {
 public:
  // One reference for the creator.
  explicit CInfoChampImpression_CodeBarre(const CParamCodeBarre& clParametres) : m_clParametres(clParametres) {}
  CInfoChampImpression_CodeBarre(const CInfoChampImpression_CodeBarre&) = delete;
  CInfoChampImpression_CodeBarre& operator=(const CInfoChampImpression_CodeBarre&) = delete;

  uint32_t AddRef() override { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override;
  int nGetTypeCodeBarre() override { return m_clParametres.nGetTypeCodeBarre(); }
  const WCHAR* pszGetValeur() override { return m_clParametres.pszGetValeur(); }
  COLORREF nGetCouleurFond() override { return m_clParametres.nGetCouleurFond(); }

 private:
  ~CInfoChampImpression_CodeBarre() = default;

  std::atomic<uint32_t> m_nCompte{1};
  CParamCodeBarre m_clParametres;
};
