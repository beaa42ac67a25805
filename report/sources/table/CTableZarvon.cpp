/*
 * Reads a host table control for the sources: its row and column counts, a browse over its rows,
 * and the values and properties of its cells. Browsing all rows moves the control's own cursor and
 * keeps m_nLigne in step from 0; in selected-rows mode the browse walks a list of row numbers
 * gathered beforehand and leaves that cursor alone. bInitialise comes first, since it takes a hold
 * on the object gate and counts the rows, then bPremiereLigne, then the moves. Properties are read
 * through the gate by object handle, and the path to a cell depends on the control's kind, fixed
 * at construction.
 */
#include "report/sources/table/CTableZarvon.h"

#include <cstring>

#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "foundation/host/OBJGATE.h"
#include "foundation/masks/CMasqueDuree.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IObjGate.h"
#include "report/sources/framework/RQ.h"

namespace {

// Column types: shown texts, texts that are values unless asked otherwise, durations.
enum : int {
  TYPE_COL_TEXTE_1 = 10001,
  TYPE_COL_TEXTE_2 = 10002,
  TYPE_COL_TEXTE_3 = 20001,
  TYPE_COL_VALEUR_1 = 20002,
  TYPE_COL_VALEUR_2 = 20003,
  TYPE_COL_DUREE = 20006,
};
// A duration column without a mask of its own is stored this way.
constexpr const WCHAR* MASQUE_DUREE_STOCKAGE = u"JHHMMSSLLL";
// Record-view sub-objects: the value kind, and the properties whose -3 asks the control.
constexpr int SOUS_OBJET_VALEUR = 1;
constexpr int PROP_ENTIER_20 = 20, PROP_ENTIER_21 = 21;
constexpr int ENTIER_DEMANDE = -3;
constexpr int SERVICE_OBJET_PAR_ID = 2;

// Releases the object it holds at the end of the scope; null is allowed. What is put in it must
// carry a reference of the caller's.
struct CLibere {
  IObjetFenetreHote* p;
  ~CLibere() {
    if (p != nullptr) p->Release();
  }
};

// The types in which -3 is recognised as the request to ask the control; a value of another type
// is returned as read.
bool bEstEntier(int nType) { return nType == TYPE_BOOL || nType == TYPE_UI4 || nType == TYPE_I4; }

}  // namespace

// There is no AddRef here and no Release in the destructor, so the control must outlive the
// reader. It is called at once for its kind and must not be null.
CTableZarvon::CTableZarvon(ITableHote* pclControle) : m_pclControle(pclControle), m_nGenre(pclControle->nGetGenre()) {}

// Gives back the hold taken by bInitialise, if there was one and the gate still exists.
CTableZarvon::~CTableZarvon() {
  if (m_bPasserelle && g_pclObjGate != nullptr) OBJGATE_Libere();
}

// Reads a property into the host's value form and converts it. A null object or a missing gate
// answers false, so callers may pass on an object they have not tested; on failure *pclValeur is
// left untouched.
bool CTableZarvon::bLitPropriete(IObjetFenetreHote* pclObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur) {
  if (pclObjet == nullptr || g_pclObjGate == nullptr) return false;
  STValeurHote st;
  if (!g_pclObjGate->nGetPropriete(pclObjet->nGetPoignee(), nPropriete, &st, pclErreur)) return false;
  STValeurRQ stRQ;
  stRQ.wType = st.wType;
  // The size is that of the destination, so the source zone must be at least as large.
  std::memcpy(stRQ.abZone, st.abZone, sizeof stRQ.abZone);
  RQ_VersValeur(stRQ, pclValeur);
  return true;
}

