// The settings of the project the calling code belongs to, as the host keeps them: a counted
// object the caller releases.
#pragma once
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinTypes.h"

class IParametresProjet : public IAddRefRelease {
 public:
  // The character set of the project's texts (a Windows character set number; 0: the default),
  // in which its compiled reports' texts are written.
  virtual int nGetJeuCaracteres() = 0;
  // The project's value of the reports' mirrored-layout option (a report whose own option says
  // "as the project" follows it).
  virtual BOOL bOptionProjet() = 0;

 protected:
  ~IParametresProjet() = default;
};
