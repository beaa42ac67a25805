// A print information with nothing to draw and no parts, living on the test's stack: a test
// derives from it and answers only what it looks at.
#pragma once
#include "outputs/export/IInfoChampImpression.h"

namespace kltest {

class CInfoChampNeutre : public IInfoChampImpression {
 public:
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  int nGetVersion() override { return 21; }
  int nGetTypeChamp() override { return 0; }
  BOOL bADessiner(uint32_t*) override { return 0; }
  BOOL bDessine(ISurfaceHote*, const RECT&, uint32_t) override { return 0; }
  void GetTailleContenu(int32_t an[4]) override { an[0] = an[1] = an[2] = an[3] = 0; }
  void SetObjetCadre(IConvertisseurPeintre*, BOOL) override {}
  void SetObjetLie(IConvertisseurCouleur*) override {}
  IInfoChampImpression_Saisie* pclGetSaisie() override { return nullptr; }
  int nGetModeCadre() override { return 2; }
};

}  // namespace kltest