// Prepares a browse and may be called again to count afresh; any browse in progress is forgotten.
// When the count fails the hold on the gate remains, and the destructor gives it back.
bool CTableZarvon::bInitialise(IVMPrincipal* pclPrincipal, CXError* pclErreur) {
  m_bParcours = false;
  // one hold however often the browse is prepared: the destructor gives one back
  if (g_nTypeHote != HOTE_SANS_PASSERELLE && !m_bPasserelle) {
    if (!OBJGATE_bAcquiert(pclPrincipal, pclErreur)) return false;
    m_bPasserelle = true;
  }
  if (!__bCompteLignes()) return false;
  __CompteColonnes();
  return true;
}

// Counts in one of three ways: by gathering the selected rows, by walking the rows when the
// control's browse mode is 1, or by reading the row count property.
bool CTableZarvon::__bCompteLignes() {
  ITableImplementationHote* pclImpl = __pclImpl();
  m_tabSelection.clear();
  if (m_bSelection) {
    // The next index asked for is the number of rows found so far. With rows 2 and 5 selected,
    // index 0 gives 2, index 1 gives 5 and index 2 gives -1, so the count is 2.
    if (pclImpl != nullptr)
      for (int n = pclImpl->nGetLigneSelectionnee(0); n != -1; n = pclImpl->nGetLigneSelectionnee(int(m_tabSelection.size())))
        m_tabSelection.push_back(n);
    m_nNbLignes = int(m_tabSelection.size());
    return true;
  }
  if (pclImpl != nullptr && pclImpl->nGetModeParcours() == 1) {
    m_nNbLignes = 0;
    if (pclImpl->bDeplace(ITableImplementationHote::DEPLACE_PREMIERE)) {
      m_nNbLignes = 1;
      while (pclImpl->bDeplace(ITableImplementationHote::DEPLACE_SUIVANTE)) ++m_nNbLignes;
    }
    // Closes the walk in both cases, even when the first move failed. The walk uses the same
    // cursor as the browse, so counting has to come before browsing.
    pclImpl->bDeplace(ITableImplementationHote::DEPLACE_FIN);
    return true;
  }
  CAny clNombre;
  // The error stays local: the caller learns of the failure from the result alone.
  _CXErrorModule9 clErreur;
  return bLitPropriete(m_pclControle, PROP_NB_LIGNES, &clNombre, &clErreur) && clNombre.nGetEntier(&m_nNbLignes) < 100;
}

void CTableZarvon::__CompteColonnes() {
  ITableImplementationHote* pclImpl = __pclImpl();
  m_nNbColonnes = 0;
  if (pclImpl == nullptr) return;
  switch (m_nGenre) {
    case ITableHote::eGENRE_FICHE:
      m_nNbColonnes = pclImpl->nGetNbColonnesFiche(0);
      break;
    case ITableHote::eGENRE_TABLE:
    case 19:
    case ITableHote::eGENRE_ARBRE:
    case 102:
      m_nNbColonnes = pclImpl->nGetNbColonnes();
      break;
    // Other kinds keep a count of 0, as does a control without an implementation, so loops over
    // the columns do nothing for them.
    default:
      break;
  }
}

// Starts a browse. The other moves do not test m_bParcours, so this has to come before them. In
// selected-rows mode the first row comes from the list and the control is not moved.
bool CTableZarvon::bPremiereLigne(bool bForce) {
  if (m_nNbLignes <= 0) return false;
  if (m_bSelection) {
    m_nIndiceSelection = 0;
    if (m_tabSelection.empty()) return false;
    m_nLigneSelectionnee = m_tabSelection[0];
    m_bParcours = true;
    return true;
  }
  ITableImplementationHote* pclImpl = __pclImpl();
  const bool bDeplace = pclImpl != nullptr && pclImpl->bDeplace(ITableImplementationHote::DEPLACE_PREMIERE);
  m_nLigne = 0;
  // bForce starts the browse at row 0 even when the control refuses the move.
  if (!bDeplace && !bForce) return false;
  m_bParcours = true;
  return true;
}

