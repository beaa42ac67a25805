// The frame object a PDF signature keeps for printing: it is made without sub-objects and keeps
// the VM of its creation, through which it makes them when it copies a frame that has them.
#pragma once
#include <cstdint>

#include "report/model/frames/CObjetCadre.h"

class IVM;

class CObjetCadreConvPrn final : public CObjetCadre {
 public:
  // pContexte: the host record of the creation (word 2 its VM), or null. The word is not read.
  CObjetCadreConvPrn(const void* pContexte, uintptr_t nMot);

  // Makes its own lines and corners when the source has corners or lines, then copies it.
  void CopieCadre(const CObjetCadre& clSource);
  IVM* pclGetVM() const { return m_pclVM; }

 private:
  IVM* m_pclVM = nullptr;
};
