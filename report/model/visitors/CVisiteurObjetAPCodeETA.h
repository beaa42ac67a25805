// Lets the host walk a report with a visitor of its own: each element is shown to it through
// its facade, and its answer becomes the walk's.
#pragma once
#include "report/model/visitors/CVisiteurIdentiqueToutElement.h"

class IVisiteurHote;

class CVisiteurObjetAPCodeETA final : public CVisiteurIdentiqueToutElement {
 public:
  explicit CVisiteurObjetAPCodeETA(IVisiteurHote* pclVisiteur) : m_pclVisiteur(pclVisiteur) {}
  // 1 skip, 2 stop, anything else descend.
  int nVisiteElement(CObjetAPCodeETA* pclElement, int nContexte) override;

 private:
  IVisiteurHote* m_pclVisiteur;
};
