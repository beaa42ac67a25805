// What a report object needs of the report component that runs the calling code: its current
// process and the value kept with it, saved and restored around each process a report object
// runs. The report component implements it; the host hands it back for the report module's
// kind (21) of the VM's objects.
#pragma once
#include <cstdint>

#include "platform/vm/api/IKLLibrary.h"

class CXError;

class IContexteExecutionEtat {
 public:
  static constexpr int GENRE_COMPOSANTE_ETAT = 21;

  // The host keeps the component object it made (its component interface) for that kind; null
  // when it keeps none or the object is not a report component.
  static IContexteExecutionEtat* pclDeObjetHote(void* pObjet) {
    return pObjet != nullptr ? dynamic_cast<IContexteExecutionEtat*>(static_cast<IKLLibrary*>(pObjet)) : nullptr;
  }

  virtual uint32_t nGetTraitementCourant() const = 0;
  virtual void SetTraitementCourant(uint32_t nTraitement) = 0;
  virtual uintptr_t nGetValeurTraitement() const = 0;
  virtual void SetValeurTraitement(uintptr_t nValeur) = 0;
  // The error object of the code that runs now, which errors met on its behalf go into; null
  // when the context keeps none.
  virtual CXError* pclGetErreurExecution() { return nullptr; }
  // The host's word on the running code: non-zero while that code may have its reports make
  // their host objects (a chart its engine instance) as a print starts.
  virtual uintptr_t nGetMotExecution() const { return 0; }
  // The calling code's context, handed with the processes run for it (0 when none).
  virtual int nGetIdContexteAppel() { return 0; }
  // Sets the abort flag of the print run the code runs for: a failed process of one of its
  // fields stops it.
  virtual void ArreteImpression() {}

 protected:
  ~IContexteExecutionEtat() = default;
};
