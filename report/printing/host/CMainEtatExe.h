// The process's root report object, handed to the host as kind 100. It keeps nothing of its own:
// it hands out the process's other report objects and forwards to the host's model service.
#pragma once
#include "report/printing/host/IMainEtatExe.h"

class CMainEtatExe final : public IMainEtatExe {
 public:
  // The objects it hands out belong to the process (made and freed with the library).
  CMainEtatExe(ISauveEtatExe* pclSauve, IManagerEtatExe* pclManager) : m_pclSauve(pclSauve), m_pclManager(pclManager) {}

  uint32_t nGetVersionInterface() override { return 2; }
  uint32_t nGetVersion() override { return 1; }
  uint32_t nGetNumeroModule() override { return 9; }
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vReserve6() override {}
  ISauveEtatExe* pclGetSauveEtatExe() override { return m_pclSauve; }
  IManagerEtatExe* pclGetManagerEtatExe() override { return m_pclManager; }
  void* pReserve9() override { return nullptr; }
  // The model takes the second and third values the other way round.
  void TransmetModele1(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) override;
  // Nothing when the first value is 0.
  void TransmetModele2(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) override;
  // 0 without a model service.
  int nTransmetModele3() override;

 private:
  ISauveEtatExe* m_pclSauve;
  IManagerEtatExe* m_pclManager;
};