bool CTableZarvon::bLigneSuivante() {
  if (m_bSelection) {
    // At the last selected row the index and the row stay where they are.
    if (m_nIndiceSelection >= m_nNbLignes - 1) return false;
    m_nLigneSelectionnee = m_tabSelection[size_t(++m_nIndiceSelection)];
    return true;
  }
  // With 3 rows m_nLigne goes 0, 1, 2, then 3 on the step past the end, where the control's answer
  // decides. A further call is refused here without touching the control.
  if (m_nLigne == m_nNbLignes) return false;
  ++m_nLigne;
  ITableImplementationHote* pclImpl = __pclImpl();
  return pclImpl != nullptr && pclImpl->bDeplace(ITableImplementationHote::DEPLACE_SUIVANTE);
}

bool CTableZarvon::bLignePrecedente() {
  if (m_bSelection) {
    if (m_nIndiceSelection <= 0) return false;
    m_nLigneSelectionnee = m_tabSelection[size_t(--m_nIndiceSelection)];
    return true;
  }
  // Lowered whatever the control answers. Before the first row it becomes -1, which bLigneVisible
  // treats as not visible.
  --m_nLigne;
  ITableImplementationHote* pclImpl = __pclImpl();
  return pclImpl != nullptr && pclImpl->bDeplace(ITableImplementationHote::DEPLACE_PRECEDENTE);
}

// The selected-rows browse never moved the control's cursor, so there only the flag is reset.
void CTableZarvon::FinParcours() {
  if (!m_bSelection && __pclImpl() != nullptr) __pclImpl()->bDeplace(ITableImplementationHote::DEPLACE_FIN);
  m_bParcours = false;
}

// In selected-rows mode this is the place in the list, not the row number. The 0 given outside a
// browse looks like the first row, so callers need to check bParcours.
int CTableZarvon::nGetLigneCourante() const {
  if (!m_bParcours) return 0;
  return m_bSelection ? m_nIndiceSelection : m_nLigne;
}

// Sets the row number and the control's selection; the control's cursor is not moved.
void CTableZarvon::SelectionneLigne(int nLigne, bool bSelectionne) {
  m_nLigne = nLigne;
  __MarqueSelection(bSelectionne);
}

void CTableZarvon::SelectionneLigneSelectionnee(int nLigne, bool bSelectionne) {
  m_nLigneSelectionnee = nLigne;
  __MarqueSelection(bSelectionne);
}

// False does not mean "leave as is": it clears the control's selection.
void CTableZarvon::__MarqueSelection(bool bSelectionne) {
  if (bSelectionne)
    SelectionneLigneCourante();
  else
    DeselectionneLigne();
}

void CTableZarvon::SelectionneLigneCourante() {
  if (__pclImpl() != nullptr) __pclImpl()->Selectionne(nGetLigne());
}

void CTableZarvon::DeselectionneLigne() {
  if (__pclImpl() != nullptr) __pclImpl()->Selectionne(-1);
}

// Tries the cell first, then the plain property of the object. The second attempt matters for
// eGENRE_LISTE and eGENRE_LISTE_77, for which bLitCelluleObjet answers false, and for record views
// whose cell gave nothing.
bool CTableZarvon::__bLitDeuxFois(IObjetFenetreHote* pclObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur,
                                  int nColonne) {
  return bLitCelluleObjet(pclObjet, nPropriete, pclValeur, pclErreur, nColonne) ||
         bLitPropriete(pclObjet, nPropriete, pclValeur, pclErreur);
}

