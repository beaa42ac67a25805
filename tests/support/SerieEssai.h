// A chart engine's series object for tests of the series walker: only its kind matters to the
// walker, so it answers nothing else. Its count is not kept: it lives on the test's stack.
#pragma once
#include <cstdint>

#include "foundation/values/CAny.h"
#include "platform/vm/api/IGrapheHote.h"
#include "report/model/charts/STSerieDonnees.h"

namespace kltest {

class SerieEssai final : public ISerie {
 public:
  explicit SerieEssai(int nGenre = 6) : m_nGenre(nGenre) {}
  uint32_t AddRef() override { return 1; }
  uint32_t vLibere() override { return 1; }
  uint32_t nSerialise(uint8_t**) override { return 0; }
  void LibereDonnees(uint8_t*) override {}
  void SetNom(const WCHAR*) override {}
  void SetGenre(int n) override { m_nGenre = n; }
  int nGetGenre() override { return m_nGenre; }
  void SetSource(const WCHAR*, const WCHAR*, const WCHAR*) override {}
  void SetMotCompte(uint32_t) override {}
  void SetCouleur(uint32_t) override {}
  void SetParcours(IParcoursSeriePerso*) override {}
  IAddRefRelease* pclGetObjetLangage() override { return nullptr; }
  // The key the walker files the series under.
  uintptr_t nCle() { return reinterpret_cast<uintptr_t>(static_cast<ISerie*>(this)); }

 private:
  int m_nGenre;
};

// Every source is worth 1: each printed block adds one value.
class EvaluateurUn final : public IEvaluateurSerie {
 public:
  bool bEvalue(const WCHAR*, CAny& cl) override {
    cl.SetEntier(1);
    return true;
  }
};

}  // namespace kltest
