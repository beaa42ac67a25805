/*
 * Searches the laid-out lines of a text command by point or rectangle and computes the box around
 * them. DisposeLignes has the output fill the table; the other methods only read it, so before
 * that they find nothing: -1, a zero rectangle or FALSE. Null entries are skipped throughout.
 */
#include "print/commands/CCmdTexte.h"

#include <algorithm>

#include "foundation/geometry/RECT.h"
#include "outputs/base/COutput.h"
#include "outputs/commands/CCmd.h"

int CCmdTexte::nPositionEnIndice(const POINT& pt, CRectLigneTexteCmd** ppclLigne) {
  *ppclLigne = nullptr;
  for (int i = 0; i < m_tabLignes.nGetNombre(); ++i) {
    CRectLigneTexteCmd* pclLigne = m_tabLignes[i];
    if (pclLigne == nullptr || !RECT_bContientPoint(pclLigne->GetRect(), pt)) continue;
    int nDebut = 0, nLargeur = 0;
    const int nIndice = pclLigne->nIndiceCaractere(pt.x, &nDebut, &nLargeur);
    // A point inside the line's rectangle but on no character does not end the search; a later
    // line may still match.
    if (nIndice >= 0) {
      *ppclLigne = pclLigne;
      return nIndice;
    }
  }
  return -1;
}

void CCmdTexte::GetRectangle(RECT* prc) {
  *prc = RECT{0, 0, 0, 0};
  bool bPremiere = true;
  for (int i = 0; i < m_tabLignes.nGetNombre(); ++i) {
    const CRectLigneTexteCmd* pclLigne = m_tabLignes[i];
    if (pclLigne == nullptr) continue;
    const RECT rc = pclLigne->GetRect();
    // The first line is copied, not merged: a union with the initial zeros would pull a box at
    // 50..200 back to 0..200.
    if (bPremiere) {
      *prc = rc;
      bPremiere = false;
      continue;
    }
    prc->left = std::min(prc->left, rc.left);
    prc->top = std::min(prc->top, rc.top);
    prc->right = std::max(prc->right, rc.right);
    prc->bottom = std::max(prc->bottom, rc.bottom);
  }
}

void CCmdTexte::DisposeLignes(COutput* pclSortie, int nIdPolice) {
  // Lines already there are kept, whatever output or font is passed now.
  if (m_tabLignes.nGetNombre() == 0 && pclSortie != nullptr) {
    pclSortie->vReserve136(m_pclProprietaire, 0, -1, nIdPolice, &m_tabLignes);
  }
}

BOOL CCmdTexte::bLigneDans(const RECT& rc) const {
  for (int i = 0; i < m_tabLignes.nGetNombre(); ++i) {
    RECT rcCommun;
    // Only the yes or no counts; the common rectangle is not used.
    if (m_tabLignes[i] != nullptr && RECT_bIntersection(&rcCommun, m_tabLignes[i]->GetRect(), rc)) return TRUE;
  }
  return FALSE;
}
