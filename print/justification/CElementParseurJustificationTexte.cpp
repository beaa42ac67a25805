/*
 * Turns one justified word into a rectangle. The word's x and y give the corner, the measurer
 * gives width and height, and the alignment code moves the word down by the offset that its whole
 * text needs in the box. The word and the measurer are borrowed, while the object itself is
 * counted and deletes itself on the last Release.
 */
#include "print/justification/CElementParseurJustificationTexte.h"

#include "platform/win/WinMath.h"

CElementParseurJustificationTexte::CElementParseurJustificationTexte(STMotJustifie* pMot, ITailleTexte* pTaille,
                                                                     int32_t nCadrage, int32_t nHauteurBoite,
                                                                     int32_t nHauteurTotale)
    : m_pMot(pMot), m_pTaille(pTaille), m_nCadrage(nCadrage), m_nHauteurBoite(nHauteurBoite),
      m_nHauteurTotale(nHauteurTotale) {}

uint32_t CElementParseurJustificationTexte::AddRef() { return ++m_nCompteur; }

uint32_t CElementParseurJustificationTexte::Release() {
  const uint32_t n = --m_nCompteur;
  if (n == 0) delete this;
  return n;
}

int32_t CElementParseurJustificationTexte::nDecalage(int32_t nCadrage, int32_t nHauteurBoite,
                                                     int32_t nHauteurTotale) {
  // Box 100, total 40: code 5 shifts by 30, code 6 by 60. A text taller than the box gives a
  // negative shift.
  if (nCadrage == 5) return MulDiv(nHauteurBoite - nHauteurTotale, 1, 2);
  if (nCadrage == 6) return nHauteurBoite - nHauteurTotale;
  return 0;
}

int CElementParseurJustificationTexte::nGetRectangle(STRectEntier* pRect) {
  STTaille taille{0, 0};
  m_pTaille->dMesure(&taille, m_pMot->pszTexte);
  const int32_t nDecale = nDecalage(m_nCadrage, m_nHauteurBoite, m_nHauteurTotale);
  *pRect = {m_pMot->x, m_pMot->y + nDecale, m_pMot->x + taille.cx, m_pMot->y + nDecale + taille.cy};
  return nDecale;
}
