// The print information that gives a printed element its frame and background and nothing
// else: a block made by name, a frame printed from code.
#pragma once
#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

class CInfoChampImpression_CadrePrnElement final : public CInfoChampImpression_BaseEtat {
 public:
  explicit CInfoChampImpression_CadrePrnElement(IPrnElement* pclElement) : CInfoChampImpression_BaseEtat(pclElement) {}
  CInfoChampImpression_CadrePrnElement(const CInfoChampImpression_CadrePrnElement& clAutre) = default;

  int nGetTypeChamp() override;
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;

 protected:
  void DessineContenu(ISurfaceHote*, const RECT&) override {}
  BOOL bAContenu() override { return 0; }
};
