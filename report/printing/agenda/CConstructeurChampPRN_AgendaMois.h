// The body builder of an agenda field shown as a month: seven columns and a row per week from
// the period's first day to the end of the month, each cell with its day number, the days
// outside the month shaded, and the appointments as lines in the cell of their start day.
#pragma once
#include "foundation/dates/CDateHeure.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningBase.h"

class CConstructeurChampPRN_AgendaMois final : public CConstructeurChampPRN_PlanningBase {
 public:
  explicit CConstructeurChampPRN_AgendaMois(CChampAgendaEtat* pclChamp);

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;
  void CalculeRectRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect, STParamConstructionAgenda* pstParam) override;
  void CalculeZoneRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect, STParamConstructionAgenda* pstParam) override;
  double dGetPas() override { return m_dLargeurCellule; }
  BOOL bOrientationColonnes() override { return TRUE; }
  BOOL bOrientationLignes() override { return TRUE; }
  void RetraitRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect) override;

  const CRectBloc& GetRectGrille() const { return m_rectGrille; }
  double dGetLargeurCellule() const { return m_dLargeurCellule; }
  double dGetLignesParCellule() const { return m_dLignesParCellule; }
  int nGetNbSemaines() const { return m_nNbSemaines; }
  // Midnight of the first day numbered 1 on or after the period's start.
  const CDateHeure& GetPremierDuMois() const { return m_clPremierDuMois; }

 private:
  ~CConstructeurChampPRN_AgendaMois() override;
  void __Mesure(const CDateHeure& clDebut);
  void __AjouteCellules(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc);
  // Days from the period's start to the appointment's start day; none before the period.
  int __nJourRendezVous(CRendezVousAgenda* pcl, STParamConstructionAgenda* pstParam);

  double m_dLargeurCellule = 0;
  double m_dHauteurCellule = 0;
  double m_dHauteurLigneRdv = 0;
  double m_dHauteurModele = 0;
  CRectBloc m_rectZoneBloc;
  CRectBloc m_rectGrille;
  CDateHeure m_clPremierDuMois;
  int m_nNbSemaines = 0;
  double m_dHauteurNumero = 0;
  double m_dLignesParCellule = 0;
};
