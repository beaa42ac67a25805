/*
 * Lays out a range of a text as justified words and answers questions about the result. bAnalyse
 * must run first: it fills m_clJustifieur with the words and records the box height, which the
 * other queries read. pGetElement then hands out single words, nPositionEnIndice tells how much
 * text fits a height, and bRectanglesPlage gives the areas that a range of characters covers.
 * pCreeSousParseur starts a separate parser on another range of the same text, with a layout of
 * its own.
 */
#include "outputs/justification/CParseurJustification.h"

#include <cmath>
#include <new>

#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CXYString.h"
#include "outputs/justification/CElementParseurJustificationTexte.h"

namespace {
int32_t nLongueurMot(const STMotJustifie& mot) {
  int32_t n = 0;
  while (mot.pszTexte[n] != 0) ++n;
  return n;
}
}  // namespace

CParseurJustification::CParseurJustification(ISortieParseur* pSortie, LPCWSTR pszTexte, int nPolice, int nCadrage,
                                             int nPremier, int nDernier, double dLargeurMm, double dHauteurMm)
    : m_sTexte(pszTexte), m_nPolice(nPolice), m_clTaille(pSortie, nPolice), m_nPremier(nPremier),
      m_nDernier(nDernier), m_pSortie(pSortie), m_nCadrage(nCadrage), m_dLargeurMm(dLargeurMm),
      m_dHauteurMm(dHauteurMm) {}

uint32_t CParseurJustification::AddRef() { return ++m_nCompteur; }

uint32_t CParseurJustification::Release() {
  const uint32_t n = --m_nCompteur;
  if (n == 0) delete this;
  return n;
}

// Converts at 96 pixels per inch, after cutting the length to whole thousandths of a millimetre.
// 210 mm gives 210000 * 96 / 25400 = 793.70, hence 794; a fraction of exactly one half is dropped.
int32_t CParseurJustification::nMmVersPixels(double dMm) {
  const double dMilliemes = std::trunc(dMm * 1000.0);
  const double dValeur = dMilliemes * 96.0 / 25400.0;
  const double dEntier = std::trunc(dValeur);
  return static_cast<int32_t>(dEntier) + (dValeur - dEntier > 0.5 ? 1 : 0);
}

BOOL CParseurJustification::bAnalyse(UINT_PTR, const STTaille* pTaille) {
  // The height passed in serves only the vertical alignment of the words; the limits of the layout
  // come from the millimetre sizes given at construction.
  m_nHauteurBoite = pTaille->cy;
  const int32_t anLimites[2] = {nMmVersPixels(m_dLargeurMm), nMmVersPixels(m_dHauteurMm)};
  // the range: from the first character, last - first + 1 characters, or to the end with -1
  const int32_t nTexte = m_sTexte.nLongueur();
  // Both bounds are inclusive: with 10 characters, first 3 and last 7 give a start of 3 and min(5,
  // 7) = 5 characters. A first index past the end gives an empty range.
  const int32_t nDebut = m_nPremier < 0 ? 0 : (m_nPremier > nTexte ? nTexte : m_nPremier);
  int32_t nCompte = nTexte - nDebut;
  if (m_nDernier >= 0) nCompte = m_nDernier - m_nPremier + 1 < nCompte ? m_nDernier - m_nPremier + 1 : nCompte;
  if (nCompte < 0) nCompte = 0;
  CTString sPlage;
  m_sTexte.SousChaine(sPlage, nDebut, nCompte);
  return JUST_Justifie(&m_clJustifieur, sPlage.pszGetTexte(), &m_clTaille, anLimites) != 0;
}

