// Reading an item's value through its description is the data sources' work; a bound field that
// holds a description reads through the reader they install at start-up.
#pragma once
#include "platform/win/WinTypes.h"

class CAny;
class CXError;
class IRQDescriptionRubrique;

class ILecteurRubrique {
 public:
  // The value of element nIndice of the current record (mode 1: an image memo reads as binary);
  // FALSE, the value emptied, when the read fails.
  virtual BOOL bLitValeurRubrique(int nMode, IRQDescriptionRubrique* pclDescription, CAny* pclValeur, int nIndice,
                                  CXError* pclErreur) = 0;

 protected:
  ~ILecteurRubrique() = default;
};

// The installed reader, or null until the first data source is made.
ILecteurRubrique* CHAMP_pclGetLecteurRubrique();
void CHAMP_InstalleLecteurRubrique(ILecteurRubrique* pclLecteur);