// Reads a column's value for the row being browsed. The column type decides between the shown text
// and the typed value, and the options refine that choice.
bool CTableZarvon::bLitValeurObjetColonne(IObjetFenetreHote* pclColonne, int nColonne, CAny* pclValeur,
                                          CXError* pclErreur, int nOptions) {
  if (pclColonne == nullptr) return false;
  // in selected-rows mode the control's current row is not the one read: its cell is
  CLibere clCellule{nullptr};
  IObjetFenetreHote* pclObjet = pclColonne;
  if (m_bSelection) {
    IObjetFenetreHote* pclInterne = pclColonne->pclGetInterne();
    // Cells are numbered from 1 and m_nLigneSelectionnee from 0: row 4 is cell 5.
    clCellule.p = pclInterne != nullptr ? pclInterne->pclGetCellule(m_nLigneSelectionnee + 1, pclErreur) : nullptr;
    if (clCellule.p == nullptr) return false;
    pclObjet = clCellule.p;
  }
  // Taken before the column type is read, so the shown text can be had even from a column whose
  // type is unreadable.
  if ((nOptions & OPTION_TEXTE_AFFICHE) != 0) return bLitPropriete(pclObjet, PROP_TEXTE_AFFICHE, pclValeur, pclErreur);
  CAny clType;
  int nType = 0;
  if (!__bLitDeuxFois(pclObjet, PROP_TYPE_COLONNE, &clType, pclErreur, nColonne) || clType.nGetEntier(&nType) >= 100)
    return false;
  // The first three types give their shown text whatever the options; the two value types do so
  // unless OPTION_TEXTES_VALEURS is set.
  const bool bTexte = nType == TYPE_COL_TEXTE_1 || nType == TYPE_COL_TEXTE_2 || nType == TYPE_COL_TEXTE_3 ||
                      ((nType == TYPE_COL_VALEUR_1 || nType == TYPE_COL_VALEUR_2) && (nOptions & OPTION_TEXTES_VALEURS) == 0);
  if (bTexte) {
    if (!__bLitDeuxFois(pclObjet, PROP_TEXTE_AFFICHE, pclValeur, pclErreur, nColonne)) return false;
  } else {
    if (!bLitPropriete(pclObjet, PROP_VALEUR, pclValeur, pclErreur)) return false;
    // Without OPTION_BINAIRES a binary value is replaced by a null text, and the read still
    // succeeds.
    if (pclValeur->nGetType() == TYPE_BIN && (nOptions & OPTION_BINAIRES) == 0) pclValeur->SetPtrTexteW(nullptr);
  }
  if ((nOptions & OPTION_DUREES) != 0 && nType == TYPE_COL_DUREE) {
    CAny clMasque;
    CXYStringW sMasque, sTexte;
    if (bLitPropriete(pclObjet, PROP_MASQUE_DUREE, &clMasque, pclErreur)) clMasque.nGetTexteW(&sMasque, 0);
    pclValeur->nGetTexteW(&sTexte, 0);
    int64_t nDuree = 0;
    // The value is parsed as text with the column's own mask, or with the storage mask when that
    // one is missing or empty. A null buffer is passed as an empty text.
    DUREE_LitTexte(sTexte.pGetBuffer() != nullptr ? sTexte.pGetBuffer() : u"", &nDuree, sMasque.bEstVide() ? MASQUE_DUREE_STOCKAGE : sMasque.pGetBuffer());
    pclValeur->SetDuree(nDuree);
  }
  return true;
}

bool CTableZarvon::bLitValeurColonne(int nColonne, CAny* pclValeur, CXError* pclErreur, int nOptions) {
  CLibere clColonne{pclGetColonne(nColonne)};
  return clColonne.p != nullptr && bLitValeurObjetColonne(clColonne.p, nColonne, pclValeur, pclErreur, nOptions);
}

// Chooses the path by kind: plain property for kinds that bTypeControleAccepte refuses, sub-object
// search for eGENRE_FICHE, and false for the two list kinds, which leaves the caller to fall back.
bool CTableZarvon::bLitCelluleObjet(IObjetFenetreHote* pclObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur,
                                    int nColonne) {
  if (!bTypeControleAccepte()) return bLitPropriete(pclObjet, nPropriete, pclValeur, pclErreur);
  if (m_nGenre == ITableHote::eGENRE_FICHE) return __bLitCelluleFiche(pclObjet, nPropriete, pclValeur, pclErreur, nColonne);
  return false;
}

