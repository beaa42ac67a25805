// What a report's properties and blocks need of the print run that prints the report: its
// state, the reports it has stacked, and the few print settings they change while it runs. The
// report print driver implements it and attaches itself to the report (CEtatExe::pclImpression).
#pragma once
#include <cstdint>

class CEtatExe;

class IImpressionEtat {
 public:
  // The run's state: 0 and 1 while it prints, -1 when it does not run.
  virtual int nGetEtatImpression() = 0;
  // The stacked report just below the top, or null with fewer than two.
  virtual CEtatExe* pclGetEtatSousSommet() = 0;
  // Whether the current report printer carries its option 0x40.
  virtual bool bImprimeurCourantOption40() = 0;
  // Whether the current destination is an export (PDF, XML).
  virtual bool bSortieExport() = 0;
  virtual void SetNbPagesEnLargeur(int32_t nNbPages) = 0;
  // The background image of the page changed.
  virtual void SignaleImageFond() = 0;
  // The page bottom's reserve follows the height of the report's page-bottom block.
  virtual void RecalculeReserveBasDePage() = 0;

 protected:
  ~IImpressionEtat() = default;
};
