// The header builder of a month agenda: the month's title and a row of seven weekday titles over
// the grid's columns, in a box, laid into the agenda field's template block (its top-left corner
// at 0, 0) with the fonts, colours and layout of its body.
#pragma once
#include <memory>

#include "report/printing/agenda/CConstructeurChampPRNBase.h"

class CBlocExe;
class CConstructeurChampPRN_AgendaMois;
class CMasqueDateHeure;

class CConstructeurChampPRN_AgendaMoisEntete final : public CConstructeurChampPRNBase {
 public:
  // The body is not counted: the field keeps it alive as long as its header.
  explicit CConstructeurChampPRN_AgendaMoisEntete(CConstructeurChampPRN_AgendaMois* pclCorps);

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  // Lays the header into the existing output block; nothing without a visible template block.
  BOOL bContinue(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc) override;
  int nGetEtat() override;

 private:
  ~CConstructeurChampPRN_AgendaMoisEntete() override;
  void __AjouteTitreMois(IPrnElement* pclBloc);
  void __AjouteJoursSemaine(STParamConstructionAgenda* pstParam, IPrnElement* pclBloc);
  void __AjouteCadreTitres(IPrnElement* pclBloc);

  CConstructeurChampPRN_AgendaMois* m_pclCorps;
  CBlocExe* m_pclModele = nullptr;
  CRectBloc m_rectEntete;
  std::unique_ptr<CMasqueDateHeure> m_pclMasqueJour;
  std::unique_ptr<CMasqueDateHeure> m_pclMasqueMois;
  double m_dHauteurTitre = 0;
};
