/*
 * Presents the rows of a window's table control as the records of a report source. Opening finds
 * the control, builds a CTableZarvon reader on it and takes the row count; the read methods then
 * move the reader and m_nNumero together, and items are read from the row reached. m_nNumero
 * counts from 1 while the reader's rows count from 0, hence the +1 and -1 between them. The source
 * holds one reference on the control, and the reader is dropped before that reference is released.
 * Methods called without a reader fail or do nothing.
 */
#include "report/sources/table/CSourceTable.h"

#include <algorithm>
#include <new>

#include "foundation/errors/CXError.h"
#include "foundation/strings/CTString.h"
#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "report/model/fields/CChampExe.h"
#include "foundation/host/HostServices.h"
#include "report/sources/framework/CSourcePosition.h"

namespace {
// Durations with the column's mask, binary values kept, text kinds read as values.
constexpr int OPTIONS_LECTURE =
    CTableZarvon::OPTION_TEXTES_VALEURS | CTableZarvon::OPTION_BINAIRES | CTableZarvon::OPTION_DUREES;
}  // namespace

CSourceTable::CSourceTable(IEtatSource* pclEtat, IRQContexte* pclContexte, bool bHierarchique)
    : CSource(pclEtat, pclContexte), m_bHierarchique(bHierarchique) {
  const WCHAR* psz = pclEtat->pszGetFichier();
  m_sNom = psz != nullptr ? psz : u"";
}

// The order matters: clearing the selection needs the reader, and the reader uses the control,
// whose reference goes last.
CSourceTable::~CSourceTable() {
  if (m_pclLecteur != nullptr) m_pclLecteur->DeselectionneLigne();
  m_pclLecteur.reset();
  if (m_pclControle != nullptr) m_pclControle->Release();
}

// Looks the control up afresh, first under the source's name, then through the calling code. The
// old reader and reference go first, so on failure the source has neither.
bool CSourceTable::__bTrouveControle() {
  m_pclLecteur.reset();
  if (m_pclControle != nullptr) m_pclControle->Release();
  m_pclControle = m_pclEtat->pclGetTable(pszGetNom());
  if (m_pclControle == nullptr) {
    // "window.control": the control as the calling code's window names it
    const CTString sNom(pszGetNom());
    CTString sControle(pszGetNom());
    const int n = sNom.nChercheCaractere(u'.', 0);
    // With "A.B" the point is at 1 and the text from 2, "B", is looked up; a name without a point
    // is used whole.
    if (n >= 0) sNom.Milieu(sControle, n + 1);
    m_pclControle = m_pclEtat->pclGetTableAppel(sControle.pszGetTexte());
  }
  if (m_pclControle == nullptr) return false;
  m_pclLecteur = std::make_unique<CTableZarvon>(m_pclControle);
  return true;
}

// Changes the name and binds to the new control at once. Rows and columns are not counted here:
// that is left to the reader's bInitialise.
void CSourceTable::SetNomSource(const WCHAR* pszNom) {
  m_sNom = pszNom != nullptr ? pszNom : u"";
  m_pclLecteur.reset();
  ITableHote* pcl = m_pclEtat->pclGetTable(pszGetNom());
  if (pcl == nullptr) pcl = m_pclEtat->pclGetTableAppel(pszGetNom());
  // The old reference is given back after the new lookup, so a control found again under the new
  // name stays referenced throughout.
  if (m_pclControle != nullptr) m_pclControle->Release();
  m_pclControle = pcl;
  if (m_pclControle == nullptr) {
    pclGetErreur()->SetErreur(&gstModuleDef, ERR_TABLE_INTROUVABLE, pszGetNom());
    return;
  }
  m_pclLecteur = std::make_unique<CTableZarvon>(m_pclControle);
  m_pclLecteur->SetSelectionSeule(m_pclEtat->bLignesSelectionnees());
}

