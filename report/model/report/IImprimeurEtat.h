// What a report's properties need of the report printer that prints it: the printer's data
// source while it is still to be opened, and its record counts. The report printer implements
// it and attaches itself to the report while it prints (CEtatExe::pclImprimeur).
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"
#include "report/model/report/CEvtBlocEnvoyeArgs.h"

class CAny;
class CChampExe;

class IImprimeurEtat {
 public:
  // Whether the data source is still to be opened: only then may its settings change.
  virtual bool bSourceAOuvrir() = 0;
  virtual int32_t nGetNbEnregistrementsLus() = 0;
  virtual int32_t nGetNbEnregistrementsImprimes() = 0;
  // The record limit, 0 for none.
  virtual int32_t nGetNbEnregistrementsMax() = 0;
  virtual void SetNbEnregistrementsMax(int32_t n) = 0;
  // The name the running source holds (memory zone, view, data file, query, bound value).
  virtual const WCHAR* pszGetNomSource() = 0;
  virtual BOOL bSetNomSource(const WCHAR* pszNom) = 0;
  virtual const WCHAR* pszGetRubriqueParcours() = 0;
  virtual BOOL bSetRubriqueParcours(const WCHAR* pszRubrique) = 0;
  // The running ODBC source's connection strings, 0 to 4.
  virtual const WCHAR* pszGetConnexionODBC(int i) = 0;
  virtual BOOL bSetConnexionODBC(int i, const WCHAR* pszTexte) = 0;
  // The bound value a running query source holds.
  virtual BOOL bGetBorneRequete(CAny* pclValeur) = 0;
  virtual void SetOptionSourceTable(bool bOption) = 0;
  // A new table source, of every row or of the selected rows, replaces the running one.
  virtual BOOL bRemplaceSourceTable(bool bSelection) = 0;
  // Set when the report was laid out after a table control that answered its style query with
  // 0 (a control without a table style of its own).
  virtual void SetTableSansStyle(bool /*bSansStyle*/) {}
  // A new source of a language value bound to the report replaces the running one.
  virtual BOOL bRemplaceSourceLiee() = 0;
  // The running source fills a bound field with its item's value for the current record; 0
  // when it cannot (the field keeps its value).
  virtual BOOL bRemplitChamp(CChampExe* /*pclChamp*/, int /*nArgument*/) { return FALSE; }
  // The running source binds the field again after its binding name changed; 1 without a
  // source.
  virtual BOOL bLieElement(CChampExe* /*pclChamp*/) { return TRUE; }
  // A field removed from the report leaves the printer's lists (the printer's reference given
  // back).
  virtual void RetireChamp(CChampExe* /*pclChamp*/) {}
  // Formats the text of a field the printer marked with CChampExe::DiffereTexte, from the
  // field's value and mask as they are now.
  virtual void FormateTexteDiffere(CChampExe* /*pclChamp*/) {}
  // The event of the blocks sent to the page, null when the printer raises none.
  virtual CEvtProviderBlocEnvoye* pclGetEvtBlocEnvoye() { return nullptr; }

 protected:
  ~IImprimeurEtat() = default;
};
