// The header of a planning whose resources are rows: the period title, a title per day above the
// time axis (or a month band with day titles of one or two lines), the step cells and the hour
// labels of the axis, laid in the field's template block from the body builder's time scale.
#pragma once
#include <memory>

#include "report/printing/agenda/CConstructeurChampPRNBase.h"

class CBlocExe;
class CConstructeurChampPRN_PlanningRessourceLigne;
class CMasqueDateHeure;

class ConstructionBlocEntetePlanning final : public CConstructeurChampPRNBase {
 public:
  explicit ConstructionBlocEntetePlanning(CConstructeurChampPRN_PlanningRessourceLigne* pclCorps);

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;
  int nGetEtat() override;
  BOOL bEnteteLignes() { return TRUE; }

  const CRectBloc& GetZoneEntete() const { return m_rectEntete; }
  double dGetDecalageHeures() const { return m_dDecalageHeures; }
  BOOL bHeuresAffichees() const { return m_bHeures; }

 private:
  ~ConstructionBlocEntetePlanning() override;
  void __PrendHauteurChampColonne();
  void __AjouteTitrePeriode(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam);
  void __AjouteTitresJours(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam);
  void __AjouteBandeMois(IPrnElement* pclBloc, const CDateHeure& d, const CRectBloc& rTitre);
  void __AjouteSemaine(IPrnElement* pclBloc, const CDateHeure& d, const CRectBloc& rTitre);
  void __AjouteCellulesPas(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam);
  void __AjouteLibellesHeures(IPrnElement* pclBloc);
  void __AjouteCadreHeures(IPrnElement* pclBloc);

  CConstructeurChampPRN_PlanningRessourceLigne* m_pclCorps;
  CBlocExe* m_pclModele = nullptr;
  CRectBloc m_rectEntete;
  std::unique_ptr<CMasqueDateHeure> m_pclMasqueTitre1, m_pclMasqueTitre2, m_pclMasqueTitre3, m_pclMasqueHeure;
  double m_dDecalageHeures = 0;
  BOOL m_bHeures = 0;
  double m_dHauteurTitre = 0;
};
