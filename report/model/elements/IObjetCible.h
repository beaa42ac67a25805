// The third host part of a report element: only the counting and generic-part operations, so
// that the host can hold the element as the target of its binding objects.
#pragma once
#include "platform/vm/api/IInterfaceObjetBase.h"

class IObjetCible : public IInterfaceObjetBase {
 protected:
  ~IObjetCible() = default;
};
