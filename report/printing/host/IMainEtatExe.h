// The root of the report side as the host sees it: the version query, the report manager, the
// translatable-text service and three calls the host's report objects make to its model.
//
// The slot order is the host's: every operation keeps its position.
#pragma once
#include <cstdint>

#include "platform/vm/api/IStdVersion.h"

class IManagerEtatExe;
class ISauveEtatExe;

class IMainEtatExe : public IStdVersion {
 public:
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual void vReserve6() = 0;
  virtual ISauveEtatExe* pclGetSauveEtatExe() = 0;      // 7
  virtual IManagerEtatExe* pclGetManagerEtatExe() = 0;  // 8
  virtual void* pReserve9() = 0;                        // 9
  // 10 to 12: the values are the host's and pass unchanged to its model service.
  virtual void TransmetModele1(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) = 0;
  virtual void TransmetModele2(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) = 0;
  virtual int nTransmetModele3() = 0;
  virtual ~IMainEtatExe() = default;  // 13
};
