/*
 * Delays making the sub-objects until a copied frame has some: the constructor keeps just the VM
 * that will make them.
 */
#include "report/model/frames/CObjetCadreConvPrn.h"

#include "platform/vm/api/IObjetComposante.h"
#include "report/model/frames/CCtxInfo.h"

CObjetCadreConvPrn::CObjetCadreConvPrn(const void* pContexte, uintptr_t)
    : CObjetCadre(nullptr), m_pclVM(OBJET_pclVMDe(pContexte)) {}

void CObjetCadreConvPrn::CopieCadre(const CObjetCadre& clSource) {
  // This comes before Copie, which transfers per-side values only between complete sets.
  if (clSource.bACoins() || clSource.bATraits()) {
    const CCtxInfo stContexte(m_pclVM);
    CreeSousObjets(&stContexte);
  }
  Copie(clSource);
}
