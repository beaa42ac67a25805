// The hierarchical data-file source of a hierarchical table report: the records of the first
// level, each followed by the records of the next level linked to it, depth first, down to the
// last level; or, in the recursive form, the records of one file under the record they link to.
// The printer asks at which level the current record is.
#pragma once
#include <vector>

#include "report/sources/framework/CSource.h"
#include "report/sources/hierarchy/CTabNiveauHierarchie.h"

// A recursive hierarchy without its link items, or whose links loop back.
inline constexpr uint32_t ERR_HIERARCHIE_INVALIDE = 210116;

class CSourceFichierHierarchique final : public CSource {
 public:
  CSourceFichierHierarchique(IEtatSource* pclEtat, IRQContexte* pclContexte);
  ~CSourceFichierHierarchique() override;

  BOOL bLitPremier() override;
  // The first child of the current record, or else its next sibling, or else the next record of
  // a shallower level.
  BOOL bLitSuivant(uintptr_t nArgument) override;
  BOOL bLitPrecedent() override { return FALSE; }
  void Ferme() override;
  BOOL bRemplitChamp(CChampExe* pclChamp) override;
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  const WCHAR* pszGetNom() override;
  int nGetNiveau() override { return m_nNiveau; }
  // Whether level n has no record after the current one (true for no level).
  BOOL bAllerAuNiveau(int nNiveau) override;
  BOOL bASousNiveau() override;

  const CTabNiveauHierarchie& tabGetNiveaux() const { return m_tabNiveaux; }

 private:
  const STNiveauHierarchie* __pstNiveau(int n) const { return m_tabNiveaux.pstGetNiveau(n); }
  const WCHAR* __pszFichier(int n) const;
  const WCHAR* __pszCle(int n) const;
  int __nSauvePositionNiveau(int n);
  void __MemorisePositionNiveau(int n);
  // Puts level n's file on the children of level n - 1's current record (the roots for level 0
  // of a recursive hierarchy); false when it cannot.
  bool __bFiltreNiveau(int n);
  bool __bExecuteNiveau(int n);
  // Whether the record about to be entered at level n is already one of the records above it.
  bool __bBoucle(int n);
  bool __bNiveauPlusProfond(int c) const { return c + 1 < m_tabNiveaux.nGetNombre() || m_tabNiveaux.bRecursif(); }

  CTabNiveauHierarchie m_tabNiveaux;
  int m_nNiveau = 0;
  std::vector<int> m_tabPositions;  // per level, -1 none
  std::vector<int64_t> m_tabChemin;  // the record numbers of the current record's ancestors
  IAddRefRelease* m_pclExecution = nullptr;  // made at each opening, for every level's run; one reference
};
