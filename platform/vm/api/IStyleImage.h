// The display style of an image, as the library hands it to the host's painter: source kind,
// display mode, sizes, alignment, position, transparent colour, scales and offsets. The library's
// image styles implement it; the painter only reads it.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

class IStyleImage {
 public:
  virtual void vReserve0() = 0;
  virtual void vAjouteReference() = 0;
  virtual int nLibereParam() = 0;
  virtual void vReserve3() = 0;
  virtual void vSetSource(uint32_t nSource) = 0;
  virtual uint32_t nGetSource() const = 0;
  virtual void vSetMode(uint32_t nMode) = 0;  // 0 to 6; 7 and above are ignored
  virtual uint32_t nGetMode() const = 0;
  virtual void vSetTaille(int nTaille, int nTaille2) = 0;
  virtual int nGetTaille() const = 0;
  virtual int nGetTaille2() const = 0;
  virtual int nGetAlignement() const = 0;
  virtual void vSetAlignement(int nAlignement) = 0;
  virtual int nDecrementeCompteur(int n) = 0;
  virtual int nGetCompteur() const = 0;
  virtual void vSetOption(int nOption) = 0;
  virtual int nGetOption() const = 0;
  virtual void vSetPosition(const POINT& pt) = 0;
  virtual void vGetPosition(POINT* ppt) const = 0;
  virtual void vSetValeurA(int n) = 0;
  virtual void vSetValeurB(int n) = 0;
  virtual int nGetValeurA() const = 0;
  virtual int nGetValeurB() const = 0;
  virtual int nGetTypeSource() const = 0;  // 0 a file-like source, 1 any other
  virtual void vSetCouleur(COLORREF nCouleur) = 0;
  virtual void vGetCouleur(COLORREF* pnCouleur) const = 0;
  virtual void vSetEchelle(double dX, double dY) = 0;
  virtual void vSetDecalage(int nX, int nY) = 0;
  virtual int nGetValeurC() const = 0;
  virtual void vSetValeurC(int n) = 0;
  virtual int nGetValeurD() const = 0;
  virtual void vSetValeurD(int n) = 0;
  virtual int nGetValeurE() const = 0;
  virtual void vSetValeurE(int n) = 0;
  virtual int nGetValeurF() const = 0;
  virtual void vSetValeurF(int n) = 0;
  virtual void vGetEchelle(double* pdX, double* pdY) const = 0;
  virtual int nGetValeurG() const = 0;
  virtual void vSetValeurG(int n) = 0;
  virtual int nGetDecalageX() const = 0;
  virtual int nGetDecalageY() const = 0;
  virtual int nRelease() = 0;

 protected:
  ~IStyleImage() = default;
};
