// The stand-in host's table control, filled by its caller: columns (name, caption, width in
// pixels, visibility, numbered properties), rows of cell values, each row's visibility and, in a
// tree table, level and folded state; a selection kept in the order rows were selected; a browse
// position the control's moves and its selection set. A record view (kind 30) has sub-objects
// (window controls with their kind) in place of columns. The control is its own implementation;
// its columns, cells and rows are objects made on demand.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/vm/api/ITableHote.h"
#include "platform/vm/lib/call/CValeurVM.h"
#include "platform/vm/lib/objects/CObjetFenetreVM.h"

namespace klvm {

class CTableHoteVM final : public ITableHote, public ITableImplementationHote, public CProprietesFenetreVM {
 public:
  // Numbered properties it answers of its own: the control's row count and data name; a
  // column's type, width, caption, visibility; a row's visibility, folded sub-rows and their
  // number.
  enum : int {
    PROP_VALEUR = 1,
    PROP_TYPE = 2,
    PROP_LARGEUR = 11,
    PROP_NB_LIGNES = 26,
    PROP_LIBELLE = 35,
    PROP_TEXTE_AFFICHE = 46,
    PROP_VISIBLE = 73,
    PROP_SOURCE = 136,
    PROP_REPLIEE = 147,
    PROP_NB_SOUS_LIGNES = 260,
  };
  struct STColonne {
    std::u16string sNom, sLibelle;
    int nLargeur = 100;
    bool bVisible = true;
    std::map<int, CValeurVM> mapProprietes;  // by code
  };
  struct STLigne {
    std::vector<CValeurVM> tabCellules;
    std::vector<CValeurVM> tabTextes;  // shown texts; a missing or empty one shows the value
    bool bVisible = true;
    int nNiveau = 0;
    bool bReplie = false;  // its sub-rows are folded away
    std::map<std::pair<int, int>, CValeurVM> mapProprietesCellules;  // by column and code
  };
  // A record view's sub-object: a control of the window with its kind (1 its value), and the
  // name of the column it makes (its own name when none).
  struct STSousObjet {
    CControleVM* pclObjet = nullptr;  // held
    int nGenre = 1;
    std::u16string sColonne;
  };

  explicit CTableHoteVM(int nGenre = eGENRE_TABLE) : CProprietesFenetreVM(this), m_nGenre(nGenre) {}
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;

  // --- the control ---------------------------------------------------------------------------------
  const WCHAR* pszGetNom() override { return sNom.c_str(); }
  uintptr_t nGetPoignee() override { return nGetPoigneeVM(); }
  int nGetGenre() override { return m_nGenre; }
  ITableImplementationHote* pclGetImplementation() override { return this; }
  IObjetFenetreHote* pclGetLigne(int nNumeroLigne, void* pclErreur) override;
  int nRequeteStyle(int) override { return nReponseStyle; }
  BOOL bGetStyle(STStyleTableHote* pstStyle) override {
    if (bStyle) *pstStyle = stStyle;
    return bStyle;
  }
  BOOL bLitPropriete(int nPropriete, STValeurHote* pstValeur) override;

  // --- its implementation ------------------------------------------------------------------------
  BOOL bDeplace(int nCode) override;
  int nGetModeParcours() override { return nModeParcours; }
  int nGetLigneSelectionnee(int k) override { return k >= 0 && size_t(k) < tabSelection.size() ? tabSelection[size_t(k)] : -1; }
  void Selectionne(int nLigne) override;
  int nGetNbColonnes() override { return int(tabColonnes.size()); }
  IObjetFenetreHote* pclGetColonneParId(int nId) override;
  // A column's name, or "control.column" for one.
  int nGetIndiceColonne(const WCHAR* pszNom) override;
  int nGetNbColonnesFiche(int) override { return int(tabSousObjets.size()); }
  IObjetFenetreHote* pclGetColonneFiche(int nIndice, int) override { return pclGetSousObjet(nIndice); }
  int nGetIndiceColonneFiche(const WCHAR* pszNom) override;
  int nGetNbSousObjets() override { return int(tabSousObjets.size()); }
  const WCHAR* pszGetSousObjet(int nIndice, int* pnGenre) override;
  IObjetFenetreHote* pclGetSousObjet(int nIndice) override;
  // A record view's named objects are window controls, known by their gateway handle.
  uintptr_t nGetIdentifiant(const WCHAR* pszNom) override;
  const WCHAR* pszGetTexteObjet(IObjetFenetreHote* pclObjet) override;
  BOOL bGetEntier(int32_t* pnValeur, int nLigne, const WCHAR* pszNom, BOOL bPropriete21) override;
  int nGetColonneArbre() override { return nColonneArbre; }
  int nGetNiveauLigne(int n) override { return bLigne(n) ? tabLignes[size_t(n)].nNiveau : 0; }

  // --- what the column, cell and row objects read ------------------------------------------------
  BOOL bLitColonne(int nColonne, int nLigne, int nPropriete, STValeurHote* pstValeur);
  BOOL bLitLigne(int nLigne, int nPropriete, STValeurHote* pstValeur);
  const WCHAR* pszGetNomColonne(int n) const { return bColonne(n) ? tabColonnes[size_t(n)].sNom.c_str() : u""; }
  int nGetPosition() const { return m_nPosition; }
  // The rows that follow a row deeper than it.
  int nGetNbSousLignes(int n) const;
  // Adds a record view's sub-object (the table holds it).
  void AjouteSousObjet(CControleVM* pclObjet, int nGenre, std::u16string sColonne = u"") {
    tabSousObjets.push_back({pclObjet, nGenre, std::move(sColonne)});
  }

  std::u16string sNom;
  std::vector<STColonne> tabColonnes;
  std::vector<STLigne> tabLignes;
  std::vector<int> tabSelection;
  int nLigneMarquee = -1;  // the row the library last put the selection on
  int nReponseStyle = 0;   // its answer to the style query: nonzero skips hidden rows too
  int nModeParcours = 0;   // 1: the rows are counted by moving through them
  int nColonneArbre = -1;
  std::u16string sSourceDonnees;
  std::map<int, CValeurVM> mapProprietes;  // the control's own
  bool bStyle = false;
  STStyleTableHote stStyle;
  std::vector<STSousObjet> tabSousObjets;
  // 294: the integers a record view gives for its named objects, by name and property (20, 21).
  std::map<std::pair<std::u16string, int>, int32_t> mapEntiers;
  int nMouvements = 0;  // browse moves asked (the first, next and previous)

 private:
  ~CTableHoteVM() override;
  bool bColonne(int n) const { return n >= 0 && size_t(n) < tabColonnes.size(); }
  bool bLigne(int n) const { return n >= 0 && size_t(n) < tabLignes.size(); }
  uint32_t m_nCompte = 1;
  int m_nGenre;
  int m_nPosition = -1;  // the browse's row, -1 before the first and after its end
};

}  // namespace klvm
