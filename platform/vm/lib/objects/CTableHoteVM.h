// The stand-in host's table control, filled by its caller: columns (name, caption, width in
// pixels, visibility), rows of cell values, each row's visibility and, in a tree table, level and
// folded state; a selection kept in the order rows were selected.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/vm/api/ITableHote.h"
#include "platform/vm/lib/call/CValeurVM.h"

namespace klvm {

class CTableHoteVM final : public ITableHote {
 public:
  struct STColonne {
    std::u16string sNom, sLibelle;
    int nLargeur = 100;
    bool bVisible = true;
    std::map<int, CValeurVM> mapProprietes;  // by code
    std::u16string sSousObjet;
  };
  struct STLigne {
    std::vector<CValeurVM> tabCellules;
    bool bVisible = true;
    int nNiveau = 0;
    bool bReplie = false;  // its sub-rows are folded away
    std::map<std::pair<int, int>, CValeurVM> mapProprietesCellules;  // by column and code
  };

  explicit CTableHoteVM(int nGenre = eGENRE_TABLE) : m_nGenre(nGenre) {}
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;

  int nGetGenre() override { return m_nGenre; }
  int nGetNbLignes() override { return int(tabLignes.size()); }
  int nGetNbColonnes() override { return int(tabColonnes.size()); }
  const WCHAR* pszGetNomColonne(int n) override { return bColonne(n) ? tabColonnes[size_t(n)].sNom.c_str() : nullptr; }
  const WCHAR* pszGetLibelleColonne(int n) override {
    return bColonne(n) ? tabColonnes[size_t(n)].sLibelle.c_str() : nullptr;
  }
  int nGetLargeurColonne(int n) override { return bColonne(n) ? tabColonnes[size_t(n)].nLargeur : 0; }
  BOOL bColonneVisible(int n) override { return bColonne(n) && tabColonnes[size_t(n)].bVisible; }
  BOOL bLitCellule(int nLigne, int nColonne, BOOL bTexteAffiche, STValeurHote* pstValeur) override;
  int nGetLigneSelectionnee(int k) override { return k >= 0 && size_t(k) < tabSelection.size() ? tabSelection[size_t(k)] : -1; }
  void Selectionne(int nLigne) override { nLigneMarquee = nLigne; }
  BOOL bLigneVisible(int n) override { return bLigne(n) && tabLignes[size_t(n)].bVisible; }
  BOOL bSauteLignesInvisibles() override { return bSauteInvisibles; }
  int nGetColonneArbre() override { return nColonneArbre; }
  int nGetNiveauLigne(int n) override { return bLigne(n) ? tabLignes[size_t(n)].nNiveau : 0; }
  BOOL bSousLignesMasquees(int n) override { return bLigne(n) && tabLignes[size_t(n)].bReplie; }
  // The rows that follow a row deeper than it.
  int nGetNbSousLignes(int n) override;
  const WCHAR* pszGetSourceDonnees() override { return sSourceDonnees.c_str(); }
  BOOL bGetProprieteColonne(int nColonne, int nCode, STValeurHote* pstValeur) override;
  BOOL bGetProprieteCellule(int nLigne, int nColonne, int nCode, STValeurHote* pstValeur) override;
  BOOL bGetPropriete(int nCode, STValeurHote* pstValeur) override;
  BOOL bGetStyle(STStyleTableHote* pstStyle) override {
    if (bStyle) *pstStyle = stStyle;
    return bStyle;
  }
  const WCHAR* pszGetNomSousObjet(int n) override { return bColonne(n) ? tabColonnes[size_t(n)].sSousObjet.c_str() : u""; }

  std::vector<STColonne> tabColonnes;
  std::vector<STLigne> tabLignes;
  std::vector<int> tabSelection;
  int nLigneMarquee = -1;  // the row the library last put the selection on
  bool bSauteInvisibles = false;
  int nColonneArbre = -1;
  std::u16string sSourceDonnees;
  std::map<int, CValeurVM> mapProprietes;
  bool bStyle = false;
  STStyleTableHote stStyle;

 private:
  ~CTableHoteVM() = default;
  bool bColonne(int n) const { return n >= 0 && size_t(n) < tabColonnes.size(); }
  bool bLigne(int n) const { return n >= 0 && size_t(n) < tabLignes.size(); }
  static BOOL bPropriete(const std::map<int, CValeurVM>& map, int nCode, STValeurHote* pstValeur);
  uint32_t m_nCompte = 1;
  int m_nGenre;
};

}  // namespace klvm