// Finds the column's name, then the sub-object of the same name whose kind equals the property
// number, and reads that sub-object's value. Without such a sub-object the property is read from
// the object that bears the name.
bool CTableZarvon::__bLitCelluleFiche(IObjetFenetreHote* pclObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur,
                                      int nColonne) {
  ITableImplementationHote* pclImpl = __pclImpl();
  if (pclImpl == nullptr || pclObjet == nullptr) return false;
  // A negative column means it has to be found from the object's name. The control itself or a
  // nameless object has no column and is read directly.
  if (nColonne < 0) {
    const WCHAR* pszObjet = pclObjet->pszGetNom();
    if (pclObjet == m_pclControle || pszObjet == nullptr || *pszObjet == 0)
      return bLitPropriete(pclObjet, nPropriete, pclValeur, pclErreur);
    nColonne = pclImpl->nGetIndiceColonneFiche(pszObjet);
    if (nColonne < 0) return false;
  }
  int nGenre = 0;
  const WCHAR* pszNom = pclImpl->pszGetSousObjet(nColonne, &nGenre);
  if (pszNom == nullptr) return false;
  if (*pszNom == 0) return bLitPropriete(pclObjet, nPropriete, pclValeur, pclErreur);
  const CTString sNom(pszNom);
  const auto Cherche = [&](int nGenreCherche) {
    for (int i = 0; i < pclImpl->nGetNbSousObjets(); ++i) {
      int nGenreSous = 0;
      const WCHAR* psz = pclImpl->pszGetSousObjet(i, &nGenreSous);
      if (psz != nullptr && nGenreSous == nGenreCherche && TXT_nCompareLangue(psz, sNom.pszGetTexte(), 3) == 0) return i;
    }
    return -1;
  };
  int nSous = Cherche(nPropriete);
  bool bTexteVoulu = false;
  // No sub-object holds the shown text itself, but one holds the value: the text is then asked of
  // the named object at the end, not read from the sub-object.
  if (nSous < 0 && nPropriete == PROP_TEXTE_AFFICHE) {
    nSous = Cherche(SOUS_OBJET_VALEUR);
    bTexteVoulu = nSous >= 0;
  }
  if (nSous >= 0 && !bTexteVoulu) {
    CLibere clSous{pclImpl->pclGetSousObjet(nSous)};
    // In selected-rows mode the control is not on the row being read, so that row is selected for
    // the time of the read and the selection is cleared straight after.
    if (m_bSelection) SelectionneLigneCourante();
    const bool bLu = bLitPropriete(clSous.p, SOUS_OBJET_VALEUR, pclValeur, pclErreur);
    if (m_bSelection) DeselectionneLigne();
    int n = 0;
    // If property 20 reads as the integer -3, the control is asked for the actual number for this
    // row and name, with a last argument of false; property 21 does the same with true. nEntier
    // starts at -3, so it stays -3 if the control writes nothing.
    if (bLu && (nPropriete == PROP_ENTIER_20 || nPropriete == PROP_ENTIER_21) && bEstEntier(pclValeur->nGetType()) &&
        pclValeur->nGetEntier(&n) < 100 && n == ENTIER_DEMANDE) {
      int32_t nEntier = ENTIER_DEMANDE;
      pclImpl->bGetEntier(&nEntier, nGetLigne(), sNom.pszGetTexte(), nPropriete == PROP_ENTIER_21);
      pclValeur->SetEntier(nEntier);
      return true;
    }
    return bLu;
  }
  // no sub-object of that kind, or the text a value sub-object shows: the named object itself
  const uintptr_t nId = pclImpl->nGetIdentifiant(sNom.pszGetTexte());
  // An identifier of 0 means that the control knows no object of that name.
  if (nId == 0 || g_pclObjGate == nullptr) return false;
  CLibere clObjet{g_pclObjGate->nService13(nId, SERVICE_OBJET_PAR_ID)};
  if (clObjet.p == nullptr) return false;
  if (bTexteVoulu) {
    pclValeur->SetPtrTexteW(pclImpl->pszGetTexteObjet(clObjet.p));
    return true;
  }
  return bLitPropriete(clObjet.p, nPropriete, pclValeur, pclErreur);
}

