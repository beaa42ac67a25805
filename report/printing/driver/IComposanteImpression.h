// What the print driver needs of the report component that runs it: the error object that
// receives the job's errors and the calling context of the run.
#pragma once
#include "platform/win/WinTypes.h"

class CEtatExe;
class CXError;
class IAddRefRelease;
class IVM;
struct STRefObjetHote;

class IComposanteImpression {
 public:
  virtual CXError* pclGetErreur() = 0;
  virtual IVM* pclGetContexteAppel() = 0;
  // The calling context's id (0 when none).
  virtual int nGetIdContexteAppel() = 0;
  // Opens the report of that name for a part of a composite report, not added to the run: the
  // report with one reference for the caller, or null (the component's error says why). A
  // component that cannot open reports answers null.
  virtual CEtatExe* pclOuvreEtatPartie(const WCHAR* /*pszNom*/) { return nullptr; }
  // Gives back at once the context opening such a report made for it (else held until the run
  // ends), for a report opened again and again within one run; the report then has none.
  virtual void LibereContexteEtatPartie(CEtatExe* /*pclEtat*/) {}
  // The calling context of the body in progress and its reference (host object, word, current
  // object), lent; null outside one.
  virtual IVM* pclGetVMRefHote() { return nullptr; }
  virtual const STRefObjetHote* pstGetRefHoteAppel() { return nullptr; }
  // Opens the report of that name and adds its printer to the run; FALSE when it cannot (the
  // component's error says why). A component that cannot open reports answers FALSE.
  virtual BOOL bOuvreEtatDansImpression(const WCHAR* /*pszNom*/) { return FALSE; }
  // The host object the component's calling code currently works on, lent; null when none. A
  // report given a new context between prints keeps it.
  virtual IAddRefRelease* pclGetObjetCourantHote() { return nullptr; }
  // Takes one hold on the host's object gateway for the component's objects; a component that
  // cannot have it stops the run.
  virtual void AcquiertObjGate() {}
  virtual void LibereObjGate() {}

 protected:
  ~IComposanteImpression() = default;
};
