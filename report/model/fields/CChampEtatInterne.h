// A field that places another report inside the report. It carries what the print exchanges
// with the internal report: the layer to print, and the value the internal report gives back.
#pragma once
#include "report/model/fields/CChampExe.h"

class CChampEtatInterne : public CChampExe {
 public:
  using CChampExe::CChampExe;

  // Without a host context the layers are those of any field; with one, a single integer.
  BOOL bSetPropPlan(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropPlan(CAny* pclValeur, CXError* pclErreur) override;
  // The internal report's associated value, once it is printed (empty before).
  BOOL bGetProp104(CAny* pclValeur, CXError* pclErreur) override;

  int32_t nGetPlan() const { return m_nPlan; }
  void SetValeurAssociee(const CAny& clValeur) { m_clValeurAssociee = clValeur; }

 private:
  bool __bSansVM() const;

  int32_t m_nPlan = 0;
  CAny m_clValeurAssociee;
};
