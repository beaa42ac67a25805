// One word of a laid-out justification parser. It points into the parser's layout and must not
// outlive the parser.
#pragma once
#include <atomic>

#include "outputs/justification/CTextJustifier.h"
#include "outputs/justification/IParseur.h"

class CElementParseurJustificationTexte final : public IElementParseur, public IElementParseurTexte {
 public:
  // Count 1 at creation.
  CElementParseurJustificationTexte(STMotJustifie* pMot, ITailleTexte* pTaille, const LOGFONTW& lf,
                                    int32_t nResolution, int32_t nCadrage, int32_t nHauteurBoite,
                                    int32_t nHauteurTotale);

  int nGetType() override { return 4; }
  uint32_t AddRef() override;
  uint32_t Release() override;
  int nGetRectangle(RECT* pRect) override;
  IElementParseurTexte* pGetElementTexte() override { return this; }
  void* pGetElementImage() override { return nullptr; }
  void* pGetElementCadre() override { return nullptr; }
  void* pGetElementFond() override { return nullptr; }
  int nFinDessin() override { return 0; }
  int nReserve9() override { return 0; }
  void vReserve10() override {}

  LPCWSTR pGetTexte() override { return m_pMot->pszTexte; }
  int nReserve1() override { return -1; }
  int nReserve2() override { return -1; }
  void GetDescPolice(CDescPolice* pDesc) override;
  int nReserve4() override { return 0; }
  int nReserve5() override { return 0; }

  // The rectangle of a word of a text nHauteurTotale high in a box nHauteurBoite high, shifted
  // for the alignment; returns the shift.
  static int32_t nRectangleMot(const STMotJustifie& mot, ITailleTexte* pTaille, int32_t nCadrage,
                               int32_t nHauteurBoite, int32_t nHauteurTotale, RECT* pRect);

 private:
  ~CElementParseurJustificationTexte() = default;  // through Release

  STMotJustifie* m_pMot;
  ITailleTexte* m_pTaille;
  LOGFONTW m_lf;
  int32_t m_nResolution;
  int32_t m_nCadrage;
  int32_t m_nHauteurBoite;
  int32_t m_nHauteurTotale;
  std::atomic<uint32_t> m_nCompteur{1};
};
