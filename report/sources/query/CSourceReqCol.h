// The column values of a cross table: the distinct values of one item over another source's
// records, collected through the database layer by that source's name and walked as records.
#pragma once
#include <vector>

#include "report/sources/query/CSourceReq.h"

class CSourceReqCol final : public CSourceReq {
 public:
  using CSourceReq::CSourceReq;

  BOOL bLitPremier() override;
  BOOL bLitSuivant(uintptr_t nArgument) override;
  BOOL bLitPrecedent() override;
  void Ferme() override {}
  // The current value, whatever the name.
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  ISourcePosition* pclSauvePosition() override;
  BOOL bRestaurePosition(ISourcePosition* pclPosition) override;

  // Collects the distinct values of the item over the other source's records: in the order a
  // sorted source gives them (the first of each run of equal values), sorted ascending for a
  // source that browses unsorted. False, the values empty, when they cannot all be read.
  BOOL bChargeValeursColonne(ISourceEtat* pclAutre, const WCHAR* pszRubrique);
  const std::vector<CAny>& tabGetValeurs() const { return m_tabValeurs; }

  // One step of that collection: the value is kept when it differs from the last one kept (a
  // sorted source) or from every one (bSansTri).
  static void AjouteValeurDistincte(std::vector<CAny>& tabValeurs, const CAny& clValeur, bool bSansTri);
  // Ascending, equal values in the order they came.
  static void TrieValeurs(std::vector<CAny>& tabValeurs);

 private:
  std::vector<CAny> m_tabValeurs;
  int m_nCourant = 0;
};
