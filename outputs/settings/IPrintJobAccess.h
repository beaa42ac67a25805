// What printer settings and page formats read of the print job they belong to: its destination
// code, its lock, the paper index of its last page break and the read-back of its printer output.
// The print job implements it; tests drive the settings through a small job of their own.
#pragma once
#include "platform/win/WinTypes.h"

struct STParamPrinter;

class IPrintJobAccess {
 public:
  // Destination code of the job (eDESTINATIONPRN).
  virtual int nGetDestination() const = 0;
  // The job lock; re-entrant, taken around every page-format operation.
  virtual void DebutSynchro() = 0;
  virtual void FinSynchro() = 0;
  // Paper index last given through the page-break position operation, read under the job lock.
  virtual int nGetPositionSautPage() = 0;
  // Fills the record from the job's printer output for the fields of the mask; 0 without one.
  virtual int nAppliqueProprieteImprimante(STParamPrinter& stParam, DWORD dwMasque) = 0;

 protected:
  ~IPrintJobAccess() = default;
};

// Holds the job lock for the life of the scope.
class CPrintJobLock {
 public:
  explicit CPrintJobLock(IPrintJobAccess* pclJob) : m_pclJob(pclJob) {
    if (m_pclJob) m_pclJob->DebutSynchro();
  }
  ~CPrintJobLock() {
    if (m_pclJob) m_pclJob->FinSynchro();
  }
  CPrintJobLock(const CPrintJobLock&) = delete;
  CPrintJobLock& operator=(const CPrintJobLock&) = delete;

 private:
  IPrintJobAccess* m_pclJob;
};
