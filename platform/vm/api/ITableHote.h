// A table control of a window as a report reads it, by the host's own operations: the control
// object, its implementation (browse moves, selection, columns by index, identifier or name,
// sub-objects, tree levels) and the column, cell and row objects it hands out, whose numbered
// properties are read through the object gateway by their handle (IObjGate::nGetPropriete).
// Rows count from 0 where an operation takes a row, from 1 where it takes a row number.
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

// An object of a window: a control, a column, a cell or a row. The error objects are the
// library's, handed through.
class IObjetFenetreHote : public IAddRefRelease {
 public:
  // 4: its name (a column's, a control's); null or empty when it has none.
  virtual const WCHAR* pszGetNom() = 0;
  // 20: what it is; 0 and 1 are no control of the window.
  virtual int nGetCategorie() { return 2; }
  // 70: its handle for the object gateway.
  virtual uintptr_t nGetPoignee() = 0;
  // Its internal object (not counted), null when it has none.
  virtual IObjetFenetreHote* pclGetInterne() { return nullptr; }
  // 137 of a column's internal object: the column's cell in that row number (from 1), one
  // reference for the caller, or null.
  virtual IObjetFenetreHote* pclGetCellule(int /*nNumeroLigne*/, void* /*pclErreur*/) { return nullptr; }

 protected:
  ~IObjetFenetreHote() = default;
};

// A control's implementation object: what its numbered operations answer.
class ITableImplementationHote {
 public:
  // 172: moves the control's browse: 0 first row, 1 next, 2 previous, 3 end of browse; nonzero
  // when the move was made.
  enum : int { DEPLACE_PREMIERE = 0, DEPLACE_SUIVANTE = 1, DEPLACE_PRECEDENTE = 2, DEPLACE_FIN = 3 };
  virtual BOOL bDeplace(int nCode) = 0;
  // 182: 1 when the rows are counted by moving through them.
  virtual int nGetModeParcours() { return 0; }
  // 139: the k-th selected row in the order of selection, -1 past the last.
  virtual int nGetLigneSelectionnee(int k) = 0;
  // Puts the control's selection on the row; -1 clears it.
  virtual void Selectionne(int nLigne) = 0;
  // 229: the number of columns.
  virtual int nGetNbColonnes() = 0;
  // 231: a column by its identifier (its index), one reference for the caller, or null.
  virtual IObjetFenetreHote* pclGetColonneParId(int nId) = 0;
  // 274: the column of a name, negative when none.
  virtual int nGetIndiceColonne(const WCHAR* pszNom) = 0;
  // 262, 263 and 261 of a record-view control (kind 30): its column count, a column by index
  // (one reference), the index of a name.
  virtual int nGetNbColonnesFiche(int /*nMot*/) { return 0; }
  virtual IObjetFenetreHote* pclGetColonneFiche(int /*nIndice*/, int /*nMot*/) { return nullptr; }
  virtual int nGetIndiceColonneFiche(const WCHAR* /*pszNom*/) { return -1; }
  // 222, 228 and 227: its sub-objects: their count, the name and kind of one, and one by index
  // (one reference). The name is null past the last.
  virtual int nGetNbSousObjets() { return 0; }
  virtual const WCHAR* pszGetSousObjet(int /*nIndice*/, int* /*pnGenre*/) { return nullptr; }
  virtual IObjetFenetreHote* pclGetSousObjet(int /*nIndice*/) { return nullptr; }
  // 7 of its secondary interface: the identifier of a named object, 0 when none.
  virtual uintptr_t nGetIdentifiant(const WCHAR* /*pszNom*/) { return 0; }
  // 290: the text it shows for an object, or null.
  virtual const WCHAR* pszGetTexteObjet(IObjetFenetreHote* /*pclObjet*/) { return nullptr; }
  // 294: an integer the control gives for a row's named object (bPropriete21: property 21, else 20).
  virtual BOOL bGetEntier(int32_t* /*pnValeur*/, int /*nLigne*/, const WCHAR* /*pszNom*/, BOOL /*bPropriete21*/) {
    return FALSE;
  }
  // 372 and 376 of a tree table: its tree column (-1 none) and a row's level.
  virtual int nGetColonneArbre() { return -1; }
  virtual int nGetNiveauLigne(int /*nLigne*/) { return 0; }

 protected:
  ~ITableImplementationHote() = default;
};

// 50 of a control: whether a column (by identifier) is shown.
class IVisibiliteColonnesHote {
 public:
  virtual BOOL bColonneVisible(int nId) = 0;

 protected:
  ~IVisibiliteColonnesHote() = default;
};

class ITableHote : public IObjetFenetreHote {
 public:
  // Kinds: 9 table, 11 and 77 list kinds, 19, 30 record view, 35 tree table, 102.
  enum : int { eGENRE_TABLE = 9, eGENRE_LISTE = 11, eGENRE_FICHE = 30, eGENRE_ARBRE = 35, eGENRE_LISTE_77 = 77 };
  // 21: its kind.
  virtual int nGetGenre() = 0;
  // Its implementation object (not counted), null when it has none.
  virtual ITableImplementationHote* pclGetImplementation() = 0;
  // 9: the object of a row number (from 1), one reference for the caller, or null.
  virtual IObjetFenetreHote* pclGetLigne(int nNumeroLigne, void* pclErreur) = 0;
  // 37 with 0: the style query; nonzero also tells a report to skip the rows it does not show.
  virtual int nRequeteStyle(int nMot) = 0;
  // 50: its column visibility service (not counted), null when it has none.
  virtual IVisibiliteColonnesHote* pclGetVisibiliteColonnes() { return nullptr; }
  // 65 of its inner object: its table style; FALSE when it has no inner object or no style.
  virtual BOOL bGetStyle(STStyleTableHote* /*pstStyle*/) { return FALSE; }

 protected:
  ~ITableHote() = default;
};
