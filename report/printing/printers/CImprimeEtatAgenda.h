// The printer of agenda and planning reports (types 9 and 10): the base record loop over an
// agenda source wrapped around the report's own source, one record per period of the agenda.
#pragma once
#include "report/printing/printers/CImprimeEtat.h"

class CChampAgendaEtat;

class CImprimeEtatAgenda final : public CImprimeEtat {
 public:
  using CImprimeEtat::CImprimeEtat;

  void InstalleGestionnairesPage(IImpression* pclImpression) override;
  CChampAgendaEtat* pclGetChampAgenda() const { return m_pclChampAgenda; }
  IImpression* pclGetImpression() const { return m_pclImpression; }

 private:
  CChampAgendaEtat* m_pclChampAgenda = nullptr;
};

// The printer of the internal report that draws one appointment of a customised agenda field.
class CImpressionEtatInternePersoAgenda final : public CImprimeEtat {
 public:
  using CImprimeEtat::CImprimeEtat;
  BOOL bEstEtatInterne() override { return TRUE; }
};
