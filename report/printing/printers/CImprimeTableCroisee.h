// The cross-table printer (report type 6): the records become a grid with one printed row per
// value of the row item and one column per distinct value of the column item, each cell showing
// the cell item of its (row, column) pair. The designer lays out one model column (fields with
// reserved names); the printer copies it once per column value before the records, and may add
// column totals, row totals and a grand total.
#pragma once
#include <vector>

#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"
#include "report/printing/printers/CImprimeTableau.h"

// The report lacks a field the grid needs (RUBH1, RUBC1 or RUBV).
inline constexpr uint32_t ERR_DESCRIPTION_TABLE_CROISEE = 210067;
// Two records fall in one cell.
inline constexpr uint32_t ERR_CELLULE_EN_DOUBLE = 210073;

class CImprimeTableCroisee : public CImprimeTableau {
 public:
  using CImprimeTableau::CImprimeTableau;

  // The fields take their values from the grid, not from the record.
  void LieChampsSource() override {}
  // Files the record in its row and cell; a new row value prints the finished row.
  BOOL bImprimeEnregistrement(BOOL bPremier) override;
  // Builds the columns from the column item's values (again from one on a second print).
  void PrepareColonnes() override;
  // The last row.
  void FermeRuptures(int) override { ImprimeLigne(-1); }
  // The row print toggles the parity itself.
  void InverseParite() override {}
  void MetAJourChampsCalcules(CBlocExe* pclBloc) override;
  // The grid's own fields stay out of the record calculations.
  bool bCalculEnregistrementRetenu(CCalcul* pclCalcul) override;

  void ImprimeLigne(int nSequence);
  void RAZLigne();
  // The column (from 1) whose header holds the record's column value; -1 for none.
  int nChercheColonne();
  // The record's row value starts a row: it differs from the current one, an empty value
  // included.
  bool bNouvelleLigne(const CAny& clLigne) const;
  static void RAZCelluleModele(CChampExe* pclChamp);
  // Scales the grid down to the usable page width when it is wider than that (by over 0.1 mm).
  void AjusteLargeurPage(double dLargeur);
  void AjusteChampLargeur(CChampExe* pclChamp, double dRapport);
  void ErreurDescription();

  int32_t nGetNbColonnes() const { return m_nNbColonnes; }
  const std::vector<CAny>& tabGetValeursColonnes() const { return m_tabValeursColonnes; }

 private:
  // The distinct values of the column item over the report's records, in the source's order,
  // or sorted when the source browses unsorted; the source is back on its first record after.
  BOOL __bChargeValeursColonne();
  CChampExe* __pclChamp(const WCHAR* pszNom, int n) const;
  CChampExe* __pclChampCalcul(const WCHAR* pszNom) const;
  // The field's calculation; null without field or calculation.
  static class CCalcul* __pclCalcul(CChampExe* pclChamp);
  // Moves the field so that its left edge is x; its width.
  static double __dPlaceA(CChampExe* pclChamp, double x);

  int32_t m_nNbColonnes = 1;
  CXYString<WCHAR> m_sRubriqueColonne;
  CXYString<WCHAR> m_sRubriqueLigne;
  CXYString<WCHAR> m_sRubriqueCellule;
  std::vector<CAny> m_tabValeursColonnes;
  CAny m_valLigneCourante;
  int32_t m_bColonnesConstruites = 0;
};
