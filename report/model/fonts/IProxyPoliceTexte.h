// What text drawing and measuring code of the report side needs to register fonts and measure
// texts without knowing the print driver of the run. Counted: the last release deletes it.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

struct STPolice;

class IProxyPoliceTexte {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vRelease() = 0;
  virtual BOOL bReserve2() = 0;
  // The id of the run's font (from 1001), 0 without a run.
  virtual int nAjoutePolice(const LOGFONTW& lf, COLORREF nCouleur, uint32_t nExtra) = 0;
  virtual double dMesureTexte(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur) = 0;
  virtual double dMesureElement(const WCHAR* pszTexte, int nIdPolice) = 0;
  // The record of a font this proxy registered; null for any other id.
  virtual const STPolice* pGetPolice(int nIdPolice) = 0;

 protected:
  ~IProxyPoliceTexte() = default;
};
