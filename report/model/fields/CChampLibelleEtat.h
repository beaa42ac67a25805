// A label: its value is always its text.
#pragma once
#include "report/model/fields/CChampExe.h"

class CChampLibelleEtat : public CChampExe {
 public:
  using CChampExe::CChampExe;

  void ReinitialisePourImpression() override;
};
