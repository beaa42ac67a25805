// What the printer output family reads of the print job that owns it, beyond what every output
// reads: the kind of the job's current output, the page-break word, the document end, the abort,
// the image mode and the host's barcode object. The print job implements it.
#pragma once
#include "outputs/base/IOutputJob.h"

class ICodeBarreHote;

class IPrinterJob : public IOutputJob {
 public:
  // The page-break word that marks a flow output which lets positions pass the page bottom.
  static constexpr int SAUT_PAGE_DEBORDEMENT = 12356;

  // Type code of the job's current output (eTYPESORTIE and the export codes), 0 without one.
  virtual int nGetTypeSortieCourante() = 0;
  // The job word that the job's page break compares with SAUT_PAGE_DEBORDEMENT.
  virtual int nGetMotSautPage() = 0;
  // Records that the output ended the document.
  virtual void SetDocumentTermine() = 0;
  // Marks the job aborted; with bAttente the job first waits for its executing command.
  virtual void Abort(BOOL bAttente) = 0;
  // The image mode set by the program (0 when the job failed or stopped).
  virtual int nGetModeImage() = 0;
  // The host's barcode object with one reference for the caller, or null.
  virtual ICodeBarreHote* pGetCodeBarre() = 0;

  // The output type codes whose positions may pass the page bottom and whose measures keep
  // their scale: the HTML exports and the flow exports.
  static bool bEstTypeExport(int nType) { return nType == 3 || nType == 4 || nType == 5 || nType == 11; }

 protected:
  ~IPrinterJob() = default;
};
