// What runs the host code that calls the library: the host object the code belongs to, and
// through it the library's object (a report object) whose code it is.
#pragma once
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinTypes.h"

class IObjetBase;

// The host object of the running code; counted.
class IObjetHoteCode : public IAddRefRelease {
 public:
  // Whether the code belongs to an object of the library (only then is pclGetObjetBibliotheque
  // meaningful).
  virtual BOOL bEstObjetBibliotheque() = 0;
  // The library's object whose code runs (its generic part), lent; null when none.
  virtual IObjetBase* pclGetObjetBibliotheque() = 0;

 protected:
  ~IObjetHoteCode() = default;
};

// The code that runs in a call context.
class ICodeAppelant {
 public:
  // Its host object with one reference for the caller, or null.
  virtual IObjetHoteCode* pclGetObjetHote() = 0;

 protected:
  ~ICodeAppelant() = default;
};
