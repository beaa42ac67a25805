/*
 * Presents one laid-out word as a parser element that gives its text, font and rectangle. The word
 * and the measurer are borrowed pointers, while the font is a copy. nGetRectangle goes through the
 * static nRectangleMot, which CParseurJustification also calls directly, so both get the same
 * rectangle for a word.
 */
#include "outputs/justification/CElementParseurJustificationTexte.h"

#include "outputs/fonts/CDescPolice.h"
#include "platform/win/WinMath.h"

CElementParseurJustificationTexte::CElementParseurJustificationTexte(STMotJustifie* pMot, ITailleTexte* pTaille,
                                                                     const LOGFONTW& lf, int32_t nResolution,
                                                                     int32_t nCadrage, int32_t nHauteurBoite,
                                                                     int32_t nHauteurTotale)
    : m_pMot(pMot), m_pTaille(pTaille), m_lf(lf), m_nResolution(nResolution), m_nCadrage(nCadrage),
      m_nHauteurBoite(nHauteurBoite), m_nHauteurTotale(nHauteurTotale) {}

uint32_t CElementParseurJustificationTexte::AddRef() { return ++m_nCompteur; }

uint32_t CElementParseurJustificationTexte::Release() {
  // The count is kept in a local because no member may be read after the delete.
  const uint32_t n = --m_nCompteur;
  if (n == 0) delete this;
  return n;
}

int32_t CElementParseurJustificationTexte::nRectangleMot(const STMotJustifie& mot, ITailleTexte* pTaille,
                                                         int32_t nCadrage, int32_t nHauteurBoite,
                                                         int32_t nHauteurTotale, RECT* pRect) {
  STTaille taille{0, 0};
  pTaille->dMesure(&taille, mot.pszTexte);
  // Only 5 and 6 shift the word: with a box of 100 and a text of 40, 5 gives 30 and 6 gives 60. A
  // text taller than the box gives a negative shift, which moves the word up.
  int32_t nDecale = 0;
  if (nCadrage == 5) nDecale = MulDiv(nHauteurBoite - nHauteurTotale, 1, 2);
  if (nCadrage == 6) nDecale = nHauteurBoite - nHauteurTotale;
  *pRect = {mot.x, mot.y + nDecale, mot.x + taille.cx, mot.y + nDecale + taille.cy};
  return nDecale;
}

int CElementParseurJustificationTexte::nGetRectangle(RECT* pRect) {
  return nRectangleMot(*m_pMot, m_pTaille, m_nCadrage, m_nHauteurBoite, m_nHauteurTotale, pRect);
}

void CElementParseurJustificationTexte::GetDescPolice(CDescPolice* pDesc) {
  pDesc->nDepuisLogFont(m_lf, m_nResolution, FALSE);
}
