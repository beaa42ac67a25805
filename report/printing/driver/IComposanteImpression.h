// What the print driver needs of the report component that runs it: the error object that
// receives the job's errors and the calling context of the run.
#pragma once

class CXError;
class IVM;

class IComposanteImpression {
 public:
  virtual CXError* pclGetErreur() = 0;
  virtual IVM* pclGetContexteAppel() = 0;
  // The calling context's id (0 when none).
  virtual int nGetIdContexteAppel() = 0;

 protected:
  ~IComposanteImpression() = default;
};
