// Breaks a plain text into lines no wider than a width and spreads the free width of full lines
// over their gaps, so that they touch both edges. Works in whole 96-dpi pixels and measures only
// through the caller's ITailleTexte.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"
#include "outputs/justification/ITailleTexte.h"
#include "outputs/records/STTableauEntier.h"

struct STMotJustifie {
  WCHAR* pszTexte;      // first character, NUL-terminated in the justifier's working copy
  int32_t x;            // left edge, from the left of the box
  int32_t y;            // top of the word's line, from the top of the box
  int32_t nLargeur;     // measured width
  int32_t nHauteurLigne;// height of the word's line, -1 until placed
  int32_t nRetours;     // carriage returns and line feeds in the blanks before the word
  int32_t nDecalage;    // index of the first character in the working copy
};

class CTextJustifier {
 public:
  CTextJustifier();
  virtual ~CTextJustifier();
  CTextJustifier(const CTextJustifier&) = delete;
  CTextJustifier& operator=(const CTextJustifier&) = delete;

  // Lays the text out within pnLimites {maximum width, maximum height}; 0 (nothing changed) when
  // the text or the measurer is null or the width is below 1, or when memory runs out.
  friend int JUST_Justifie(CTextJustifier* pJustifieur, LPCWSTR pszTexte, ITailleTexte* pTaille,
                           const int32_t* pnLimites);

  int32_t nGetNbMots() const { return m_nNbMots; }
  // Word record i, 0 to the word count (the last one is a spare closing the text); no bound check.
  STMotJustifie* pGetMot(int32_t i) const { return m_pMots + i; }
  // Height of the laid-out text; 0 without words.
  int32_t nGetHauteurTotale() const;
  // Height of line k, measured once and kept for the justifier's lifetime.
  int32_t __nHauteurLigne(int32_t k);

 private:
  bool __bPrepare(LPCWSTR pszTexte);
  int32_t __nDecoupeMots(LPCWSTR pszTexte);
  void __LitMot(int32_t i);
  int32_t __nPositionLigne(int32_t k);
  void __bRepartitLignes();
  void __TermineDerniereLigne(int32_t nLigne, int32_t x, bool bEtale);
  void __bEtaleEspaces(int32_t k, int32_t x, int32_t nLigne);
  void vLibereMots();
  int32_t nMesureLargeur(LPCWSTR psz);

  STMotJustifie* m_pMots = nullptr;
  int32_t m_nNbMots = 0;
  int32_t m_nNbLignes = 0;  // the line that follows the last placed word
  int32_t m_nLargeurMax = 0;
  int32_t m_nHauteurMax = 0;
  int32_t m_nLargeurEspace = 0;
  WCHAR* m_pCurseur = nullptr;
  WCHAR* m_pCopie = nullptr;
  ITailleTexte* m_pTaille = nullptr;
  STTableauEntier m_tabHauteurs{1};
};

int JUST_Justifie(CTextJustifier* pJustifieur, LPCWSTR pszTexte, ITailleTexte* pTaille, const int32_t* pnLimites);
