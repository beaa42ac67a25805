// The print information of the label that carries a hierarchical item's text: it only answers
// the indentation and the second value the item gives it.
#pragma once
#include <cstdint>

#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

class CInfoChampImpression_LibHierarchique final : public CInfoChampImpression_BaseChamp {
 public:
  static constexpr int TYPE = 14;

  CInfoChampImpression_LibHierarchique(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs, int32_t nRetrait,
                                       int32_t nSecond)
      : CInfoChampImpression_BaseChamp(pclElement, pclChamp, nImprimeurs), m_nRetrait(nRetrait), m_nSecond(nSecond) {}
  CInfoChampImpression_LibHierarchique(const CInfoChampImpression_LibHierarchique& clAutre) = default;

  int nGetTypeChamp() override { return TYPE; }
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;
  BOOL bGetRetrait(int32_t* pnRetrait, int32_t* pnSecond) override;

 protected:
  void DessineContenu(ISurfaceHote*, const RECT&) override {}
  BOOL bAContenu() override { return 0; }

 private:
  int32_t m_nRetrait;
  int32_t m_nSecond;
};
