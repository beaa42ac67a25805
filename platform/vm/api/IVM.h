// The host's execution object of one call: what names the call, held by reference.
#pragma once
#include "platform/win/WinTypes.h"

class IVM {
 public:
  // (13, 1) and (13, 2): the two texts naming the call; (4, 0): the character set of the
  // calling code, carried as the pointer's value.
  virtual const WCHAR* pszGetInfo(int nGenre, int nIndice) = 0;
  // Takes a hold on the object; nLibere gives it back. Both answer the holds left.
  virtual int nAcquiert() = 0;
  virtual int nLibere() = 0;

 protected:
  ~IVM() = default;
};
