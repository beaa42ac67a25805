// The header builder of a day or several-day agenda: a title per day column over the grid, the
// box of that title row and, for several days, the period title. It lays them into the agenda
// field's template block (its top-left corner at 0, 0) and reads the layout from its body.
#pragma once
#include <memory>

#include "foundation/masks/CMasqueDateHeure.h"
#include "report/printing/agenda/CConstructeurChampPRNEntete.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaJour.h"

class CConstructeurChampPRN_AgendaJourEntete final : public CConstructeurChampPRNEntete<CConstructeurChampPRN_AgendaJour> {
 public:
  using CConstructeurChampPRNEntete::CConstructeurChampPRNEntete;

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  // Lays the header into the existing output block; nothing without a visible template block.
  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;

 private:
  ~CConstructeurChampPRN_AgendaJourEntete() override = default;
  void __AjouteTitresJours(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc);
  void __AjouteSemaine(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc);
  void __AjouteTitrePeriode(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc);

  std::unique_ptr<CMasqueDateHeure> m_pclMasqueJour;
  double m_dHauteurTitre = 0;
  double m_dHauteurSemaine = 0;
};
