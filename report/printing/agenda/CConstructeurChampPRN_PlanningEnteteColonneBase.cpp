/*
 * Builds the header, then measures a title row from the body's part 0 font plus 2 mm; without a
 * model the height is left as it is.
 */
#include "report/printing/agenda/CConstructeurChampPRN_PlanningEnteteColonneBase.h"

#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningRessourceColonne.h"

BOOL CConstructeurChampPRN_PlanningEnteteColonneBase::bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) {
  if (!bConstruitEntete(pclProxyPolice, pclLangue)) return FALSE;
  if (m_pclModele == nullptr) return TRUE;
  m_dHauteurTitre = pclGetProxyPolice()->dMesureTexte(u"Wy", -1, m_pclCorps->nGetPolice(0), 1000.0) + 2.0;
  return TRUE;
}
