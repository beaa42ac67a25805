// The barcode part of a barcode element's print information: whether its last drawing drew the
// barcode.
#pragma once
#include "platform/win/WinTypes.h"

class IInfoChampImpression_CodeBarre {
 public:
  virtual int nGetVersion() = 0;
  // 1 when the last drawing drew the barcode.
  virtual BOOL bEstDessine() = 0;

 protected:
  ~IInfoChampImpression_CodeBarre() = default;
};

// The print information objects that have a barcode part give it through this.
class IInfoChampImpressionCodeBarre {
 public:
  // The barcode part, lent (it lives as long as its information), or null.
  virtual IInfoChampImpression_CodeBarre* pclGetCodeBarre() = 0;

 protected:
  ~IInfoChampImpressionCodeBarre() = default;
};
