// An observer of an input field that also holds the text the reader typed in the printed
// element (the print information of that element, while one of its processes runs).
#pragma once
#include "platform/win/WinTypes.h"
#include "report/model/fields/IObservateurChamp.h"

class IObservateurSaisie : public IObservateurChamp {
 public:
  // The input's current text; null for none.
  virtual const WCHAR* pszGetTexteSaisie() = 0;

 protected:
  ~IObservateurSaisie() = default;
};
