// The base of the header builder of a planning whose resources are columns: the header area
// (the field's template block moved to 0, 0) and the height of a title row, from the body
// builder whose columns the titles stand over.
#pragma once
#include "report/printing/agenda/CConstructeurChampPRNBase.h"

class CBlocExe;
class CConstructeurChampPRN_PlanningRessourceColonne;

class CConstructeurChampPRN_PlanningEnteteColonneBase : public CConstructeurChampPRNBase {
 public:
  explicit CConstructeurChampPRN_PlanningEnteteColonneBase(CConstructeurChampPRN_PlanningRessourceColonne* pclCorps)
      : m_pclCorps(pclCorps) {}

  // A report without a template block builds and lays no header.
  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  int nGetEtat() override;

  const CRectBloc& GetZoneEntete() const { return m_rectEntete; }
  double dGetHauteurTitre() const { return m_dHauteurTitre; }

 protected:
  ~CConstructeurChampPRN_PlanningEnteteColonneBase() override = default;

  CConstructeurChampPRN_PlanningRessourceColonne* m_pclCorps;  // not counted: the field holds both
  CBlocExe* m_pclModele = nullptr;
  CRectBloc m_rectEntete;
  double m_dHauteurTitre = 0;
};
