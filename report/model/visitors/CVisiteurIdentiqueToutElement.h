// A visitor that treats every element alike: the report, block and field visits all become
// one visit of the element.
#pragma once
#include "report/model/visitors/IVisiteurEtatExe.h"

class CObjetAPCodeETA;

class CVisiteurIdentiqueToutElement : public IVisiteurEtatExe {
 public:
  int nVisiteEtat(CEtatExe* pclEtat, int nContexte) override;
  int nVisiteBloc(CBlocExe* pclBloc, int nContexte) override;
  int nVisiteChamp(CChampExe* pclChamp, int nContexte) override;
  virtual int nVisiteElement(CObjetAPCodeETA* pclElement, int nContexte) = 0;

 protected:
  ~CVisiteurIdentiqueToutElement() = default;
};
