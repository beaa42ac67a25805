// The printer of a host document (report type 13): the document laid itself out; each of its
// pages becomes one page block holding one element per text zone, drawing and page number, each
// with the print information that lets the host draw it when the page is output.
#pragma once
#include "report/printing/printers/CImprimeEtat.h"

class IDocumentHote;

class CImprimeTT final : public CImprimeEtat {
 public:
  // The report's creator gives its reference to the printer. The report takes the document's
  // file name as its name ("Document" without one).
  CImprimeTT(CBigImpression* pclDriver, IComposanteImpression* pclComposante, IImpression* pclImpression,
             CEtatExe* pclEtat);

  BOOL bEstDocument() override { return TRUE; }
  BOOL bImprime(BOOL bSuite) override;
  // A document report runs no process.
  BOOL bExecuteTraitement(int /*n*/, BOOL /*bSuite*/) override { return TRUE; }
  // The base's handlers, then the report's page format from the document's pages.
  void InstalleGestionnairesPage(IImpression* pclImpression) override;

  // The document of the printer's report with one reference for the caller, or null.
  static IDocumentHote* pclGetDocument(CImprimeEtat* pclImprimeur);

 private:
  void __LitFormatDocument();
};
