// The host painter's line object (language type "+:061:5:PNT:Trait"): one side of a frame object,
// with its style, thickness and colour.
#pragma once
#include <cstdint>

#include "platform/vm/api/IInterfaceComposante.h"

// The colour object of a line: its value is a 32-bit colour.
class ICouleurHote {
 public:
  virtual uint32_t nGetValeur() = 0;
  virtual void SetValeur(uint32_t nCouleur) = 0;

 protected:
  ~ICouleurHote() = default;
};

class ITraitHote : public IInterfaceComposante {
 public:
  virtual void Reinitialise() = 0;               // 9: back to the line's defaults
  virtual int nGetVersionInterface() = 0;        // 10: an owner is set only above 1
  virtual int32_t nGetTypeTrait() = 0;           // 11
  virtual void SetTypeTrait(int32_t n) = 0;      // 12
  virtual double dGetEpaisseur() = 0;            // 13
  virtual void SetEpaisseur(double d) = 0;       // 14
  virtual ICouleurHote* pclGetCouleur() = 0;     // 15: owned by the line
  // 16: the frame object the line belongs to (its component part, no reference kept)
  virtual void SetProprietaire(IObjetComposante* pclCadre) = 0;

 protected:
  ~ITraitHote() = default;
};
