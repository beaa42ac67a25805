// The typed interface of a language object (a PDF signature, a host certificate, line or corner):
// after the six counting operations it leads back to the object's component part.
#pragma once
#include "platform/vm/api/IInterfaceObjetBase.h"

class IObjetComposante;

class IInterfaceComposante : public IInterfaceObjetBase {
 public:
  // 6: the object's component part, without a reference
  virtual IObjetComposante* pclGetObjetComposante() = 0;
  virtual void* pclReserve7() { return nullptr; }  // 7
  // 8: the object's component part with one reference for the caller
  virtual IObjetComposante* pclGetComposante() = 0;

 protected:
  ~IInterfaceComposante() = default;
};
