// The unit converter handed to a field that draws itself: millimetres to the device units of the
// surface it draws on, and back.
#pragma once
#include "platform/win/WinTypes.h"

class IConvertisseurPeintre {
 public:
  virtual ULONG AddRef() = 0;
  virtual void vRelease() = 0;
  virtual int nGetVersion() { return 9; }
  virtual int nMmVersUniteX(double dMm) = 0;
  virtual int nMmVersUniteY(double dMm) = 0;
  virtual double dUniteVersMmX(int nUnites) = 0;
  virtual double dUniteVersMmY(int nUnites) = 0;
  virtual int nIdentite(int nValeur) { return nValeur; }
  virtual BOOL bReserve8() { return TRUE; }
  virtual BOOL bReserve9() { return TRUE; }
  virtual BOOL bReserve10() { return TRUE; }
  virtual double dGetEchelleX() { return 1.0; }
  virtual double dGetEchelleY() { return 1.0; }
  // The share of the page width (height) left inside the device's offsets on both sides.
  virtual double dGetRapportLargeur() = 0;
  virtual double dGetRapportHauteur() = 0;

 protected:
  ~IConvertisseurPeintre() = default;
};
