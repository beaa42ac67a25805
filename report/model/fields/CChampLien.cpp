/*
 * Fetches a value only when a binding name is set.
 */
#include "report/model/fields/CChampLien.h"

BOOL CChampLien::bCalculeValeur(ISourceEtat* pclSource, int nArgument) {
  if (m_sLiaison.bEstVide()) return FALSE;
  return CChampAvecLiaison::bCalculeValeur(pclSource, nArgument);
}
