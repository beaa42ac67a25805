// The host painter's corner object (language type "+:061:6:PNT:Coin"): one corner of a frame
// object, with its two sizes.
#pragma once
#include "platform/vm/api/IInterfaceComposante.h"

class ICoinHote : public IInterfaceComposante {
 public:
  virtual void Reinitialise() = 0;              // 9: back to the corner's defaults
  virtual int nGetVersionInterface() = 0;       // 10: an owner is set only above 1
  virtual double dGetTaille1() = 0;             // 11
  virtual void SetTaille1(double d) = 0;        // 12
  virtual double dGetTaille2() = 0;             // 13
  virtual void SetTaille2(double d) = 0;        // 14
  // 15: the frame object the corner belongs to (its component part, no reference kept)
  virtual void SetProprietaire(IObjetComposante* pclCadre) = 0;

 protected:
  ~ICoinHote() = default;
};
