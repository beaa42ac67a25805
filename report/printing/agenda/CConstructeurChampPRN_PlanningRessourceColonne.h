// The body builder of a planning whose resources are columns: one piece shows a group of
// resources side by side over the days of the period, each day a title row, an optional all-day
// band and the time scale from the first to the last hour in steps; a month shows one row a day.
#pragma once
#include <memory>

#include "report/printing/agenda/CConstructeurChampPRN_PlanningBase.h"

class CMasqueDateHeure;

class CConstructeurChampPRN_PlanningRessourceColonne final : public CConstructeurChampPRN_PlanningBase {
 public:
  explicit CConstructeurChampPRN_PlanningRessourceColonne(CChampAgendaEtat* pclChamp);

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;
  void CalculeRectRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect, STParamConstructionAgenda* pstParam) override;
  void CalculeZoneRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect, STParamConstructionAgenda* pstParam) override;
  double dGetPas() override { return m_dLargeurColonne; }
  // Timed appointments share their column with the all-day band's only when it is off.
  BOOL bOrientationColonnes() override;
  BOOL bOrientationLignes() override { return TRUE; }
  void RetraitRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect) override;

  double dGetPositionHeure(const CDateHeure& cl);
  const CRectBloc& GetRectGrille() const { return m_rectGrille; }
  double dGetLargeurColonne() const { return m_dLargeurColonne; }
  double dGetHauteurJour() const { return m_dHauteurJour; }
  double dGetHauteurPas() const { return m_dHauteurPas; }
  double dGetMmParMinute() const { return m_dMmParMinute; }
  double dGetHauteurModele() const { return m_dHauteurModele; }

 private:
  ~CConstructeurChampPRN_PlanningRessourceColonne() override;
  void __AjouteColonnesRessources(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam);
  void __AjouteCellulesPas(IPrnElement* pclBloc, double dLargeur);
  void __AjouteTitresJours(IPrnElement* pclBloc, const CDateHeure& clDebut, const CDateHeure& clFin, double dLargeur);
  // The resources of the piece from its first one on: how many exist, at most the number shown.
  int __nNbRessources();
  bool __bMois();

  std::unique_ptr<CMasqueDateHeure> m_pclMasqueJour, m_pclMasqueHeure;
  double m_dHauteurJour = 0;
  double m_dMmParMinute = 0;
  double m_dMinutesJour = 0;
  CRectBloc m_rectPremiereZone;
  double m_dHauteurModele = 0;
  double m_dLargeurColonne = 0;
  double m_dHauteurTitre = 0;
  double m_dHauteurLibelleHeure = 0;
  double m_dHauteurPas = 0;
  CRectBloc m_rectGrille;
  // per piece: the band, the title row's height, the days, the first resource and the column
  // whose appointments are placed
  double m_dHauteurBande = 0;
  double m_dHauteurTitrePiece = 0;
  int m_nNbJoursPiece = 0;
  int m_nPremiere = -1;
  int m_nColonne = 0;
};
