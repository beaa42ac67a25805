/*
 * Lays a text out over a private working copy: it cuts the text into words, splitting those wider
 * than the line, measures them, then places them line by line. JUST_Justifie drives this and
 * stores the width and the measurer first, because the cutting already uses both. Placing turns a
 * line number into a y by adding up the heights of the lines above, and moves words right to fill
 * a line. The word records point into the copy, so the two are freed together.
 */
#include "outputs/justification/CTextJustifier.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

namespace {
bool bEstBlanc(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool bEstRetour(WCHAR c) { return c == u'\n' || c == u'\r'; }
size_t nLongueur(LPCWSTR psz) {
  size_t n = 0;
  while (psz[n] != 0) ++n;
  return n;
}
}  // namespace

CTextJustifier::CTextJustifier() = default;

CTextJustifier::~CTextJustifier() { vLibereMots(); }

// The records' pszTexte point into m_pCopie, so both go at once. The nulls let the destructor run
// after an earlier call.
void CTextJustifier::vLibereMots() {
  std::free(m_pCopie);
  m_pCopie = nullptr;
  m_pCurseur = nullptr;
  delete[] m_pMots;
  m_pMots = nullptr;
  m_nNbMots = 0;
}

int32_t CTextJustifier::nMesureLargeur(LPCWSTR psz) {
  STTaille taille{0, 0};
  return m_pTaille->dMesure(&taille, psz)->cx;
}

int JUST_Justifie(CTextJustifier* pJustifieur, LPCWSTR pszTexte, ITailleTexte* pTaille, const int32_t* pnLimites) {
  if (pJustifieur == nullptr || pszTexte == nullptr || pTaille == nullptr || pnLimites == nullptr ||
      pnLimites[0] < 1)
    return 0;
  pJustifieur->m_nLargeurMax = pnLimites[0];
  pJustifieur->m_nHauteurMax = pnLimites[1];
  pJustifieur->m_pTaille = pTaille;
  if (!pJustifieur->__bPrepare(pszTexte)) return 0;
  pJustifieur->__bRepartitLignes();
  return 1;
}

bool CTextJustifier::__bPrepare(LPCWSTR pszTexte) {
  vLibereMots();
  m_nNbLignes = 0;
  const size_t nTexte = nLongueur(pszTexte);
  // a cut adds at most one space per character
  if (nTexte > (SIZE_MAX / sizeof(WCHAR)) / 2 - 1 || nTexte >= INT32_MAX / 2) return false;
  // A character writes at most two units, a cutting space and itself. A text of 3 gets 8 units: 6
  // for the characters, the rest for the NUL.
  m_pCopie = static_cast<WCHAR*>(std::malloc(2 * (nTexte + 1) * sizeof(WCHAR)));
  if (m_pCopie == nullptr) return false;
  m_pCurseur = m_pCopie;
  const int32_t n = __nDecoupeMots(pszTexte);
  m_pMots = new (std::nothrow) STMotJustifie[static_cast<size_t>(n) + 1]();
  if (m_pMots == nullptr) {
    vLibereMots();
    return false;
  }
  m_nNbMots = n;
  m_pMots[n].nHauteurLigne = -1;
  m_nLargeurEspace = nMesureLargeur(u" ");
  // The words must be read in order, since __LitMot starts where the previous call left
  // m_pCurseur.
  for (int32_t i = 0; i < n; ++i) __LitMot(i);
  return true;
}

// Measures the growing word again after each character. With a limit of 30 and characters 10 wide,
// "abcde" reaches 40 at d, so the copy becomes "abc de" and the count is 2.
int32_t CTextJustifier::__nDecoupeMots(LPCWSTR pszTexte) {
  int32_t nMots = 0;
  size_t nEcrit = 0;
  size_t nDebutMot = 0;
  bool bDansMot = false;
  for (const WCHAR* p = pszTexte; *p != 0; ++p) {
    if (bEstBlanc(*p)) {
      m_pCopie[nEcrit++] = *p;
      bDansMot = false;
      continue;
    }
    if (!bDansMot) {
      bDansMot = true;
      nDebutMot = nEcrit;
      ++nMots;
    }
    m_pCopie[nEcrit] = *p;
    m_pCopie[nEcrit + 1] = 0;  // measure the word so far, up to this character
    if (nMesureLargeur(m_pCopie + nDebutMot) > m_nLargeurMax) {
      // cut before this character, which begins the next word; alone it counts once
      if (nDebutMot != nEcrit) ++nMots;
      m_pCopie[nEcrit] = u' ';
      ++nEcrit;
      m_pCopie[nEcrit] = *p;
      nDebutMot = nEcrit;
    }
    ++nEcrit;
  }
  m_pCopie[nEcrit] = 0;
  return nMots;
}

// Ends the word by writing a NUL over the blank that follows it. In "a\r\nb" the CR is
// overwritten, so b counts one return, the LF.
void CTextJustifier::__LitMot(int32_t i) {
  STMotJustifie& mot = m_pMots[i];
  mot.nHauteurLigne = -1;
  mot.nRetours = 0;
  while (bEstBlanc(*m_pCurseur)) {
    if (bEstRetour(*m_pCurseur)) ++mot.nRetours;
    ++m_pCurseur;
  }
  mot.pszTexte = m_pCurseur;
  mot.nDecalage = static_cast<int32_t>(m_pCurseur - m_pCopie);
  WCHAR* pFin = m_pCurseur;
  while (*pFin != 0 && !bEstBlanc(*pFin)) ++pFin;
  // a return right after the word goes with it, not with the next word's blanks
  *pFin = 0;
  mot.nLargeur = nMesureLargeur(mot.pszTexte);
  m_pCurseur = pFin + 1;
}

int32_t CTextJustifier::__nHauteurLigne(int32_t k) {
  if (k < 0 || m_pTaille == nullptr) return 0;  // nothing laid out yet
  if (k < m_tabHauteurs.nNombre && m_tabHauteurs.pnDonnees[k] != -1) return m_tabHauteurs.pnDonnees[k];
  // the words of line k are those whose running total of returns is k
  std::u16string sLigne;
  int32_t nTotal = 0;
  for (int32_t i = 0; i < m_nNbMots; ++i) {
    nTotal += m_pMots[i].nRetours;
    if (nTotal == k) sLigne += m_pMots[i].pszTexte;
  }
  STTaille taille{0, 0};
  // An empty line is measured as a line break so that it still gets a height.
  const int32_t nHauteur = m_pTaille->dMesure(&taille, sLigne.empty() ? u"\r\n" : sLigne.c_str())->cy;
  const int32_t nAvant = m_tabHauteurs.nNombre;
  int32_t* pn = m_tabHauteurs.pnElement(k);
  if (pn != nullptr) {
    // Lines between the old end of the table and k are marked -1, so a later request measures
    // them.
    for (int32_t j = nAvant; j < k; ++j) m_tabHauteurs.pnDonnees[j] = -1;
    *pn = nHauteur;
  }
  return nHauteur;
}

int32_t CTextJustifier::__nPositionLigne(int32_t k) {
  int32_t y = 0;
  for (int32_t j = 0; j < k; ++j) y += __nHauteurLigne(j);
  return y;
}

int32_t CTextJustifier::nGetHauteurTotale() const {
  if (m_nNbMots < 1) return 0;
  const STMotJustifie& dernier = m_pMots[m_nNbMots - 1];
  return dernier.y + dernier.nHauteurLigne;
}

void CTextJustifier::__bRepartitLignes() {
  // A line ended by a return, or by the end of the text, is spread only when its last word is not
  // at x 0 and x is past 80% of the width, 160 for a width of 200.
  const int32_t nSeuil = m_nLargeurMax * 80 / 100;
  int32_t nLigne = 0;
  int32_t x = 0;
  for (int32_t i = 0; i < m_nNbMots; ++i) {
    STMotJustifie& mot = m_pMots[i];
    if (mot.nRetours > 0) {
      if (i > 0 && m_pMots[i - 1].x != 0 && x > nSeuil) __bEtaleEspaces(i - 1, x, nLigne);
      // a line just closed by a full line gives no extra empty line
      nLigne += mot.nRetours - (x == 0 ? 1 : 0);
      x = 0;
    }
    mot.x = x;
    mot.y = __nPositionLigne(nLigne);
    if (mot.nHauteurLigne == -1) mot.nHauteurLigne = __nHauteurLigne(nLigne);
    const int32_t nFin = x + mot.nLargeur;
    if (nFin <= m_nLargeurMax) {
      x = nFin + m_nLargeurEspace;
      // No room is left after the space, so the line closes here. With a width of 100 and a space
      // of 5, a word 38 wide at 60 gives x = 103; it moves to 62 to touch the right edge.
      if (x >= m_nLargeurMax) {
        if (mot.x != 0) mot.x = m_nLargeurMax - mot.nLargeur;
        ++nLigne;
        x = 0;
      }
    } else {
      // The word does not fit, so it opens the next line, and the line it leaves is spread up to
      // word i - 1.
      mot.x = 0;
      mot.y = __nPositionLigne(nLigne + 1);
      __bEtaleEspaces(i - 1, x, nLigne);
      x = mot.nLargeur + m_nLargeurEspace;
      ++nLigne;
    }
  }
  const bool bEtale = m_nNbMots > 0 && m_pMots[m_nNbMots - 1].x != 0 && x > nSeuil;
  __TermineDerniereLigne(nLigne, x, bEtale);
}

void CTextJustifier::__TermineDerniereLigne(int32_t nLigne, int32_t x, bool bEtale) {
  if (bEtale) __bEtaleEspaces(m_nNbMots - 1, x, nLigne);
  // the spare record closes the text at the start of the next line
  m_nNbLignes = x == 0 ? nLigne : nLigne + 1;
  STMotJustifie& reserve = m_pMots[m_nNbMots];
  reserve.x = 0;
  reserve.y = __nPositionLigne(m_nNbLignes);
  if (reserve.nHauteurLigne == -1) reserve.nHauteurLigne = __nHauteurLigne(m_nNbLignes);
}

void CTextJustifier::__bEtaleEspaces(int32_t k, int32_t x, int32_t nLigne) {
  // k is -1 when the very first word is already too wide, and 0 when a single word precedes.
  if (k < 1) return;
  const int32_t y = __nPositionLigne(nLigne);
  int32_t nPremier = k;
  while (nPremier > 0 && m_pMots[nPremier - 1].y == y) --nPremier;
  const int32_t c = k - nPremier + 1;
  if (c < 2) return;
  const int32_t nIntervalles = c - 1;
  // x includes the space after the last word, hence the added space width. With a width of 100, a
  // space of 5, x = 88 and three words, 17 pixels go to two gaps: 8 each and 1 left over. The
  // second word moves by 9 and the third by 17, which ends it at 100.
  const int32_t nExtra = m_nLargeurEspace + m_nLargeurMax - x;
  const int32_t nPar = nExtra / nIntervalles;
  const int32_t nReste = nExtra - nIntervalles * nPar;
  for (int32_t j = 1; j < c; ++j) m_pMots[nPremier + j].x += j * nPar + std::min(j, nReste);
}
