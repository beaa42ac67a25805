// The header builder of a day or several-day agenda: a title per day column over the grid, the
// box of that title row and, for several days, the period title. It lays them into the agenda
// field's template block (its top-left corner at 0, 0) and reads the layout from its body.
#pragma once
#include <memory>

#include "report/printing/agenda/CConstructeurChampPRNBase.h"

class CBlocExe;
class CConstructeurChampPRN_AgendaJour;
class CMasqueDateHeure;

class CConstructeurChampPRN_AgendaJourEntete final : public CConstructeurChampPRNBase {
 public:
  // The body is not counted: the field keeps it alive as long as its header.
  explicit CConstructeurChampPRN_AgendaJourEntete(CConstructeurChampPRN_AgendaJour* pclCorps);

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  // Lays the header into the existing output block; nothing without a visible template block.
  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;
  int nGetEtat() override;

 private:
  ~CConstructeurChampPRN_AgendaJourEntete() override;
  void __AjouteTitresJours(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc);
  void __AjouteCadreTitres(IPrnElement* pclBloc);
  void __AjouteSemaine(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc);
  void __AjouteTitrePeriode(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc);

  CConstructeurChampPRN_AgendaJour* m_pclCorps;
  CBlocExe* m_pclModele = nullptr;
  CRectBloc m_rectEntete;
  std::unique_ptr<CMasqueDateHeure> m_pclMasqueJour;
  double m_dHauteurTitre = 0;
  double m_dHauteurSemaine = 0;
};
