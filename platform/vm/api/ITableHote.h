// A table control of a window as a report reads it: its rows and columns (names, captions,
// widths in pixels, visibility), cell values, selection, hidden rows, and for a tree table its
// tree column, each row's level and the rows whose sub-rows are folded away. Rows and columns
// count from 0.
#pragma once
#include <cstdint>

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinTypes.h"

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

 protected:
  ~ITableHote() = default;
};