IElementParseur* CParseurJustification::pGetElement(int i) {
  if (i < 0 || i >= m_clJustifieur.nGetNbMots()) return nullptr;
  // The font is asked of the output once, at the first element, and reused for the later ones.
  if (!m_bPoliceInterrogee) {
    m_pSortie->vGetLogFont(m_nPolice, &m_lfElements, &m_nResolutionElements);
    m_bPoliceInterrogee = 1;
  }
  // The element receives pointers into m_clJustifieur and m_clTaille, which belong to this parser.
  // The caller owns the element's initial reference; a failed allocation gives null.
  return new (std::nothrow) CElementParseurJustificationTexte(m_clJustifieur.pGetMot(i), &m_clTaille, m_lfElements,
                                                              m_nResolutionElements, m_nCadrage, m_nHauteurBoite,
                                                              m_clJustifieur.nGetHauteurTotale());
}

int CParseurJustification::nPositionEnIndice(UINT_PTR, const STTaille* pTaille) {
  const int32_t nMots = m_clJustifieur.nGetNbMots();
  if (nMots < 1) return 0;
  const int32_t h = pTaille->cy;
  const STMotJustifie& dernier = *m_clJustifieur.pGetMot(nMots - 1);
  if (dernier.y + dernier.nHauteurLigne <= h) return dernier.nDecalage + nLongueurMot(dernier);
  for (int32_t i = 0; i < nMots; ++i) {
    const STMotJustifie& mot = *m_clJustifieur.pGetMot(i);
    if (mot.y > h || mot.y + mot.nHauteurLigne > h) {
      if (i == 0) return 0;
      const STMotJustifie& avant = *m_clJustifieur.pGetMot(i - 1);
      return avant.nDecalage + nLongueurMot(avant);
    }
  }
  return 0;  // not reached: the last word does not fit
}

BOOL CParseurJustification::bRectanglesPlage(UINT_PTR, UINT_PTR, const STPlageTexte* pPlage,
                                             CTTableau<RECT>* pRectangles) {
  if (pPlage == nullptr || pPlage->pszTexte == nullptr || pPlage->pszTexte[0] == 0) return FALSE;
  const int32_t nMots = m_clJustifieur.nGetNbMots();
  if (nMots < 1) return FALSE;
  // a range that names no bounds covers nothing
  if (pPlage->pParametres == nullptr || pPlage->nIndiceCourant < 0 ||
      pPlage->nIndiceCourant >= pPlage->nNbParametres)
    return FALSE;
  const STBornesPlage& bornes = pPlage->pParametres[pPlage->nIndiceCourant];
  for (int32_t i = 0; i < nMots; ++i) {
    const STMotJustifie& mot = *m_clJustifieur.pGetMot(i);
    const int32_t nFinMot = mot.nDecalage + nLongueurMot(mot);
    // The end bound is exclusive and a word touched in part counts whole. With words at 0-5 and
    // 6-11, the range 3-8 takes both, while 5-6 covers just the gap and adds nothing, though the
    // answer is still TRUE.
    if (nFinMot <= bornes.nDebut || bornes.nFin <= mot.nDecalage) continue;
    RECT rect{};
    CElementParseurJustificationTexte::nRectangleMot(mot, &m_clTaille, m_nCadrage, m_nHauteurBoite,
                                                     m_clJustifieur.nGetHauteurTotale(), &rect);
    const int nRect = pRectangles->nGetNombre();
    // The vertical shift is the same for every word, so equal tops mean the same line: the last
    // rectangle is widened to take in the word and the gap before it. The list is not emptied
    // first, so a rectangle left there by the caller can be widened too.
    if (nRect > 0 && (*pRectangles)[nRect - 1].top == rect.top)
      (*pRectangles)[nRect - 1].right = rect.right;
    else
      pRectangles->Ajoute(rect);
  }
  return TRUE;
}

void CParseurJustification::vReleaseTexte(CXYString<WCHAR>* pTexte) {
  if (pTexte != nullptr) pTexte->Vide();
}

// The new parser gets the whole text, so the bounds count from the start of that text and not from
// this parser's range. It has no words until its own bAnalyse runs.
IParseur* CParseurJustification::pCreeSousParseur(int nPremier, int nDernier) {
  return new (std::nothrow) CParseurJustification(m_pSortie, m_sTexte.pszGetTexte(), m_nPolice, m_nCadrage, nPremier,
                                                  nDernier, m_dLargeurMm, m_dHauteurMm);
}
