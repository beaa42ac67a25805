// The print information of a printed field made from a report field: its key is unique within
// the run (the printers started so far, the block, the field and the field's own print count)
// and its value is the field's value at the time it printed.
#pragma once
#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

class CChampExe;

class CInfoChampImpression_BaseChamp : public CInfoChampImpression_BaseEtat {
 public:
  // nImprimeurs: how many report printers the run has started so far.
  CInfoChampImpression_BaseChamp(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs);
  CInfoChampImpression_BaseChamp(const CInfoChampImpression_BaseChamp& clAutre) = default;
};