namespace {

// The call context is told around a read of the control (while the print counts no statistics).
class CLectureControle {
 public:
  explicit CLectureControle(IEtatSource* pclEtat) : m_pclEtat(pclEtat) { m_pclEtat->SignaleLectureControle(true); }
  ~CLectureControle() { m_pclEtat->SignaleLectureControle(false); }
  CLectureControle(const CLectureControle&) = delete;
  CLectureControle& operator=(const CLectureControle&) = delete;

 private:
  IEtatSource* m_pclEtat;
};

// The window's objects a source takes are given back on every path.
struct CObjetPris {
  IObjetFenetreHote* p;
  ~CObjetPris() {
    if (p != nullptr) p->Release();
  }
};

// Conversions report success with a code below 100; a value that does not convert counts as 0.
int nEntier(const CAny& cl) {
  int n = 0;
  return cl.nGetEntier(&n) < 100 ? n : 0;
}

}  // namespace

// Runs one move of the reader between the two signals of CLectureControle, whose destructor sends
// the closing one whatever the move answers, and passes the move's result on.
template <typename F>
bool CSourceTable::__bBouge(F fnDeplace) {
  CLectureControle clLecture(m_pclEtat);
  return fnDeplace();
}

// Binds the control, applies the selection mode, then lets the reader count. A missing control
// also stops the print, while a failed bInitialise just returns FALSE with the error it was
// handed.
BOOL CSourceTable::bOuvre(uintptr_t, uintptr_t) {
  if (!__bTrouveControle()) {
    pclGetErreur()->SetErreur(&gstModuleDef, ERR_TABLE_INTROUVABLE, pszGetNom());
    m_pclEtat->ArreteImpression();
    return FALSE;
  }
  // Must come before bInitialise, which either gathers the selected rows or counts all rows
  // depending on this mode. __bTrouveControle has just made a new reader, so the mode has to be
  // set again.
  if (bSelectionSeule()) m_pclLecteur->SetSelectionSeule(true);
  // a control that asks for it turns the project's mirrored layout on for the report
  m_pclEtat->AcquiertObjGate();
  CAny clEtat;
  if (CTableZarvon::bLitPropriete(m_pclControle, PROPRIETE_ETAT_TABLE, &clEtat, pclGetErreur()) && nEntier(clEtat) != 0)
    m_pclEtat->ActiveOptionProjet();
  // The property read above goes through the gate, so it sits between taking the gate and giving
  // it back. An unreadable state counts as 0 and leaves the option alone.
  m_pclEtat->LibereObjGate();
  CLectureControle clLecture(m_pclEtat);
  if (!m_pclLecteur->bInitialise(g_pclVMPrincipal, pclGetErreur())) return FALSE;
  // m_nAtteintes starts as the row count: bLitPremier refuses to start when it is not positive,
  // and bAllerAuNiveau uses it as the end of the rows.
  m_nAtteintes = m_nNbMaxEnregistrements = m_pclLecteur->nGetNbLignes();
  CTString sDonnees;
  if (m_pclLecteur->nGetNbLignes() != -1 && m_pclLecteur->bGetSourceControle(sDonnees))
    m_pclEtat->SetNomSourceEtat(sDonnees.pszGetTexte());
  return TRUE;
}

// Ends the browse and clears the control's selection but keeps the reader and the control, which a
// later bOuvre replaces. A second call does no harm, as the browse is then already ended.
void CSourceTable::Ferme() {
  if (m_pclLecteur == nullptr) return;
  if (m_pclLecteur->bParcours()) m_pclLecteur->FinParcours();
  m_pclLecteur->DeselectionneLigne();
}

// A non-zero answer makes the read methods step over rows that bLigneVisible refuses.
bool CSourceTable::__bSauteInvisibles() const { return m_pclControle->nRequeteStyle(0) != 0; }

