// The table-control source: one record per row of a table control of a window, its items the
// control's columns; all rows, or (CSourceTableElemSel) the selected rows only. A tree table is
// browsed with its levels, the rows under a folded row left out.
#pragma once
#include <memory>
#include <vector>

#include "report/sources/framework/CSource.h"
#include "report/sources/table/CTableZarvon.h"

// No table control of that name; an item that is no column of it.
inline constexpr uint32_t ERR_TABLE_INTROUVABLE = 210010;
inline constexpr uint32_t ERR_COLONNE_ILLISIBLE = 210005;
// A column's, or the control's, state; a tree column cell's fold symbols; a row's folded
// sub-rows and their number.
inline constexpr int PROPRIETE_ETAT_TABLE = 162;
inline constexpr int CELLULE_SYMBOLE_DEPLIE = 145, CELLULE_SYMBOLE_REPLIE = 146;
inline constexpr int LIGNE_SOUS_LIGNES_MASQUEES = 147, LIGNE_NB_SOUS_LIGNES = 260;

class CSourceTable : public CSource {
 public:
  CSourceTable(IEtatSource* pclEtat, IRQContexte* pclContexte, bool bHierarchique);
  ~CSourceTable() override;

  BOOL bLitPremier() override;
  BOOL bLitSuivant(uintptr_t nArgument) override;
  BOOL bLitPrecedent() override;
  void Ferme() override;
  void vFinImpression() override { Ferme(); }
  BOOL bRemplitChamp(CChampExe* pclChamp) override;
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  void SetNomSource(const WCHAR* pszNom) override;
  ISourcePosition* pclSauvePosition() override;
  BOOL bRestaurePosition(ISourcePosition* pclPosition) override;
  int nGetNiveau() override;
  BOOL bAllerAuNiveau(int nNiveau) override;
  BOOL bASousNiveau() override;
  int nGetEtatColonne(const WCHAR* pszColonne) override;

  CTableZarvon* pclGetLecteur() const { return m_pclLecteur.get(); }
  // The current row's tree-column cell values 145 and 146 (its fold symbols) become the field's
  // properties 99 and 100; nothing for a table without a tree column.
  void DonneSymbolesArbre(CChampExe* pclChamp);

 protected:
  int m_nNumero = 0;  // the current row in the browse, from 1

 private:
  virtual bool bSelectionSeule() const { return false; }
  bool __bTrouveControle();
  // A reader's move, told to the call context while the print counts no statistics.
  template <typename F>
  bool __bBouge(F fnDeplace);
  bool __bAvance();
  bool __bSauteInvisibles() const;
  // A numbered property of the current row's row object, as an integer (0 when unreadable).
  int __nProprieteLigne(int nPropriete) const;
  bool __bSousLignesMasquees() const;
  // The column an item names, negative when none.
  int __nColonne(const WCHAR* pszNom) const;
  // An item that names no column: a column standing for a control, or another control of the
  // window.
  BOOL __bLitSousObjet(const WCHAR* pszNom, CAny* pclValeur, uint32_t nOptions);
  BOOL __bLitAutreControle(const WCHAR* pszNom, CAny* pclValeur);

  ITableHote* m_pclControle = nullptr;  // one reference
  std::unique_ptr<CTableZarvon> m_pclLecteur;
  int m_nAtteintes = 0;
  bool m_bHierarchique;
  std::vector<int> m_tabPile;
};

class CSourceTableElemSel final : public CSourceTable {
 public:
  using CSourceTable::CSourceTable;

  BOOL bLitPremier() override { return __bSuitSelection(CSourceTable::bLitPremier()); }
  BOOL bLitSuivant(uintptr_t nArgument) override { return __bSuitSelection(CSourceTable::bLitSuivant(nArgument)); }
  BOOL bLitPrecedent() override { return __bSuitSelection(CSourceTable::bLitPrecedent()); }
  ISourcePosition* pclSauvePosition() override;
  BOOL bRestaurePosition(ISourcePosition* pclPosition) override;

 private:
  bool bSelectionSeule() const override { return true; }
  // After each read the row number is the selected row's.
  BOOL __bSuitSelection(BOOL b) {
    if (pclGetLecteur() != nullptr) m_nNumero = pclGetLecteur()->nGetLigneSelectionnee() + 1;
    return b;
  }
};
