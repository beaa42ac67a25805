// The header of a planning whose resources are columns: a row of titles, one per resource
// column of the piece, holding the resource's name, at the bottom of the header area.
#pragma once
#include "report/printing/agenda/CConstructeurChampPRN_PlanningEnteteColonneBase.h"

class CConstructeurChampPRN_PlanningEnteteColonne final : public CConstructeurChampPRN_PlanningEnteteColonneBase {
 public:
  using CConstructeurChampPRN_PlanningEnteteColonneBase::CConstructeurChampPRN_PlanningEnteteColonneBase;

  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;
  // The titles of the resources from the piece's first one on, in the area, above a margin.
  void AjouteTitresRessources(const CRectBloc& rectZone, IPrnElement* pclBloc, STParamConstructionAgenda* pstParam,
                              double dMargeBas);

 private:
  ~CConstructeurChampPRN_PlanningEnteteColonne() override = default;
  CRectBloc m_rectTravail;
};
