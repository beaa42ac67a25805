// What the page object reads of the print information of a barcode element of the PDF export
// (element kind 41): the page object draws the barcode itself.
#pragma once
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/win/WinGdi.h"

class IInfoChampCodeBarre : public IAddRefRelease {
 public:
  // The barcode type (the type codes of the host's barcode object).
  virtual int nGetTypeCodeBarre() = 0;
  // The text to encode, never null.
  virtual const WCHAR* pszGetValeur() = 0;
  virtual COLORREF nGetCouleurFond() = 0;

 protected:
  ~IInfoChampCodeBarre() = default;
};
