/*
 * Asks the output for a text's width and height in one font, then converts both from millimetres
 * to its units.
 */
#include "outputs/justification/CTailleTexte.h"

STTaille* CTailleTexte::dMesure(STTaille* pTaille, LPCWSTR pszTexte) {
  const double dLargeur = m_pSortie->dMesureTexteUtile(pszTexte, TRUE, m_nPolice);
  const double dHauteur = m_pSortie->dMesureTexteUtile(pszTexte, FALSE, m_nPolice);
  pTaille->cx = m_pSortie->nMmVersUnite(1, dLargeur);
  pTaille->cy = m_pSortie->nMmVersUnite(0, dHauteur);
  return pTaille;
}