// Rows are asked of the control by their number from 1, which m_nNumero already is. A missing row
// object reads as 0, since bLitPropriete fails on null.
int CSourceTable::__nProprieteLigne(int nPropriete) const {
  CObjetPris clLigne{m_pclControle->pclGetLigne(m_nNumero, pclGetErreur())};
  CAny clValeur;
  return CTableZarvon::bLitPropriete(clLigne.p, nPropriete, &clValeur, pclGetErreur()) ? nEntier(clValeur) : 0;
}

bool CSourceTable::__bSousLignesMasquees() const {
  return m_bHierarchique && __nProprieteLigne(LIGNE_SOUS_LIGNES_MASQUEES) != 0;
}

// Moves one record forward, passing over the rows hidden under a folded one. The callers repeat it
// while the row reached is invisible.
bool CSourceTable::__bAvance() {
  m_nAtteintes = std::max(m_nAtteintes, m_nNumero);
  if (m_bHierarchique) {
    // The number of the row being left is remembered so that bLitPrecedent can return to it in one
    // go, however many folded rows lie between.
    m_tabPile.push_back(m_nNumero);
    // the rows under a folded row are not printed
    if (__bSousLignesMasquees()) {
      const int n = __nProprieteLigne(LIGNE_NB_SOUS_LIGNES);
      for (int i = 0; i < n; ++i) {
        if (!__bBouge([&] { return m_pclLecteur->bLigneSuivante(); })) return false;
        ++m_nNumero;
      }
    }
  }
  // Raised before the move, as the reader does with its own row when browsing all rows, so after
  // the last row both stand one beyond it and a step back lands on the last row.
  ++m_nNumero;
  if (!__bBouge([&] { return m_pclLecteur->bLigneSuivante(); })) return false;
  m_pclLecteur->SelectionneLigneCourante();
  return true;
}

// Restarts the browse from row 1: the stack of rows left is emptied and any browse in progress is
// ended before the reader goes to its first row. Leading invisible rows are stepped over, and
// FALSE is answered when none is visible.
BOOL CSourceTable::bLitPremier() {
  if (m_pclLecteur == nullptr || m_nAtteintes <= 0) return FALSE;
  m_nNumero = 1;
  m_tabPile.clear();
  m_pclLecteur->FinParcours();
  if (!__bBouge([&] { return m_pclLecteur->bPremiereLigne(false); })) return FALSE;
  m_pclLecteur->SelectionneLigneCourante();
  while (__bSauteInvisibles() && !m_pclLecteur->bLigneVisible(pclGetErreur()))
    if (!__bAvance()) return FALSE;
  return TRUE;
}

BOOL CSourceTable::bLitSuivant(uintptr_t) {
  if (m_pclLecteur == nullptr || !__bAvance()) return FALSE;
  // In a hierarchical browse the invisible rows passed here are stacked as well, so bLitPrecedent
  // meets them again one by one and tests each.
  while (__bSauteInvisibles() && !m_pclLecteur->bLigneVisible(pclGetErreur()))
    if (!__bAvance()) return FALSE;
  return TRUE;
}

// Goes back until a row that may be shown is reached or the reader can move no further. In a
// hierarchical browse the stack tells which row came before.
BOOL CSourceTable::bLitPrecedent() {
  if (m_pclLecteur == nullptr) return FALSE;
  for (;;) {
    if (m_bHierarchique) {
      // With an empty stack the previous row is simply the one above, and the loop below makes no
      // extra move.
      int nRetour = m_nNumero - 1;
      if (!m_tabPile.empty()) {
        nRetour = m_tabPile.back();
        m_tabPile.pop_back();
      }
      // If row 3 was folded over 4 rows, the browse went from 3 to 8. Going back pops 3 and makes
      // 8 - 3 - 1 = 4 moves here; the number becomes 4, and the common step below makes the fifth
      // move and brings it to 3.
      for (int i = 0; i < m_nNumero - nRetour - 1; ++i)
        if (!__bBouge([&] { return m_pclLecteur->bLignePrecedente(); })) return FALSE;
      m_nNumero = nRetour + 1;
    }
    --m_nNumero;
    if (!__bBouge([&] { return m_pclLecteur->bLignePrecedente(); })) return FALSE;
    m_pclLecteur->SelectionneLigneCourante();
    if (!__bSauteInvisibles() || m_pclLecteur->bLigneVisible(pclGetErreur())) return TRUE;
  }
}

