// The device description of a drawing surface: page size, margins and resolution in device
// units, and the conversions between device units, millimetres and points. Counted: the creator
// holds the first reference.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CInfoScreenDC;

class IInfoDC {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vRelease() = 0;
  // A new description copied from this one, with one reference for the caller.
  virtual IInfoDC* pDuplique() = 0;
  virtual int nReserve3() = 0;
  // The screen description behind the interface, or null.
  virtual CInfoScreenDC* pGetInfoDC() = 0;
  virtual int nGetMargeHaut() = 0;
  virtual int nGetMargeBas() = 0;
  virtual int nGetMargeGauche() = 0;
  virtual int nGetMargeDroite() = 0;
  virtual double dGetMargeHautMm() = 0;
  virtual double dGetMargeBasMm() = 0;
  virtual double dGetMargeGaucheMm() = 0;
  virtual double dGetMargeDroiteMm() = 0;
  virtual int nGetHauteurUtile() = 0;
  virtual int nGetLargeurUtile() = 0;
  virtual int nGetResolutionX() = 0;
  virtual int nGetResolutionY() = 0;
  virtual double dGetEchelle() = 0;
  // Axis 1 is x, 0 is y. Millimetres go through micrometres (truncated); an exact half unit
  // rounds down.
  virtual int nMmVersUnite(int nAxe, double dMm) = 0;
  virtual double dUniteVersMm(int nUnites, int nAxe) = 0;
  virtual int nPointsVersUniteY(int nPoints) = 0;
  virtual int nPointsVersUniteX(int nPoints) = 0;
  virtual double dGetHauteurUtileMm() = 0;
  virtual double dGetLargeurUtileMm() = 0;
  virtual int nGetLargeur() = 0;
  virtual int nGetHauteur() = 0;
  virtual int nGetLargeurReduite() = 0;
  virtual int nGetHauteurReduite() = 0;
  virtual int nGetDecalageX() = 0;
  virtual int nGetDecalageY() = 0;
  virtual void vEffaceMode() = 0;
  // Top, bottom, left, right in mm: 0.0 takes the device's non-printable offset, -1.0 keeps.
  virtual void vSetMargesMm(double dHaut, double dBas, double dGauche, double dDroite) = 0;
  virtual void vReserve32() = 0;
  virtual double dGetLargeurUtileMmCalc() = 0;
  virtual double dGetHauteurUtileMmCalc() = 0;

 protected:
  ~IInfoDC() = default;
};
