// What a report's properties and blocks need of the print run that prints the report: its
// state, the reports it has stacked, and the few print settings they change while it runs. The
// report print driver implements it and attaches itself to the report (CEtatExe::pclImpression).
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

class CBlocExe;
class CChampExe;
class CEtatExe;
class CPrnChampDeriv;
class IInfoChampImpression;
class IPrnElement;
class IAddRefRelease;
class IImpression;
class ISimpleCallBackVOID;

// The driver's lists of callbacks that page-numbering fields follow.
enum eLISTE_RAPPELS_IMPRESSION : int {
  RAPPELS_RESTART_NUMEROTATION = 0,  // numbering restarts
  RAPPELS_RAZ_NUMEROTATION = 1,      // numbering resets requested by blocks
  RAPPELS_PAGE_SUIVANTE = 2,         // page changes
};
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
  // Whether the run belongs to a report component, which holds the host's object gateway for
  // the report's objects: a hold is taken with AcquiertObjGate, given back with LibereObjGate.
  virtual bool bAComposante() { return false; }
  virtual void AcquiertObjGate() {}
  virtual void LibereObjGate() {}
  // The running data source's memorised position, one reference for the caller; null when none.
  virtual IAddRefRelease* pclGetPositionSource() { return nullptr; }
  // The page being printed, and the page at which numbering last restarted.
  virtual int32_t nGetNumeroPage() const { return 0; }
  virtual int32_t nGetOrigineNumerotation() const { return 0; }
  // Appends the callback to the list, which then holds one reference (dropped with dwRelease
  // when it is removed or when the run ends); false when the run keeps no such list, the
  // caller's reference untouched.
  virtual bool bAjouteRappel(eLISTE_RAPPELS_IMPRESSION /*nListe*/, ISimpleCallBackVOID* /*pclRappel*/) { return false; }
  // Removes the callback from the list by value and drops the list's reference.
  virtual void RetireRappel(eLISTE_RAPPELS_IMPRESSION /*nListe*/, ISimpleCallBackVOID* /*pclRappel*/) {}
  // The run's font table: fields refer to its records by id (1001 and up). A record is never
  // changed; a changed font is registered and its id taken. 0 and null without a table.
  virtual int nAjoutePolice(const LOGFONTW& /*lf*/, COLORREF /*nCouleur*/, uint32_t /*nExtra*/) { return 0; }
  virtual const STPolice* pclGetPolice(int /*nId*/) { return nullptr; }
  // The id the run registered for the field's own font when it prepared the report; 0 when none.
  virtual int nGetIdPoliceChamp(CChampExe* /*pclChamp*/) { return 0; }
  // What the run makes for the printed page, each with one reference for the caller; null when
  // it makes none. The printed field of a report field (from the run's element pool, empty):
  virtual CPrnChampDeriv* pclCreePrnChamp(CChampExe* /*pclChamp*/, int /*nMot*/) { return nullptr; }
  // The print information of a printed field made from the report field, and of a printed block
  // made from the report block.
  virtual IInfoChampImpression* pclCreeInfoChamp(IPrnElement* /*pclElement*/, CChampExe* /*pclChamp*/) { return nullptr; }
  virtual IInfoChampImpression* pclCreeInfoBloc(IPrnElement* /*pclElement*/, CBlocExe* /*pclBloc*/) { return nullptr; }

 protected:
  ~IImpressionEtat() = default;
};