// Reads an item of the current row. A name that is a column is read through the reader; for the
// control kinds accepted by bTypeControleAccepte, another name may be a sub-object or another
// control of the window. For other kinds an unknown name is an error.
BOOL CSourceTable::bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) {
  if (m_pclLecteur == nullptr || pszNom == nullptr) return FALSE;
  const int nColonne = __nColonne(pszNom);
  const auto Echec = [&]() {
    pclGetErreur()->SetErreur(&gstModuleDef, ERR_COLONNE_ILLISIBLE, pszNom);
    return FALSE;
  };
  const uint32_t nOptions = pstOptions != nullptr ? pstOptions->nOptions : 0;
  if (nColonne < 0) return m_pclLecteur->bTypeControleAccepte() ? __bLitSousObjet(pszNom, pclValeur, nOptions) : Echec();
  if (m_pclLecteur->nGetGenre() == ITableHote::eGENRE_ARBRE && (nOptions & LECTURE_IMAGE) == 0) {
    // a tree's row shows nothing in the columns that are not its own
    CAny clTexte;
    if (!m_pclLecteur->bLitValeurColonne(nColonne, &clTexte, pclGetErreur(), CTableZarvon::OPTION_TEXTE_AFFICHE))
      return Echec();
    CXYStringW sTexte;
    // An empty cell answers FALSE without setting an error, unlike a cell that cannot be read.
    if (clTexte.nGetTexteW(&sTexte, 0) >= 100 || sTexte.bEstVide()) return FALSE;
  }
  // LECTURE_VALEUR_BRUTE asks for the text as the control shows it; without it the typed value is
  // read.
  const int nLecteur = (nOptions & LECTURE_VALEUR_BRUTE) != 0 ? CTableZarvon::OPTION_TEXTE_AFFICHE : OPTIONS_LECTURE;
  return m_pclLecteur->bLitValeurColonne(nColonne, pclValeur, pclGetErreur(), nLecteur) ? TRUE : Echec();
}

// The reader names sub-objects for eGENRE_FICHE alone, so for the other accepted kinds the search
// goes straight on to the window's other controls. The first matching name settles the result,
// even when its cell cannot be read.
BOOL CSourceTable::__bLitSousObjet(const WCHAR* pszNom, CAny* pclValeur, uint32_t nOptions) {
  const int nPropriete =
      (nOptions & LECTURE_VALEUR_BRUTE) != 0 ? CTableZarvon::PROP_TEXTE_AFFICHE : CTableZarvon::PROP_VALEUR;
  for (int i = 0; i < m_pclLecteur->nGetNbColonnes(); ++i) {
    int nGenre = 0;
    const WCHAR* psz = m_pclLecteur->pszGetNomSousObjet(i, &nGenre);
    if (psz == nullptr || *psz == 0 || TXT_nCompareLangue(psz, pszNom, 3) != 0) continue;
    CObjetPris clColonne{m_pclLecteur->pclGetColonne(i)};
    return m_pclLecteur->bLitCellule(clColonne.p, nPropriete, pclValeur, pclGetErreur(), i) ? TRUE : FALSE;
  }
  return __bLitAutreControle(pszNom, pclValeur);
}

