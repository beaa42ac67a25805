// Holds a print job's lock (or another lock of the job's, when one is given) for the scope.
#pragma once
#include <mutex>

#include "print/job/CPrint.h"

class CXPrintAutoSynchro {
 public:
  explicit CXPrintAutoSynchro(CPrint* pclJob, CVerrouRecursif* pcs = nullptr)
      : m_cs(pcs != nullptr ? *pcs : pclJob->GetVerrou()), m_bJob(&m_cs == &pclJob->GetVerrou()) {
    m_cs.lock();
    if (m_bJob) ++CPrint::s_nVerrouJobTenu;
  }
  ~CXPrintAutoSynchro() {
    if (m_bJob) --CPrint::s_nVerrouJobTenu;
    m_cs.unlock();
  }
  CXPrintAutoSynchro(const CXPrintAutoSynchro&) = delete;
  CXPrintAutoSynchro& operator=(const CXPrintAutoSynchro&) = delete;

 private:
  CVerrouRecursif& m_cs;
  const bool m_bJob;
};

// A member of the job read, or set, under the job's lock.
template <typename T>
T PRN_LitSousVerrou(CPrint* pclJob, const T& membre) {
  CXPrintAutoSynchro verrou(pclJob);
  return membre;
}
template <typename T, typename V>
void PRN_EcritSousVerrou(CPrint* pclJob, T& membre, const V& valeur) {
  CXPrintAutoSynchro verrou(pclJob);
  membre = valeur;
}
