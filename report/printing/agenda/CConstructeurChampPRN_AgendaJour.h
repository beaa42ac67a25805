// The body builder of an agenda field that shows one day or consecutive days: a time scale down
// the field from the first to the last hour shown, one column per day right of an hour column,
// an optional all-day band above the rows, hour labels, and the appointments in the grid.
#pragma once
#include <memory>

#include "report/printing/agenda/CConstructeurChampPRN_PlanningBase.h"

class CMasqueDateHeure;

class CConstructeurChampPRN_AgendaJour final : public CConstructeurChampPRN_PlanningBase {
 public:
  explicit CConstructeurChampPRN_AgendaJour(CChampAgendaEtat* pclChamp);

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;
  void CalculeRectRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect, STParamConstructionAgenda* pstParam) override;
  void CalculeZoneRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect, STParamConstructionAgenda* pstParam) override;
  double dGetPas() override { return m_dLargeurJour; }
  BOOL bOrientationColonnes() override { return TRUE; }
  void RetraitRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect) override;

  // 1 for the day view, the days of the period for the week view, none for any other.
  int nGetNbColonnes();
  const CRectBloc& GetRectGrille() const { return m_rectGrille; }
  double dGetLargeurHeures() const { return m_dLargeurHeures; }
  double dGetLargeurJour() const { return m_dLargeurJour; }
  double dGetHauteurPas() const { return m_dHauteurPas; }
  double dGetNbPas() const { return m_dNbPas; }
  // The place of a date-time on the time scale.
  double dGetPositionHeure(const CDateHeure& clDate);

 private:
  ~CConstructeurChampPRN_AgendaJour() override;
  void __AjouteColonneHeures(IPrnElement* pclBloc);
  void __AjouteGrille(IPrnElement* pclBloc);
  void __AjouteLibellesHeures(IPrnElement* pclBloc);

  CRectBloc m_rectZoneBloc;
  double m_dHauteurModele = 0;
  CRectBloc m_rectGrille;
  double m_dNbPas = 0;
  double m_dLargeurHeures = 0;
  double m_dHauteurPas = 0;
  double m_dLargeurJour = 0;
  double m_dHauteurBande = 0;
  double m_dMmParMinute = 0;
  double m_dMinutesPas = 0;
  std::unique_ptr<CMasqueDateHeure> m_pclMasqueHeure;
};
