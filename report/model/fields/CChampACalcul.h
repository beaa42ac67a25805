// The base of the fields that own a running calculation: the calculated and the predefined
// fields. The calculation hands each new result to the field and asks it whether its report is
// changing page in the middle of a block.
#pragma once
#include "report/model/calculations/IChampCalcul.h"
#include "report/model/fields/CChampAvecLiaison.h"

class CChampACalcul : public CChampAvecLiaison, public IChampCalcul {
 public:
  using CChampAvecLiaison::CChampAvecLiaison;
  using CChampExe::SetValeur;

  // 24 for a date and 25 for a time field asked without argument, else 31.
  int nGetCodeType() override { return nGetCodeType(0); }
  int nGetCodeType(int nArgument) const;
  // The new binding name is also the name of the item the calculation reads.
  BOOL bSetPropLiaison(CAny* pclValeur, CXError* pclErreur) override;
  // A value set by the program is also the calculation's, so that it goes on from there.
  BOOL bSetPropValeur(CAny* pclValeur, CXError* pclErreur) override;
  // The calculation's current value becomes the field's; 0 without a calculation.
  BOOL bCalculeValeur(ISourceEtat* pclSource, int nArgument) override;

  // --- IChampCalcul ----------------------------------------------------------------------------------
  BOOL SetValeur(CAny* pclValeur, int nOptions) override;
  bool bEtatChangePage() override;
  CChampExe* pclGetChampExe() override { return this; }

  // Makes the field's calculation (once, after the record is read or the field is generated):
  // ties it to the field's break, lists it in the report and takes its start value.
  void CreeCalcul();
};
