// The printer of agenda and planning reports (types 9 and 10): the base record loop over an
// agenda source wrapped around the report's own source, one record per period of the agenda,
// and from the second page on the agenda's template block at the top of each page.
#pragma once
#include "report/printing/printers/CImprimeEtat.h"

class CChampAgendaEtat;
class CRendezVousAgenda;
class IModeleAgendaHote;
class ITypeAgendaHote;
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

// The printer of the internal report that draws one appointment of a customised agenda field:
// the report prints into the appointment's area, its code given an object of the control's
// type that stands for the appointment.
class CImpressionEtatInternePersoAgenda final : public CImprimeEtat {
 public:
  using CImprimeEtat::CImprimeEtat;
  ~CImpressionEtatInternePersoAgenda() override;
  BOOL bEstEtatInterne() override { return TRUE; }

  // Each keeps its object with a reference (null forgets), releasing the one held.
  void SetTypeControle(ITypeAgendaHote* pclType);
  void SetDonneesConstructeur(IModeleAgendaHote* pclModele);
  void SetRendezVous(CRendezVousAgenda* pclRendezVous);
  CRendezVousAgenda* pclGetRendezVous() const { return m_pclRendezVous; }
  // Hands the report's code the object of the appointment; FALSE without an appointment, a
  // control or its type, or when the type makes no object.
  BOOL bInstalleContexteCode();
  // Prints the report into the field of the block, which keeps its height.
  void ImprimeDansChamp(CImprimeEtat* pclImprimeurBloc, IPrnElement* pclBloc, IPrnElement* pclChamp);

 private:
  ITypeAgendaHote* m_pclTypeControle = nullptr;
  IModeleAgendaHote* m_pclDonneesConstructeur = nullptr;
  CRendezVousAgenda* m_pclRendezVous = nullptr;
};
