// The process's translatable-text service, handed to the host as kind 80. It keeps nothing
// between requests: each request loads the definition it is given and lets it go.
#pragma once
#include "report/printing/host/ISauveEtatExe.h"

class CSauveEtatExe final : public ISauveEtatExe {
 public:
  uint32_t nGetVersionInterface() override { return 1; }
  uint32_t nGetVersion() override { return 1; }
  uint32_t nGetNumeroModule() override { return 9; }
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vReserve6() override {}
  void vReserve7() override {}
  void vReserve8() override {}
  void vReserve9() override {}
  void vReserve10() override {}
  CEtatRessourcesML* bExtraitTextes(const CSimpleBuffer* pclDefinition, uint32_t nOptionChargement) override;
  BOOL bRemplaceTextes(const CSimpleBuffer* pclDefinition, CSimpleBuffer* pclSortie, const CEtatRessourcesML* pclTextes,
                       uint32_t nOptionChargement) override;
};
