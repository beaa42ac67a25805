// A check box: its value is 0 (unchecked) or not; every print starts unchecked.
#pragma once
#include "report/model/fields/CChampAvecLiaison.h"

class CChampInterrupteur : public CChampAvecLiaison {
 public:
  using CChampAvecLiaison::CChampAvecLiaison;

  void ReinitialisePourImpression() override;
  // Whether the box shows checked: a value that is not 0 (empty and NULL show unchecked).
  bool bCoche() const;
  // Its own print information, which draws the box and the tick.
  IInfoChampImpression* pclCreeInfoChampImpression(CPrnChamp* pclPrn) override;
};
