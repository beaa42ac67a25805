// The header of a planning whose resources are rows: the period title, a title per day above the
// time axis (or a month band with day titles of one or two lines), the step cells and the hour
// labels of the axis, laid in the field's template block from the body builder's time scale.
#pragma once
#include <memory>

#include "foundation/masks/CMasqueDateHeure.h"
#include "report/printing/agenda/CConstructeurChampPRNEntete.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceLigne.h"

class ConstructionBlocEntetePlanning final : public CConstructeurChampPRNEntete<CConstructeurChampPRN_PlanningRessourceLigne> {
 public:
  using CConstructeurChampPRNEntete::CConstructeurChampPRNEntete;

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;
  BOOL bEnteteLignes() { return TRUE; }

  double dGetDecalageHeures() const { return m_dDecalageHeures; }
  BOOL bHeuresAffichees() const { return m_bHeures; }

 private:
  ~ConstructionBlocEntetePlanning() override = default;
  void __PrendHauteurChampColonne();
  void __AjouteTitrePeriode(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam);
  void __AjouteTitresJours(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam);
  void __AjouteBandeMois(IPrnElement* pclBloc, const CDateHeure& d, const CRectBloc& rTitre);
  void __AjouteSemaine(IPrnElement* pclBloc, const CDateHeure& d, const CRectBloc& rTitre);
  void __AjouteCellulesPas(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam);
  void __AjouteLibellesHeures(IPrnElement* pclBloc);
  void __AjouteCadreHeures(IPrnElement* pclBloc);

  std::unique_ptr<CMasqueDateHeure> m_pclMasqueTitre1, m_pclMasqueTitre2, m_pclMasqueTitre3, m_pclMasqueHeure;
  double m_dDecalageHeures = 0;
  BOOL m_bHeures = 0;
  double m_dHauteurTitre = 0;
};
