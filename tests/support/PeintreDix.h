// The unit converter of a drawing field in tests: 10 device units a millimetre, the whole page
// width and height, its references counted (it lives on the test's stack) and operation 10
// answered as the test sets it.
#pragma once
#include "outputs/css/IConvertisseurPeintre.h"

namespace kltest {

class CPeintreDix final : public IConvertisseurPeintre {
 public:
  ULONG AddRef() override { return ++nRefs; }
  void vRelease() override { --nRefs; }
  int nMmVersUniteX(double d) override { return static_cast<int>(d * 10.0); }
  int nMmVersUniteY(double d) override { return static_cast<int>(d * 10.0); }
  double dUniteVersMmX(int n) override { return n / 10.0; }
  double dUniteVersMmY(int n) override { return n / 10.0; }
  BOOL bReserve10() override { return bOperation10; }
  double dGetRapportLargeur() override { return 1.0; }
  double dGetRapportHauteur() override { return 1.0; }
  int nRefs = 1;
  BOOL bOperation10 = TRUE;
};

}  // namespace kltest
