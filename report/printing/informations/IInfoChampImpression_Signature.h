// The signature part of a signature area's print information: the host gives it the signature
// object to place there and two values, and reads them back when it renders the page.
//
// The operation order is the host's: every operation keeps its position.
#pragma once
#include "platform/vm/api/IAddRefRelease.h"

class IInfoChampImpression_Signature {
 public:
  virtual int nGetVersion() = 0;  // 0: 3
  // The signature object with one reference for the caller, or null.
  virtual IAddRefRelease* pclGetObjetSignature() = 0;  // 1
  virtual int nGetValeur1() = 0;                        // 2
  // The part keeps its own reference and gives back the one it had.
  virtual void SetObjetSignature(IAddRefRelease* pclObjet) = 0;  // 3
  virtual void SetValeur1(int n) = 0;                            // 4
  virtual int nGetValeur2() = 0;                                 // 5
  virtual void SetValeur2(int n) = 0;                            // 6

 protected:
  ~IInfoChampImpression_Signature() = default;
};
