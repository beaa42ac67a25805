// The composite report a chained print builds: an ordinary report of the composite type whose
// parts are the chained reports. The chained printer that makes it attaches itself to it.
#pragma once
#include "report/model/report/CEtatExe.h"

class CEtatCompositePourEnchainement : public CEtatExe {
 public:
  CEtatCompositePourEnchainement() { nTypeEtat = eETAT_COMPOSITE; }
};
