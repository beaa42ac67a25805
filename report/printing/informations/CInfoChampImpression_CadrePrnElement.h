// The print information that gives a printed element its frame and background and nothing
// else: a block made by name, a frame printed from code. Its key is its own address, so two of
// them never share one.
#pragma once
#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

class CInfoChampImpression_CadrePrnElement final : public CInfoChampImpression_BaseEtat {
 public:
  // With bAvecImage a default image record is made when the element gave none.
  explicit CInfoChampImpression_CadrePrnElement(IPrnElement* pclElement, BOOL bAvecImage = 0);
  CInfoChampImpression_CadrePrnElement(const CInfoChampImpression_CadrePrnElement& clAutre) = default;

  int nGetTypeChamp() override;
  IInfoChampImpression* pclClonePour(IPrnElement* pclElement) override;

 protected:
  void DessineContenu(ISurfaceHote*, const RECT&) override {}
  BOOL bAContenu() override { return 0; }
};