// The object returned carries a reference that the caller must release. For kinds other than
// eGENRE_FICHE the column number is used as the identifier.
IObjetFenetreHote* CTableZarvon::pclGetColonne(int nColonne) {
  if (m_nGenre == ITableHote::eGENRE_FICHE) return __pclImpl() != nullptr ? __pclImpl()->pclGetColonneFiche(nColonne, 0) : nullptr;
  return pclGetColonneParId(nColonne);
}

IObjetFenetreHote* CTableZarvon::pclGetColonneParId(int nId) {
  ITableImplementationHote* pclImpl = __pclImpl();
  if (pclImpl == nullptr) return nullptr;
  // For the list and record-view kinds the identifier is a sub-object index, not a column
  // identifier.
  return bTypeControleAccepte() ? pclImpl->pclGetSousObjet(nId) : pclImpl->pclGetColonneParId(nId);
}

// Answers the cell of the current row, in either browse mode, as an object the caller must
// release. The inner object is used without a Release, as elsewhere here.
IObjetFenetreHote* CTableZarvon::nInfoObjetColonne(IObjetFenetreHote* pclColonne, CXError* pclErreur) {
  IObjetFenetreHote* pclInterne = pclColonne != nullptr ? pclColonne->pclGetInterne() : nullptr;
  if (pclInterne == nullptr) return nullptr;
  return pclInterne->pclGetCellule((m_bSelection ? m_nLigneSelectionnee : m_nLigne) + 1, pclErreur);
}

IObjetFenetreHote* CTableZarvon::nInfoColonne(int nColonne, CXError* pclErreur) {
  CLibere clColonne{pclGetColonne(nColonne)};
  return clColonne.p != nullptr ? nInfoObjetColonne(clColonne.p, pclErreur) : nullptr;
}

// The kinds whose columns are reached as sub-objects. Cell reads and titles depend on it, as does
// the fallback of CSourceTable::bLitRubrique for unknown names.
bool CTableZarvon::bTypeControleAccepte() const {
  return m_nGenre == ITableHote::eGENRE_LISTE || m_nGenre == ITableHote::eGENRE_FICHE || m_nGenre == ITableHote::eGENRE_LISTE_77;
}

// The title is the label property for ordinary columns, and the inner object's name for the kinds
// made of sub-objects. The output is emptied first, so it stays empty when nothing can be read.
void CTableZarvon::GetLibelleColonne(int nColonne, CTString& clSortie) {
  clSortie.Vide();
  CLibere clColonne{pclGetColonne(nColonne)};
  if (clColonne.p == nullptr) return;
  if (!bTypeControleAccepte()) {
    CAny clLibelle;
    CXYStringW s;
    _CXErrorModule9 clErreur;
    if (bLitPropriete(clColonne.p, PROP_LIBELLE, &clLibelle, &clErreur) && clLibelle.nGetTexteW(&s, 0) < 100)
      clSortie.Set(s.pGetBuffer());
    return;
  }
  IObjetFenetreHote* pclInterne = clColonne.p->pclGetInterne();
  const WCHAR* psz = pclInterne != nullptr ? pclInterne->pszGetNom() : nullptr;
  clSortie.Set(psz != nullptr ? psz : u"");
}

const WCHAR* CTableZarvon::pszGetNomColonne(int nColonne) {
  // the text is the control's, which outlives its column objects
  CLibere clColonne{pclGetColonne(nColonne)};
  return clColonne.p != nullptr ? clColonne.p->pszGetNom() : nullptr;
}

