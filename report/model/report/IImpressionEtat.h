// What a report's properties and blocks need of the print run that prints the report: its
// state, the reports it has stacked, and the few print settings they change while it runs. The
// report print driver implements it and attaches itself to the report (CEtatExe::pclImpression).
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

class CEtatExe;
class IAddRefRelease;
class IImpression;
struct STPolice;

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
  // The print interface that measures texts; null while there is none.
  virtual IImpression* pclGetInterfaceImpression() { return nullptr; }
  // The running data source's memorised position, one reference for the caller; null when none.
  virtual IAddRefRelease* pclGetPositionSource() { return nullptr; }
  // The run's font table: fields refer to its records by id (1001 and up). A record is never
  // changed; a changed font is registered and its id taken. 0 and null without a table.
  virtual int nAjoutePolice(const LOGFONTW& /*lf*/, COLORREF /*nCouleur*/, uint32_t /*nExtra*/) { return 0; }
  virtual const STPolice* pclGetPolice(int /*nId*/) { return nullptr; }

 protected:
  ~IImpressionEtat() = default;
};
