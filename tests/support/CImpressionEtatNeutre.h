// A report run of a test that answers the report's questions neutrally: state 0 (printing), no
// report above, no option 40, no export, nothing to redo. Tests derive from it and answer what
// they look at.
#pragma once
#include "report/model/report/IImpressionEtat.h"

namespace kltest {

class CImpressionEtatNeutre : public IImpressionEtat {
 public:
  int nGetEtatImpression() override { return 0; }
  CEtatExe* pclGetEtatSousSommet() override { return nullptr; }
  bool bImprimeurCourantOption40() override { return false; }
  bool bSortieExport() override { return false; }
  void SetNbPagesEnLargeur(int32_t) override {}
  void SignaleImageFond() override {}
  void RecalculeReserveBasDePage() override {}
};

}  // namespace kltest
