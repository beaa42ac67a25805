// What a running calculation needs of the field that shows it: the field takes each new result,
// and tells whether its report is changing page in the middle of a block. The calculated and
// predefined fields implement it.
#pragma once
#include "platform/win/WinTypes.h"

class CAny;
class CChampExe;

class IChampCalcul {
 public:
  // Stores the value as the field's own (the field's value setter, with its options word).
  virtual BOOL SetValeur(CAny* pclValeur, int nOptions) = 0;
  // Whether the field's report is changing page in the middle of a block.
  virtual bool bEtatChangePage() = 0;
  // The report field this is, null for another kind: read at every record summed, so it is
  // answered by the class itself rather than found by a cast.
  virtual CChampExe* pclGetChampExe() { return nullptr; }

 protected:
  ~IChampCalcul() = default;
};
