/*
 * Gives a field holding an internal report its layer and its associated value as properties. When
 * the report runs without a VM the layer calls go to the base class; otherwise m_nPlan alone holds
 * the layer.
 */
#include "report/model/fields/CChampEtatInterne.h"

#include "report/model/report/CEtatExe.h"

bool CChampEtatInterne::__bSansVM() const { return m_pclEtat != nullptr && m_pclEtat->bSansVM; }

BOOL CChampEtatInterne::bSetPropPlan(CAny* pclValeur, CXError* pclErreur) {
  if (__bSansVM()) return CChampExe::bSetPropPlan(pclValeur, pclErreur);
  if (pclValeur == nullptr) return FALSE;
  const int nType = pclValeur->nGetType();
  if (nType != TYPE_I4 && nType != TYPE_UI4 && nType != TYPE_BOOL) return FALSE;
  // The conversion works on a copy, so the caller's value keeps its type; m_nPlan changes only
  // once both calls succeed.
  CAny clEntier(*pclValeur);
  int n = 0;
  if (VALEUR_bEchec(clEntier.nConvertit(TYPE_I4, 0, 0)) || VALEUR_bEchec(clEntier.nGetEntier(&n))) return FALSE;
  m_nPlan = n;
  return TRUE;
}

BOOL CChampEtatInterne::bGetPropPlan(CAny* pclValeur, CXError* pclErreur) {
  if (__bSansVM()) return CChampExe::bGetPropPlan(pclValeur, pclErreur);
  if (pclValeur == nullptr) return FALSE;
  pclValeur->SetEntier(m_nPlan);
  return TRUE;
}

BOOL CChampEtatInterne::bGetProp104(CAny* pclValeur, CXError*) {
  if (pclValeur == nullptr) return FALSE;
  *pclValeur = m_clValeurAssociee;
  return TRUE;
}
