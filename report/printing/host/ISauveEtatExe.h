// The host's way to a report definition's translatable texts: it extracts them into a record
// tree, has them translated and puts them back into a new definition.
//
// The slot order is the host's: every operation keeps its position.
#pragma once
#include <cstdint>

#include "platform/vm/api/IStdVersion.h"
#include "platform/win/WinTypes.h"

class CEtatRessourcesML;
class CSimpleBuffer;

class ISauveEtatExe : public IStdVersion {
 public:
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual void vReserve6() = 0;
  virtual void vReserve7() = 0;
  virtual void vReserve8() = 0;
  virtual void vReserve9() = 0;
  virtual void vReserve10() = 0;
  // 11: the texts of the definition with one reference for the host; null when it does not load.
  virtual CEtatRessourcesML* bExtraitTextes(const CSimpleBuffer* pclDefinition, uint32_t nOptionChargement) = 0;
  // 12: the definition with the record's texts, saved into the output; TRUE only when the
  // definition loaded and was saved (the output is left as it was otherwise).
  virtual BOOL bRemplaceTextes(const CSimpleBuffer* pclDefinition, CSimpleBuffer* pclSortie,
                               const CEtatRessourcesML* pclTextes, uint32_t nOptionChargement) = 0;

 protected:
  ~ISauveEtatExe() = default;
};
