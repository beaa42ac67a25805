// A calculated field: shows a sum, average, count, minimum, maximum, percentage or proportion
// that its running calculation keeps over the records.
#pragma once
#include "report/model/fields/CChampACalcul.h"

class CChampCalcule : public CChampACalcul {
 public:
  using CChampACalcul::CChampACalcul;

  // The record read, the calculation is made; one without an item to read is made only for
  // the count kinds, which count records whatever their values.
  BOOL bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) override;
  void ReinitialisePourImpression() override;
};