BOOL CSourceTable::__bLitAutreControle(const WCHAR* pszNom, CAny* pclValeur) {
  CObjetPris clObjet{m_pclEtat->pclGetObjetFenetre(pszNom, false)};
  if (clObjet.p != nullptr && clObjet.p->nGetCategorie() != 0 && clObjet.p->nGetCategorie() != 1) {
    // Released by hand because the pointer is about to be overwritten; the destructor then
    // releases the second object. If that one is null, the read below fails and the error is set.
    clObjet.p->Release();
    clObjet.p = m_pclEtat->pclGetObjetFenetre(pszNom, true);
  }
  if (CTableZarvon::bLitPropriete(clObjet.p, CTableZarvon::PROP_VALEUR, pclValeur, pclGetErreur())) return TRUE;
  pclGetErreur()->SetErreur(&gstModuleDef, ERR_COLONNE_ILLISIBLE, pszNom);
  return FALSE;
}

int CSourceTable::__nColonne(const WCHAR* pszNom) const { return m_pclLecteur->nGetIndiceColonne(CTString(pszNom)); }

// Answers 2 for a column whose state is non-zero, and 0 otherwise, including for an unknown or
// unreadable column.
int CSourceTable::nGetEtatColonne(const WCHAR* pszColonne) {
  if (m_pclLecteur == nullptr || pszColonne == nullptr || *pszColonne == 0) return 0;
  const int nColonne = __nColonne(pszColonne);
  if (nColonne < 0) return 0;
  CObjetPris clColonne{m_pclLecteur->pclGetColonne(nColonne)};
  CAny clEtat;
  return m_pclLecteur->bLitCellule(clColonne.p, PROPRIETE_ETAT_TABLE, &clEtat, pclGetErreur(), nColonne) &&
                 nEntier(clEtat) != 0
             ? 2
             : 0;
}

// Ordinary fields go to the base class. A hierarchical field of a tree takes the value of the tree
// column instead, whatever item name it carries; without an item name it is not filled at all.
BOOL CSourceTable::bRemplitChamp(CChampExe* pclChamp) {
  if (m_pclEtat->pszGetRubriqueChamp(pclChamp) == nullptr) return FALSE;
  if (m_pclLecteur == nullptr || !m_pclEtat->bChampHierarchique(pclChamp) ||
      m_pclLecteur->nGetGenre() != ITableHote::eGENRE_ARBRE)
    return CSource::bRemplitChamp(pclChamp);
  // the tree column's field
  const int nColonne = m_pclLecteur->nGetColonneArbre();
  if (nColonne < 0) return FALSE;
  CAny clValeur;
  if (!m_pclLecteur->bLitValeurColonne(nColonne, &clValeur, pclGetErreur(), OPTIONS_LECTURE)) {
    pclGetErreur()->SetErreur(&gstModuleDef, ERR_COLONNE_ILLISIBLE, m_pclEtat->pszGetRubriqueChamp(pclChamp));
    return FALSE;
  }
  m_pclEtat->SetValeurChamp(pclChamp, clValeur);
  // The value has been handed to the field even when it is empty; the result tells whether there
  // was one.
  return clValeur.nGetType() != TYPE_VIDE;
}

void CSourceTable::DonneSymbolesArbre(CChampExe* pclChamp) {
  if (m_pclLecteur == nullptr || pclChamp == nullptr) return;
  const int nColonne = m_pclLecteur->nGetColonneArbre();
  if (nColonne < 0) return;
  // A local error object keeps an unreadable symbol from touching the source's own error. The two
  // symbols are independent: one may be set without the other.
  _CXErrorModule9 clErreur;
  CObjetPris clCellule{m_pclLecteur->nInfoColonne(nColonne, &clErreur)};
  if (clCellule.p == nullptr) return;
  CAny clValeur;
  if (m_pclLecteur->bLitCellule(clCellule.p, CELLULE_SYMBOLE_DEPLIE, &clValeur, &clErreur, nColonne))
    pclChamp->bSetProp99(&clValeur, &clErreur);
  CAny clAutre;
  if (m_pclLecteur->bLitCellule(clCellule.p, CELLULE_SYMBOLE_REPLIE, &clAutre, &clErreur, nColonne))
    pclChamp->bSetProp100(&clAutre, &clErreur);
}

