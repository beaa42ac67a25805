// A link: a bound field whose value, without a binding, is the one the program or the
// definition gave.
#pragma once
#include "report/model/fields/CChampAvecLiaison.h"

class CChampLien : public CChampAvecLiaison {
 public:
  using CChampAvecLiaison::CChampAvecLiaison;

  BOOL bCalculeValeur(ISourceEtat* pclSource, int nArgument) override;
};
