/*
 * Hit-tests a drawn line by adding up character advances from its left edge until one span holds
 * x.
 */
#include "print/commands/CRectLigneTexteCmd.h"

int CRectLigneTexteCmd::nIndiceCaractere(int x, int* pnDebut, int* pnLargeur) const {
  *pnDebut = 0;
  *pnLargeur = 0;
  int nDebut = m_nGauche;
  const int nCaracteres = m_clTexte.nLongueur();
  for (int i = 0; i < nCaracteres; ++i) {
    const int nLargeur = size_t(i) < m_tabLargeurs.size() ? m_tabLargeurs[size_t(i)] : 0;
    // With left edge 0 and widths 10 and 10, x = 10 gives index 0.
    if (x >= nDebut && x <= nDebut + nLargeur) {
      *pnDebut = nDebut;
      *pnLargeur = nLargeur;
      return i;
    }
    nDebut += nLargeur;
  }
  if (x < m_nGauche) *pnDebut = m_nGauche;
  else if (x > m_nDroite) *pnDebut = m_nDroite;
  return -1;
}
