// The colour converter handed to the page object and to fields that draw themselves.
#pragma once
#include "platform/win/WinTypes.h"

class IConvertisseurCouleur {
 public:
  virtual ULONG AddRef() = 0;
  virtual void vRelease() = 0;
  virtual int nReserve2() { return 0; }
  virtual int nReserve3() { return 0; }
  virtual COLORREF nConvertitCouleur(COLORREF nCouleur) = 0;

 protected:
  ~IConvertisseurCouleur() = default;
};
