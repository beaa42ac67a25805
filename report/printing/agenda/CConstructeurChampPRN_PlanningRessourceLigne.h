// The body builder of a planning whose resources are rows: one piece is the row of one resource,
// its name at the left, then the time axis of the period's days from left to right, cut into
// steps of equal width, with an optional all-day band at the top and the resource's appointments.
#pragma once
#include "report/printing/agenda/CConstructeurChampPRN_PlanningBase.h"

class CConstructeurChampPRN_PlanningRessourceLigne final : public CConstructeurChampPRN_PlanningBase {
 public:
  explicit CConstructeurChampPRN_PlanningRessourceLigne(CChampAgendaEtat* pclChamp);

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;
  void CalculeRectRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect, STParamConstructionAgenda* pstParam) override;
  void CalculeZoneRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect, STParamConstructionAgenda* pstParam) override;
  double dGetPas() override { return m_dLargeurPas; }

  // Sets the day count and computes the time scale; does nothing when the count is unchanged
  // unless forced. 0 when the first and last hours give no duration.
  BOOL bCalculeEchelle(double dNbJours, BOOL bForce);
  // 0 for a Saturday or a Sunday (colour part 7) or a day the host marks (part 6); else 1.
  BOOL bEstJourOuvre(const CDateHeure& clDate, int* pnPartieCouleur);
  // The step cells, day separators and band line of one row in the rectangle.
  void AjouteCellulesPas(IPrnElement* pclBloc, const CRectBloc& rect, STParamConstructionAgenda* pstParam, BOOL bCellules,
                         BOOL bLigneBande);
  double dGetPositionHeure(const CDateHeure& cl);
  // Whole or half days: one or two steps a day.
  BOOL bPasJournalier() const { return m_dPasParJour == 1.0 || m_dPasParJour == 2.0; }

  double dGetPasParHeure() const { return m_dPasParHeure; }
  double dGetPasParJour() const { return m_dPasParJour; }
  int nGetNbPas() const { return m_nNbPas; }
  double dGetLargeurPas() const { return m_dLargeurPas; }
  double dGetMinutesPas() const { return m_dMinutesPas; }
  double dGetMmParMinute() const { return m_dMmParMinute; }
  double dGetNbJoursEchelle() const { return m_dNbJoursEchelle; }
  const CRectBloc& GetRectGrille() const { return m_rectGrille; }
  COLORREF nGetCouleurSeparateur() const { return m_nCouleurSeparateur; }

 private:
  ~CConstructeurChampPRN_PlanningRessourceLigne() override = default;
  void __AjouteNomRessource(IPrnElement* pclBloc, const WCHAR* pszNom);
  double __dHauteurBande();

  double m_dPasParHeure = 0;
  double m_dPasParJour = 0;
  int m_nNbPas = 0;
  double m_dMmParMinute = 0;
  double m_dLargeurPas = 0;
  double m_dMinutesPas = 0;
  CRectBloc m_rectGrille;
  COLORREF m_nCouleurSeparateur = 0;
  double m_dNbJoursEchelle = -1;  // the day count of the scale, none yet
};
