// The queued commands that draw text: a line of text (type 6), text in a rectangle (22), rich
// text in a rectangle (23) and the block of a printable element (19). Each keeps what a search of
// the page needs: the lines it drew, or the runs of rich text.
#pragma once
#include "outputs/commands/CCmd.h"
#include "print/commands/CCmdRTF.h"
#include "print/commands/CCmdTexte.h"

// A new command of the type: the text-drawing class for its type, a plain command otherwise;
// null when the heap refuses.
CCmd* CMD_pNouvelleCommande(uint32_t nType);

class CCmdImprimeTexte : public CCmd, public CCmdTexte {
 public:
  static constexpr int PARAM_POLICE = 6;

  CCmdImprimeTexte() : CCmd(CMD_TEXTE), CCmdTexte(this) {}
  // Matches (occurrence 0 only) when one of its lines meets the rectangle.
  ICmd* pChercheDansRectangle(COutput* pclSortie, IInfoDC* pclInfo, const RECT& rc, int nOccurrence) override;
  ICmdTexte* pGetCmdTexte() override { return this; }
  CFont* pGetPoliceCommande(ICmdManager* pclManager) override;
  const WCHAR* pGetTexte() override { return pszGetTexte(0); }
};

class CCmdImprimeColonneTexte : public CCmd, public CCmdTexte {
 public:
  static constexpr int PARAM_POLICE = 6;

  CCmdImprimeColonneTexte() : CCmd(CMD_COLONNETEXTE), CCmdTexte(this) {}
  // A column of text is never the result of a search.
  ICmdTexte* pGetCmdTexte() override { return this; }
  CFont* pGetPoliceCommande(ICmdManager* pclManager) override;
};

class CCmdImprimeColonneRTF : public CCmd, public CCmdRTF {
 public:
  CCmdImprimeColonneRTF() : CCmd(CMD_COLONNERTF) {}
  ICmd* pChercheDansRectangle(COutput* pclSortie, IInfoDC* pclInfo, const RECT& rc, int nOccurrence) override {
    return pChercheRun(pclSortie, pclInfo, rc, nOccurrence);
  }
  void pChercheTexteRTF(ISourceTexteRTF* pclSource, const RECT& rc) override { pCherche(pclSource, rc); }
};

class CCmdImprimeBloc : public CCmd, public CCmdTexte, public CCmdRTF {
 public:
  CCmdImprimeBloc() : CCmd(CMD_BLOC), CCmdTexte(this) {}
  // With a text or a text analysis, the element's lines (moved by the page's margins); with
  // neither, its runs.
  ICmd* pChercheDansRectangle(COutput* pclSortie, IInfoDC* pclInfo, const RECT& rc, int nOccurrence) override;
  ICmdTexte* pGetCmdTexte() override { return this; }
  void pChercheTexteRTF(ISourceTexteRTF* pclSource, const RECT& rc) override { pCherche(pclSource, rc); }
  CFont* pGetPoliceCommande(ICmdManager* pclManager) override;
  const WCHAR* pGetTexte() override;

 private:
  BOOL __bATexte();
  BOOL __bAnalyseTexte();
};
