// The running-code context of a test's calling code: a report component's part the report
// objects reach through their VM (kind 21). It keeps an error object for the code, its word on
// making host objects, its call context, and counts the stops it was asked for.
#pragma once
#include <cstdint>

#include "foundation/components/CKLLibrary.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "tests/support/CVMNeutre.h"

namespace kltest {

class CContexteExecutionEssai : public CKLLibrary, public IContexteExecutionEtat {
 public:
  uint32_t nGetTraitementCourant() const override { return nTraitement; }
  void SetTraitementCourant(uint32_t n) override { nTraitement = n; }
  uintptr_t nGetValeurTraitement() const override { return nValeur; }
  void SetValeurTraitement(uintptr_t n) override { nValeur = n; }
  CXError* pclGetErreurExecution() override { return &clErreur; }
  uintptr_t nGetMotExecution() const override { return nMot; }
  int nGetIdContexteAppel() override { return nIdAppel; }
  void ArreteImpression() override { ++nArrets; }

  uint32_t nTraitement = 0;
  uintptr_t nValeur = 0;
  uintptr_t nMot = 1;
  int nIdAppel = 0;
  int nArrets = 0;
  CXError clErreur{&gstModuleDef};
};

// A VM whose running-code context is the test's (none when null); it runs no code.
class CVMAvecContexte : public CVMNeutre {
 public:
  explicit CVMAvecContexte(CContexteExecutionEssai* pcl = nullptr) : pclContexte(pcl) {}
  void* pclGetObjet(int nGenre) override {
    return nGenre == IContexteExecutionEtat::GENRE_COMPOSANTE_ETAT && pclContexte != nullptr
               ? static_cast<IKLLibrary*>(pclContexte)
               : nullptr;
  }
  CContexteExecutionEssai* pclContexte;
};

}  // namespace kltest