// Null outside a browse, where nGetLigneCourante would answer 0 and pass for the first row.
ISourcePosition* CSourceTable::pclSauvePosition() {
  if (m_pclLecteur == nullptr || !m_pclLecteur->bParcours()) return nullptr;
  return new (std::nothrow) CSourcePositionIndice(m_pclLecteur->nGetLigneCourante());
}

// A null position or one of another class is ignored and still answers TRUE.
BOOL CSourceTable::bRestaurePosition(ISourcePosition* pclPosition) {
  auto* pcl = dynamic_cast<CSourcePositionIndice*>(pclPosition);
  if (pcl == nullptr || m_pclLecteur == nullptr) return TRUE;
  m_pclLecteur->SelectionneLigne(pcl->nGetIndice(), true);
  // The number is derived again from the reader's row: row 4 gives number 5.
  m_nNumero = m_pclLecteur->nGetLigne() + 1;
  return TRUE;
}

// Saves the row number in the control rather than the place in the list of selected rows, to match
// what bRestaurePosition sets back.
ISourcePosition* CSourceTableElemSel::pclSauvePosition() {
  if (pclGetLecteur() == nullptr || !pclGetLecteur()->bParcours()) return nullptr;
  return new (std::nothrow) CSourcePositionIndice(pclGetLecteur()->nGetLigneSelectionnee());
}

BOOL CSourceTableElemSel::bRestaurePosition(ISourcePosition* pclPosition) {
  auto* pcl = dynamic_cast<CSourcePositionIndice*>(pclPosition);
  if (pcl == nullptr || pclGetLecteur() == nullptr) return TRUE;
  pclGetLecteur()->SelectionneLigneSelectionnee(pcl->nGetIndice(), true);
  // The same relation as after a read in __bSuitSelection: the number is the selected row plus
  // one.
  m_nNumero = pclGetLecteur()->nGetLigneSelectionnee() + 1;
  return TRUE;
}

int CSourceTable::nGetNiveau() { return m_pclLecteur != nullptr ? m_pclLecteur->nGetNiveauLigne(m_nNumero - 1) : 0; }

// A folded row answers FALSE even if it has sub-rows, since __bAvance passes over them.
BOOL CSourceTable::bASousNiveau() {
  if (m_pclLecteur == nullptr || __bSousLignesMasquees()) return FALSE;
  return __nProprieteLigne(LIGNE_NB_SOUS_LIGNES) > 0;
}

// Tells whether the group of the given level ends at the current position. TRUE is also the answer
// when there is nothing to look at: a negative level, no tree column or a folded row.
BOOL CSourceTable::bAllerAuNiveau(int nNiveau) {
  if (nNiveau < 0 || m_pclLecteur == nullptr) return TRUE;
  const int nArbre = m_pclLecteur->nGetColonneArbre();
  if (nArbre < 0) return TRUE;
  {
    // The column is taken just to check that it exists, and the block gives it back at once.
    CObjetPris clArbre{m_pclLecteur->pclGetColonne(nArbre)};
    if (clArbre.p == nullptr) return TRUE;
  }
  if (__bSousLignesMasquees()) return TRUE;
  // back to the nearest row of that level; the first two rows are never looked at on the way
  int nLigne = m_nNumero - 1;
  while (m_pclLecteur->nGetNiveauLigne(nLigne) != nNiveau)
    if (--nLigne < 2) return TRUE;
  // whether a row of that level follows under the same parent
  int k = nLigne + 1;
  while (k < m_nAtteintes && m_pclLecteur->nGetNiveauLigne(k) > nNiveau) ++k;
  // Take rows 0 to 4 with levels 1, 1, 2, 3, 2, number 4 and level 2. The search starts at row 3
  // and stops at row 2; k passes row 3 and stops at row 4, whose level is 2, so the answer is
  // FALSE. With level 1 in row 4 it would be TRUE.
  return k >= m_nAtteintes || m_pclLecteur->nGetNiveauLigne(k) < nNiveau;
}
