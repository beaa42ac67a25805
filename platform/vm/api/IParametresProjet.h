// The settings of the project the calling code belongs to, as the host keeps them: a counted
// object the caller releases.
#pragma once
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinTypes.h"

class IParametresProjet : public IAddRefRelease {
 public:
  // The project's value of the reports' mirrored-layout option (a report whose own option says
  // "as the project" follows it).
  virtual BOOL bOptionProjet() = 0;

 protected:
  ~IParametresProjet() = default;
};