// The control's visibility interface decides when there is one; otherwise the property does. A
// column that is missing or unreadable counts as visible.
bool CTableZarvon::bColonneVisible(int nId, CXError* pclErreur) {
  if (IVisibiliteColonnesHote* pcl = m_pclControle->pclGetVisibiliteColonnes(); pcl != nullptr)
    return pcl->bColonneVisible(nId) != FALSE;
  CLibere clColonne{pclGetColonneParId(nId)};
  CAny clVisible;
  int n = 1;
  if (!bLitPropriete(clColonne.p, PROP_VISIBLE, &clVisible, pclErreur) || clVisible.nGetEntier(&n) >= 100) return true;
  return n != 0;
}

// Selected rows count as visible without a check, so the sources skip none of them. A missing row
// object means not visible, while an unreadable property means visible.
bool CTableZarvon::bLigneVisible(CXError* pclErreur) {
  if (m_bSelection) return true;
  if (m_nLigne < 0) return false;
  CLibere clLigne{m_pclControle->pclGetLigne(m_nLigne + 1, pclErreur)};
  if (clLigne.p == nullptr) return false;
  CAny clVisible;
  int n = 1;
  if (!bLitPropriete(clLigne.p, PROP_VISIBLE, &clVisible, pclErreur) || clVisible.nGetEntier(&n) >= 100) return true;
  return n != 0;
}

// -1 stands for "no tree column", which callers test as a negative number.
int CTableZarvon::nGetColonneArbre() const {
  return m_nGenre == ITableHote::eGENRE_ARBRE && __pclImpl() != nullptr ? __pclImpl()->nGetColonneArbre() : -1;
}

int CTableZarvon::nGetNiveauLigne(int nLigne) const {
  return m_nGenre == ITableHote::eGENRE_ARBRE && __pclImpl() != nullptr ? __pclImpl()->nGetNiveauLigne(nLigne) : 0;
}

// Record views look names up in a table of their own. A negative result means no such column, as
// does a control without an implementation.
int CTableZarvon::nGetIndiceColonne(const CTString& sNom) const {
  ITableImplementationHote* pclImpl = __pclImpl();
  if (pclImpl == nullptr) return -1;
  return m_nGenre == ITableHote::eGENRE_FICHE ? pclImpl->nGetIndiceColonneFiche(sNom.pszGetTexte())
                                               : pclImpl->nGetIndiceColonne(sNom.pszGetTexte());
}

const WCHAR* CTableZarvon::pszGetNomSousObjet(int nIndice, int* pnGenre) const {
  if (m_nGenre != ITableHote::eGENRE_FICHE || __pclImpl() == nullptr) return nullptr;
  return __pclImpl()->pszGetSousObjet(nIndice, pnGenre);
}

// True when a non-empty source name was read; a failed read gives an empty text and false.
bool CTableZarvon::bGetSourceControle(CTString& clSortie) {
  CAny clSource;
  CXYStringW s;
  _CXErrorModule9 clErreur;
  clSortie.Vide();
  if (bLitPropriete(m_pclControle, PROP_SOURCE, &clSource, &clErreur) && clSource.nGetTexteW(&s, 0) < 100)
    clSortie.Set(s.pGetBuffer());
  return !clSortie.bEstVide();
}

// Adds a reference for the caller, who must release it.
ITableHote* CTableZarvon::pGetControle() const {
  m_pclControle->AddRef();
  return m_pclControle;
}

bool CTableZarvon::bLitProprieteColonne(int nColonne, int nPropriete, CAny* pclValeur) {
  CLibere clColonne{pclGetColonne(nColonne)};
  _CXErrorModule9 clErreur;
  return bLitPropriete(clColonne.p, nPropriete, pclValeur, &clErreur);
}

int CTableZarvon::nGetProprieteColonne(int nColonne, int nPropriete, int nDefaut) {
  CAny clValeur;
  int n = nDefaut;
  // A failed conversion answers nDefaut rather than n, which the attempt may have changed.
  if (!bLitProprieteColonne(nColonne, nPropriete, &clValeur) || clValeur.nGetEntier(&n) >= 100) return nDefaut;
  return n;
}
