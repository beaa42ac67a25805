// What the exports read and write of the print job that owns them, beyond what every output
// reads: the pages made, the file the user asked for, the export folders, the host objects the
// page object is made with, and the job's abort and end. The print job implements it.
#pragma once
#include <cstdint>

#include "outputs/printer/IPrinterJob.h"

class CImageFondEtat;
class CXError;
class IVM;
class IVMPrincipal;

// The job's export folders: a mode (0 local), the path, the web path and the local folder.
struct STInfoRepertoire {
  int32_t nMode = 0;
  const WCHAR* pszChemin = u"";
  const WCHAR* pszCheminWeb = u"";
  const WCHAR* pszRepertoireLocal = u"";
};

class IExportJob : public IPrinterJob {
 public:
  // The host kind whose jobs give their own folder for exports without one.
  static constexpr uint32_t HOTE_DOSSIER_JOB = 30;

  virtual int nGetNbPages() = 0;
  // 2 while a report's first pass is not done, else 1.
  virtual int nGetNbPasses() = 0;
  // Set by the print interface while a report prints through the job.
  virtual BOOL bModeEtat() = 0;
  // The file the user asked for (the empty text when none).
  virtual const WCHAR* pszGetCheminCible() = 0;
  virtual void SetNomFichierSortie(const WCHAR* pszNom) = 0;
  // The job chose its destination so that the export neither deletes an existing file nor
  // delays its opening.
  virtual BOOL bGarderFichier() = 0;
  // The page of the kept file (from 1) that the document's first page goes over.
  virtual int nGetPageGardee() { return 1; }
  virtual const STInfoRepertoire* pGetInfoRepertoire() = 0;
  virtual uintptr_t nGetImageHote() = 0;
  // The host object kept for the job (one hold for the caller, IVM::nLibere), or null.
  virtual IVM* pGetObjetExterne() = 0;
  virtual BOOL bEstAnnule() = 0;
  // The job's own folder (at most 260 characters), or the empty text.
  virtual void GetRepertoireTemporaire(WCHAR* pszDossier) = 0;
  // The host's main service the job was made with.
  virtual IVMPrincipal* pGetPrincipal() = 0;
  // The host's report manager exists: the exports take report mode.
  virtual BOOL bGestionnaireEtat() = 0;
  // The report's background pictures by page index, or null.
  virtual CImageFondEtat* pGetImagesFond() = 0;
  // The export could not make its file: the job keeps the error for the caller and the
  // document's end answers 0.
  virtual void SetErreurDocument(const CXError&) {}

 protected:
  ~IExportJob() = default;
};
