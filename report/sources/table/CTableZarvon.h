// The reader of a table control for a report: counts its rows (all of them, or the selected
// ones in their selection order), walks them through the control's own moves, keeps the
// control's selection on the current row and reads cells as typed values. Every property is read
// through the host's object gateway by the handle of the control's, a column's, a cell's or a
// row's object.
#pragma once
#include <vector>

#include "foundation/strings/CTString.h"
#include "platform/vm/api/ITableHote.h"

class CAny;
class CXError;
class IVMPrincipal;

class CTableZarvon {
 public:
  // Reader options: text kinds 20002 and 20003 read as values, binary values kept, the shown
  // text only, durations read with the column's mask.
  enum : int { OPTION_TEXTES_VALEURS = 2, OPTION_BINAIRES = 4, OPTION_TEXTE_AFFICHE = 8, OPTION_DUREES = 16 };
  // The gateway's numbered properties this reader and its users read.
  enum : int {
    PROP_VALEUR = 1,
    PROP_TYPE_COLONNE = 2,
    PROP_NB_LIGNES = 26,
    PROP_LIBELLE = 35,
    PROP_TEXTE_AFFICHE = 46,
    PROP_VISIBLE = 73,
    PROP_MASQUE_DUREE = 75,
    PROP_SOURCE = 136,
  };

  explicit CTableZarvon(ITableHote* pclControle);
  virtual ~CTableZarvon();
  CTableZarvon(const CTableZarvon&) = delete;
  CTableZarvon& operator=(const CTableZarvon&) = delete;

  // Prepares a browse: takes the object gateway (unless the host kind has none), counts the rows
  // and the columns.
  virtual bool bInitialise(IVMPrincipal* pclPrincipal, CXError* pclErreur);
  virtual bool bPremiereLigne(bool bForce);
  virtual bool bLigneSuivante();
  virtual bool bLignePrecedente();
  virtual void FinParcours();
  // The value of a column for the current row; nColonne is its index, or -1.
  virtual bool bLitValeurObjetColonne(IObjetFenetreHote* pclColonne, int nColonne, CAny* pclValeur, CXError* pclErreur,
                                      int nOptions);
  virtual bool bLitValeurColonne(int nColonne, CAny* pclValeur, CXError* pclErreur, int nOptions);
  // Row (from 0) becomes current; the control's selection follows it when asked, else it is cleared.
  virtual void SelectionneLigne(int nLigne, bool bSelectionne);
  // 0 outside a browse; else the selection index in selected-rows mode, the row otherwise.
  virtual int nGetLigneCourante() const;
  virtual int nGetNbColonnes() const { return m_nNbColonnes; }
  virtual bool bLitCellule(IObjetFenetreHote* pclObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur,
                           int nColonne) {
    return bLitCelluleObjet(pclObjet, nPropriete, pclValeur, pclErreur, nColonne);
  }
  // A property of a cell or column object: through the gateway, the record view's own way for
  // kind 30; nothing for the list kinds.
  virtual bool bLitCelluleObjet(IObjetFenetreHote* pclObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur,
                                int nColonne);
  // Column objects and the current row's cell objects: one reference for the caller, or null.
  virtual IObjetFenetreHote* pclGetColonne(int nColonne);
  virtual IObjetFenetreHote* pclGetColonneParId(int nId);
  virtual IObjetFenetreHote* nInfoObjetColonne(IObjetFenetreHote* pclColonne, CXError* pclErreur);
  virtual IObjetFenetreHote* nInfoColonne(int nColonne, CXError* pclErreur);
  // The list kinds and the record view, read through the control's own objects.
  virtual bool bTypeControleAccepte() const;

  void GetLibelleColonne(int nColonne, CTString& clSortie);
  const WCHAR* pszGetNomColonne(int nColonne);
  bool bColonneVisible(int nId, CXError* pclErreur);
  bool bLigneVisible(CXError* pclErreur);
  int nGetColonneArbre() const;
  int nGetNiveauLigne(int nLigne) const;
  // The column of a name, negative when none.
  int nGetIndiceColonne(const CTString& sNom) const;
  // A record view's sub-object name at an index and its kind; null for the other kinds.
  const WCHAR* pszGetNomSousObjet(int nIndice, int* pnGenre) const;
  bool bGetSourceControle(CTString& clSortie);
  // The control, with one reference for the caller.
  ITableHote* pGetControle() const;
  void SelectionneLigneSelectionnee(int nLigne, bool bSelectionne);
  void SelectionneLigneCourante();
  void DeselectionneLigne();

  // A numbered property of a window's object through the gateway; false when it cannot be read.
  static bool bLitPropriete(IObjetFenetreHote* pclObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur);
  // A column's property (by index), and the same as a 32-bit integer or the default.
  bool bLitProprieteColonne(int nColonne, int nPropriete, CAny* pclValeur);
  int nGetProprieteColonne(int nColonne, int nPropriete, int nDefaut);
  // The control's style query (slot 37 with 0).
  int nRequeteStyle() const { return m_pclControle->nRequeteStyle(0); }
  bool bGetStyle(STStyleTableHote& stStyle) const { return m_pclControle->bGetStyle(&stStyle) != FALSE; }

  int nGetNbLignes() const { return m_nNbLignes; }
  // The control's row (from 0) of the current row: the selected row in selected-rows mode.
  int nGetLigne() const { return m_bSelection ? m_nLigneSelectionnee : m_nLigne; }
  int nGetLigneSelectionnee() const { return m_nLigneSelectionnee; }
  bool bParcours() const { return m_bParcours; }
  void SetSelectionSeule(bool b) { m_bSelection = b; }
  bool bSelectionSeule() const { return m_bSelection; }
  int nGetGenre() const { return m_nGenre; }
  ITableHote* pclGetControle() const { return m_pclControle; }

 private:
  bool __bCompteLignes();
  // The control's selection on the current row, or cleared.
  void __MarqueSelection(bool bSelectionne);
  void __CompteColonnes();
  bool __bLitCelluleFiche(IObjetFenetreHote* pclObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur, int nColonne);
  // Slot 11 first, then the gateway.
  bool __bLitDeuxFois(IObjetFenetreHote* pclObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur, int nColonne);
  ITableImplementationHote* __pclImpl() const { return m_pclControle->pclGetImplementation(); }

  ITableHote* m_pclControle;  // not held: its owner holds it
  int m_nLigne = -1;
  int m_nNbLignes = 0;
  bool m_bParcours = false;
  bool m_bSelection = false;
  std::vector<int> m_tabSelection;
  int m_nLigneSelectionnee = 0;
  int m_nIndiceSelection = 0;
  int m_nGenre;
  int m_nNbColonnes = 0;
  bool m_bPasserelle = false;
};
