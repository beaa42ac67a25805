// What a report object needs of the report component that runs the calling code: its current
// process and the value kept with it, saved and restored around each process a report object
// runs. The report component implements it; the host hands it back for the report module's
// kind (21) of the VM's objects.
#pragma once
#include <cstdint>

#include "platform/vm/api/IKLLibrary.h"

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

 protected:
  ~IContexteExecutionEtat() = default;
};
