// An input field: a text the reader of the printed document can fill in. Its value property
// answers the typed text while a process of its printed element runs, else its input text.
#pragma once
#include "report/model/fields/CChampExe.h"

class CChampSaisie : public CChampExe {
 public:
  using CChampExe::CChampExe;

  BOOL bGetPropValeur(CAny* pclValeur, CXError* pclErreur) override;
  // Outside a process of the printed element the value's text also becomes the input text,
  // cut at the maximum length; the value itself is stored whole.
  BOOL SetValeur(const CAny& clValeur, uint32_t nDrapeaux) override;
  // Its own print information, from which the host renders an input area.
  IInfoChampImpression* pclCreeInfoChampImpression(CPrnChamp* pclPrn) override;
};
