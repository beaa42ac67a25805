// The base of the header builder of a planning whose resources are columns: the header area
// (the field's template block moved to 0, 0) and the height of a title row, from the body
// builder whose columns the titles stand over.
#pragma once
#include "report/printing/agenda/CConstructeurChampPRNEntete.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceColonne.h"

class CConstructeurChampPRN_PlanningEnteteColonneBase
    : public CConstructeurChampPRNEntete<CConstructeurChampPRN_PlanningRessourceColonne> {
 public:
  using CConstructeurChampPRNEntete::CConstructeurChampPRNEntete;

  // A report without a template block builds and lays no header.
  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;

  double dGetHauteurTitre() const { return m_dHauteurTitre; }

 protected:
  ~CConstructeurChampPRN_PlanningEnteteColonneBase() override = default;

  double m_dHauteurTitre = 0;
};
