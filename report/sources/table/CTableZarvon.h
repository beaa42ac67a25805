// The reader of a table control for a report: counts its rows (all of them, or the selected
// ones in their selection order), walks them, keeps the control's selection on the current row
// and reads cells as typed values.
#pragma once
#include <vector>

#include "foundation/strings/CTString.h"
#include "platform/vm/api/ITableHote.h"

class CAny;

class CTableZarvon {
 public:
  // Reader options: the shown text only.
  enum : int { OPTION_TEXTE_AFFICHE = 8 };

  explicit CTableZarvon(ITableHote* pclControle) : m_pclControle(pclControle) {}

  // Counts the rows and the columns; a browse starts afresh.
  bool bInitialise();
  bool bPremiereLigne(bool bForce);
  // The next row; false on the last one (the browse stays there).
  bool bLigneSuivante();
  bool bLignePrecedente();
  void FinParcours() { m_bParcours = false; }
  bool bLitValeurColonne(int nColonne, CAny* pclValeur, int nOptions);
  // The row (a row number, or in selected-rows mode a selection index) becomes current; the
  // control's selection follows it when asked, else it is cleared.
  void SelectionneLigne(int nLigne, bool bSelectionne);
  void SelectionneLigneCourante();
  void DeselectionneLigne() { m_pclControle->Selectionne(-1); }
  // 0 outside a browse; else the selection index in selected-rows mode, the row otherwise.
  int nGetLigneCourante() const;
  // The control's row of the current row.
  int nGetLigne() const { return m_bSelection ? m_nLigneSelectionnee : m_nLigne; }
  int nGetNbLignes() const { return m_nNbLignes; }
  int nGetNbColonnes() const { return m_nNbColonnes; }
  void GetLibelleColonne(int nColonne, CTString& clSortie) const;
  const WCHAR* pszGetNomColonne(int nColonne) const { return m_pclControle->pszGetNomColonne(nColonne); }
  bool bColonneVisible(int nColonne) const { return m_pclControle->bColonneVisible(nColonne) != FALSE; }
  bool bLigneVisible() const;
  int nGetColonneArbre() const;
  int nGetNiveauLigne(int nLigne) const;
  // The column of a name (case ignored), -1 when none.
  int nGetIndiceColonne(const WCHAR* pszNom) const;
  bool bGetSourceControle(CTString& clSortie) const;
  bool bParcours() const { return m_bParcours; }
  void SetSelectionSeule(bool b) { m_bSelection = b; }
  bool bSelectionSeule() const { return m_bSelection; }
  int nGetGenre() const { return m_pclControle->nGetGenre(); }
  // Tables and tree tables.
  bool bTypeControleAccepte() const;
  // A column's numbered property as a value; false when the control has none.
  bool bLitProprieteColonne(int nColonne, int nCode, CAny* pclValeur) const;
  // The property as a 32-bit integer, or the default when it cannot be read.
  int nGetProprieteColonne(int nColonne, int nCode, int nDefaut) const;
  // A numbered property of the current row's cell in the column.
  bool bLitCellule(int nColonne, int nCode, CAny* pclValeur) const;
  // The control's own numbered property.
  bool bLitPropriete(int nCode, CAny* pclValeur) const;
  bool bGetStyle(STStyleTableHote& stStyle) const { return m_pclControle->bGetStyle(&stStyle) != FALSE; }
  // The control's one style query (the same answer tells a report to skip the hidden rows).
  bool bRequeteStyle() const { return m_pclControle->bSauteLignesInvisibles() != FALSE; }
  const WCHAR* pszGetNomSousObjet(int nColonne) const;
  ITableHote* pclGetControle() const { return m_pclControle; }

 private:
  ITableHote* m_pclControle;  // the source's
  int m_nLigne = -1;
  int m_nNbLignes = 0;
  bool m_bParcours = false;
  bool m_bSelection = false;
  std::vector<int> m_tabSelection;
  int m_nLigneSelectionnee = -1;
  int m_nIndiceSelection = 0;
  int m_nNbColonnes = 0;
};
