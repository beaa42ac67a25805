// A call bracket of the database layer for the report's VM and the current call, closed on every
// way out of the scope.
#pragma once
#include "platform/vm/api/IRQContexte.h"
#include "report/sources/framework/IEtatSource.h"

class CParentheseRQ {
 public:
  CParentheseRQ(IRQContexte* pclContexte, IEtatSource* pclEtat) : m_pclContexte(pclContexte) {
    if (m_pclContexte != nullptr) m_pclContexte->OuvreContexteAppel(pclEtat->pclGetVM(), pclEtat->nGetContexteAppel());
  }
  ~CParentheseRQ() {
    if (m_pclContexte != nullptr) m_pclContexte->FermeContexteAppel();
  }
  CParentheseRQ(const CParentheseRQ&) = delete;
  CParentheseRQ& operator=(const CParentheseRQ&) = delete;

 private:
  IRQContexte* m_pclContexte;
};
