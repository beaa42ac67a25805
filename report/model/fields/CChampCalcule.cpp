/*
 * Makes the calculation behind a calculated field once its record is read, and puts the shown
 * value back to empty or zero after the base reset has run.
 */
#include "report/model/fields/CChampCalcule.h"

#include "report/model/calculations/CCalcul.h"

BOOL CChampCalcule::bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) {
  if (!CChampACalcul::bLitDescription(pclBuffer, nPageDeCode)) return FALSE;
  const bool bCompte = m_nTypeCalcul == CALCUL_COMPTE || m_nTypeCalcul == CALCUL_COMPTE_RUPTURE;
  if (!m_sLiaison.bEstVide() || bCompte) CreeCalcul();
  return TRUE;
}

void CChampCalcule::ReinitialisePourImpression() {
  CChampACalcul::ReinitialisePourImpression();
  RemetValeurAZero();
}
