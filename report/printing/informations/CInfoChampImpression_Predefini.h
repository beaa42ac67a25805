// The print information of a predefined field (page number, page count, date): one number the
// field sets when it makes it, which the printed element passes on as its predefined object.
#pragma once
#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

class CInfoChampImpression_Predefini final : public CInfoChampImpression_BaseChamp {
 public:
  static constexpr int TYPE = 20;

  CInfoChampImpression_Predefini(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs)
      : CInfoChampImpression_BaseChamp(pclElement, pclChamp, nImprimeurs) {}
  CInfoChampImpression_Predefini(const CInfoChampImpression_Predefini& clAutre) = default;

  int nGetTypeChamp() override { return TYPE; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  intptr_t nGetObjetPredefini() override { return m_nValeurPredefinie; }
  int nGetValeurPredefinie() const { return m_nValeurPredefinie; }
  void SetValeurPredefinie(int n) { m_nValeurPredefinie = n; }
  // its number does not depend on the element: a page-count field held until the end of the run
  // may leave memory in its compact form
  BOOL bSuitElement() override { return 1; }

 protected:
  void DessineContenu(ISurfaceHote*, const RECT&) override {}
  BOOL bAContenu() override { return 0; }

 private:
  int32_t m_nValeurPredefinie = 0;
};
