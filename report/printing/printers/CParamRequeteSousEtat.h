// The query parameters one part of a composite report is opened with: a copy of the values,
// each with its own type.
#pragma once
#include <memory>

#include "foundation/values/CAny.h"

class CParamRequeteSousEtat {
 public:
  CParamRequeteSousEtat(const CAny* pclValeurs, int nNombre);
  CParamRequeteSousEtat(const CParamRequeteSousEtat&) = delete;
  CParamRequeteSousEtat& operator=(const CParamRequeteSousEtat&) = delete;

  const CAny* pclGetValeurs() const { return m_tabValeurs.get(); }
  int nGetNombre() const { return m_nNombre; }

 private:
  std::unique_ptr<CAny[]> m_tabValeurs;
  int m_nNombre = 0;
};
