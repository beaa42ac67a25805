// The printer of agenda and planning reports (types 9 and 10): the base record loop over an
// agenda source wrapped around the report's own source, one record per period of the agenda,
// and from the second page on the agenda's template block at the top of each page.
#pragma once
#include "report/printing/printers/CImprimeEtat.h"

class CChampAgendaEtat;
class CEvtPostGenereHautDePageHandlerAgenda;

class CImprimeEtatAgenda final : public CImprimeEtat {
 public:
  using CImprimeEtat::CImprimeEtat;
  ~CImprimeEtatAgenda() override;

  void InstalleGestionnairesPage(IImpression* pclImpression) override;
  void LibereImpression() override;
  void TermineImpression() override;
  CChampAgendaEtat* pclGetChampAgenda() const { return m_pclChampAgenda; }
  IImpression* pclGetImpression() const { return m_pclImpression; }
  // The template block (type 32) filled with the current period, one reference, or null when
  // the report has none or it is hidden.
  IPrnElement* pclGenereBlocAgenda();

 private:
  void __LibereGestionnaireAgenda();

  CEvtPostGenereHautDePageHandlerAgenda* m_pclGestionnaireAgenda = nullptr;
  CChampAgendaEtat* m_pclChampAgenda = nullptr;
};

// The printer of the internal report that draws one appointment of a customised agenda field.
class CImpressionEtatInternePersoAgenda final : public CImprimeEtat {
 public:
  using CImprimeEtat::CImprimeEtat;
  BOOL bEstEtatInterne() override { return TRUE; }
};
