// A table control of a window as a report reads it: its rows and columns (names, captions,
// widths in pixels, visibility), cell values, selection, hidden rows, and for a tree table its
// tree column, each row's level and the rows whose sub-rows are folded away. Rows and columns
// count from 0.
#pragma once
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinTypes.h"

// The control's table style: cell background colours (the second the cells' own fill), cell text
// colour and font, and the header's text and background colours, font and alignments (the
// language's values: 0 left or top, 1 centre...). A colour not given is COULEUR_NON_DONNEE.
struct STStyleTableHote {
  static constexpr uint32_t COULEUR_NON_DONNEE = 0xFBADC0DE;
  uint32_t anCouleursCellule[2] = {COULEUR_NON_DONNEE, COULEUR_NON_DONNEE};
  uint32_t nCouleurTexteCellule = COULEUR_NON_DONNEE;
  LOGFONTW stPoliceCellule = {};
  uint32_t nCouleurTexteEntete = COULEUR_NON_DONNEE;
  uint32_t nCouleurFondEntete = COULEUR_NON_DONNEE;
  LOGFONTW stPoliceEntete = {};
  int32_t nCadrageHorizontalEntete = 0;
  int32_t nCadrageVerticalEntete = 0;
};

class ITableHote : public IAddRefRelease {
 public:
  enum : int { eGENRE_TABLE = 9, eGENRE_ARBRE = 35 };
  virtual int nGetGenre() = 0;
  virtual int nGetNbLignes() = 0;
  virtual int nGetNbColonnes() = 0;
  virtual const WCHAR* pszGetNomColonne(int nColonne) = 0;     // null for no such column
  virtual const WCHAR* pszGetLibelleColonne(int nColonne) = 0;
  virtual int nGetLargeurColonne(int nColonne) = 0;  // pixels
  virtual BOOL bColonneVisible(int nColonne) = 0;
  // The cell's value, or the text it shows; the value's texts are host strings for the caller.
  virtual BOOL bLitCellule(int nLigne, int nColonne, BOOL bTexteAffiche, STValeurHote* pstValeur) = 0;
  // The k-th selected row in the order of selection, -1 past the last.
  virtual int nGetLigneSelectionnee(int k) = 0;
  virtual void Selectionne(int nLigne) = 0;  // -1 clears the selection
  virtual BOOL bLigneVisible(int nLigne) = 0;
  // Whether a report skips the rows the control does not show.
  virtual BOOL bSauteLignesInvisibles() = 0;
  virtual int nGetColonneArbre() { return -1; }
  virtual int nGetNiveauLigne(int /*nLigne*/) { return 0; }
  virtual BOOL bSousLignesMasquees(int /*nLigne*/) { return FALSE; }
  virtual int nGetNbSousLignes(int /*nLigne*/) { return 0; }
  // The name of the data the control shows (a data file), or the empty text.
  virtual const WCHAR* pszGetSourceDonnees() { return u""; }
  // Numbered properties, FALSE when there is none of that code. A column's: 2 its kind (5 check
  // box, 8 image, 10 gauge, 110 no item), 16 its display mask, 39 its height follows its
  // content, 40 and 41 its alignments, 42 it shows formatted text, 56 and 57 a gauge's bounds,
  // 61 its value type, 162 its state.
  virtual BOOL bGetProprieteColonne(int /*nColonne*/, int /*nCode*/, STValeurHote* /*pstValeur*/) { return FALSE; }
  // A cell's (145 and 146 of a tree column's cells).
  virtual BOOL bGetProprieteCellule(int /*nLigne*/, int /*nColonne*/, int /*nCode*/, STValeurHote* /*pstValeur*/) {
    return FALSE;
  }
  // The control's own (162: its state).
  virtual BOOL bGetPropriete(int /*nCode*/, STValeurHote* /*pstValeur*/) { return FALSE; }
  // The control's table style; FALSE when it has none of its own.
  virtual BOOL bGetStyle(STStyleTableHote* /*pstStyle*/) { return FALSE; }
  // The name of the window's control a column stands for, or the empty text.
  virtual const WCHAR* pszGetNomSousObjet(int /*nColonne*/) { return u""; }

 protected:
  ~ITableHote() = default;
};
