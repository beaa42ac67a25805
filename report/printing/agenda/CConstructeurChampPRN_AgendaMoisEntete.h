// The header builder of a month agenda: the month's title and a row of seven weekday titles over
// the grid's columns, in a box, laid into the agenda field's template block (its top-left corner
// at 0, 0) with the fonts, colours and layout of its body.
#pragma once
#include <memory>

#include "foundation/masks/CMasqueDateHeure.h"
#include "report/printing/agenda/CConstructeurChampPRNEntete.h"
#include "report/printing/agenda/CConstructeurChampPRN_AgendaMois.h"

class CConstructeurChampPRN_AgendaMoisEntete final : public CConstructeurChampPRNEntete<CConstructeurChampPRN_AgendaMois> {
 public:
  using CConstructeurChampPRNEntete::CConstructeurChampPRNEntete;

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  // Lays the header into the existing output block; nothing without a visible template block.
  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;

 private:
  ~CConstructeurChampPRN_AgendaMoisEntete() override = default;
  void __AjouteTitreMois(IPrnElement* pclBloc);
  void __AjouteJoursSemaine(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc);

  std::unique_ptr<CMasqueDateHeure> m_pclMasqueJour;
  std::unique_ptr<CMasqueDateHeure> m_pclMasqueMois;
  double m_dHauteurTitre = 0;
};
