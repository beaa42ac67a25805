#include "foundation/host/OBJVM.h"

#include "platform/vm/api/IObjetVM.h"

namespace {

// The object that the host hands out with a reference, kept only as a borrowed pointer.
IObjetVM* pclEmprunte(IObjetVM* pclObjet) {
  if (pclObjet != nullptr) pclObjet->Release();
  return pclObjet;
}

}  // namespace

IObjetVM* OBJVM_pclGetInterne(IObjetVM* pclObjet) {
  return pclObjet != nullptr ? pclEmprunte(pclObjet->pclGetInterne()) : nullptr;
}

IObjetVM* OBJVM_pclGetImplementation(IObjetVM* pclObjet) {
  IObjetVM* pclInterne = OBJVM_pclGetInterne(pclObjet);
  return pclInterne != nullptr ? pclEmprunte(pclInterne->pclGetImplementation()) : nullptr;
}

BOOL OBJVM_bAInterne(IObjetVM* pclObjet) { return OBJVM_pclGetInterne(pclObjet) != nullptr; }
