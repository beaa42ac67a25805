/*
 * Answers a table control's questions from rows, columns and sub-objects kept in vectors. Column,
 * cell and row objects keep only indices and a counted reference to the table, so each property
 * read goes back to bLitColonne or bLitLigne and sees the table's data as it is then. Callers
 * number rows from 1, while the indices inside start at 0. The browse position, changed by
 * bDeplace and Selectionne, decides which row a column object reads.
 */
#include "platform/vm/lib/objects/CTableHoteVM.h"

#include <atomic>

namespace klvm {

namespace {

// Compares names without regard to case for the letters a to z only; accented letters must match
// exactly. A null second name counts as an empty one.
bool bMemeNom(const std::u16string& s1, const WCHAR* psz2) {
  const std::u16string s2 = psz2 != nullptr ? psz2 : u"";
  if (s1.size() != s2.size()) return false;
  for (size_t i = 0; i < s1.size(); ++i) {
    char16_t a = s1[i], b = s2[i];
    if (a >= u'a' && a <= u'z') a = char16_t(a - u'a' + u'A');
    if (b >= u'a' && b <= u'z') b = char16_t(b - u'a' + u'A');
    if (a != b) return false;
  }
  return true;
}

// A column, one of its cells (at a row) or a row: an object that holds the control and reads
// through it. A column reads the row the browse is on.
class CObjetTableVM final : public IObjetFenetreHote, public CProprietesFenetreVM {
 public:
  static constexpr int AUCUNE = -2;  // no column: a row object
  static constexpr int POSITION = -3;  // a column's own object: the browse's row
  CObjetTableVM(CTableHoteVM* pclTable, int nColonne, int nLigne)
      : CProprietesFenetreVM(this), m_pclTable(pclTable), m_nColonne(nColonne), m_nLigne(nLigne) {
    // The reference keeps the table, and so the vectors the indices point into, alive as long as
    // this object; the destructor gives it back.
    m_pclTable->AddRef();
  }
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }
  const WCHAR* pszGetNom() override { return m_nColonne >= 0 ? m_pclTable->pszGetNomColonne(m_nColonne) : u""; }
  uintptr_t nGetPoignee() override { return nGetPoigneeVM(); }
  IObjetFenetreHote* pclGetInterne() override { return this; }
  IObjetFenetreHote* pclGetCellule(int nNumeroLigne, void*) override {
    // A row object has a negative column and so yields no cell. Row 3 of column 1 becomes the
    // object (1, 2).
    if (m_nColonne < 0 || nNumeroLigne < 1 || size_t(nNumeroLigne) > m_pclTable->tabLignes.size()) return nullptr;
    return new CObjetTableVM(m_pclTable, m_nColonne, nNumeroLigne - 1);
  }
  BOOL bLitPropriete(int nPropriete, STValeurHote* pstValeur) override {
    // The position is looked up at each read, so one column object follows the browse from row to
    // row, while a cell or a row object stays on its own.
    const int nLigne = m_nLigne == POSITION ? m_pclTable->nGetPosition() : m_nLigne;
    if (m_nColonne == AUCUNE) return m_pclTable->bLitLigne(nLigne, nPropriete, pstValeur);
    return m_pclTable->bLitColonne(m_nColonne, nLigne, nPropriete, pstValeur);
  }

 private:
  ~CObjetTableVM() override { m_pclTable->Release(); }
  CTableHoteVM* m_pclTable;
  const int m_nColonne, m_nLigne;
  std::atomic<uint32_t> m_nCompte{1};
};

}  // namespace

CTableHoteVM::~CTableHoteVM() {
  // The table took over the caller's reference in AjouteSousObjet, which adds none, so it is
  // released here.
  for (STSousObjet& st : tabSousObjets)
    if (st.pclObjet != nullptr) st.pclObjet->Release();
}

uint32_t CTableHoteVM::Release() {
  if (--m_nCompte != 0) return m_nCompte;
  delete this;
  return 0;
}

IObjetFenetreHote* CTableHoteVM::pclGetLigne(int nNumeroLigne, void*) {
  if (!bLigne(nNumeroLigne - 1)) return nullptr;
  return new CObjetTableVM(this, CObjetTableVM::AUCUNE, nNumeroLigne - 1);
}

IObjetFenetreHote* CTableHoteVM::pclGetColonneParId(int nId) {
  if (!bColonne(nId)) return nullptr;
  return new CObjetTableVM(this, nId, CObjetTableVM::POSITION);
}

// The position runs from -1 (before the first row) to the row count (after the last). With 3 rows,
// moves to the next from -1 give 0, 1 and 2, then 3 with FALSE; one move back from there lands on
// row 2.
BOOL CTableHoteVM::bDeplace(int nCode) {
  const int n = int(tabLignes.size());
  switch (nCode) {
    case DEPLACE_PREMIERE:
      ++nMouvements;
      m_nPosition = n > 0 ? 0 : -1;
      return n > 0;
    case DEPLACE_SUIVANTE:
      // a move past the last row leaves the browse after it
      ++nMouvements;
      m_nPosition = m_nPosition + 1 < n ? m_nPosition + 1 : n;
      return m_nPosition < n;
    case DEPLACE_PRECEDENTE:
      ++nMouvements;
      m_nPosition = m_nPosition > 0 ? m_nPosition - 1 : -1;
      return m_nPosition >= 0;
    case DEPLACE_FIN:
      // Ending the browse is not counted in nMouvements.
      m_nPosition = -1;
      return TRUE;
    default:
      return FALSE;
  }
}

// A negative row clears the mark but leaves the browse where it was.
void CTableHoteVM::Selectionne(int nLigne) {
  nLigneMarquee = nLigne;
  // the selected row is the control's current row
  if (nLigne >= 0) m_nPosition = nLigne;
}

int CTableHoteVM::nGetIndiceColonne(const WCHAR* pszNom) {
  std::u16string s = pszNom != nullptr ? pszNom : u"";
  // The whole name is tried first, so a column whose own name has a dot is still found. The second
  // pass drops what precedes the first dot: "T.A.B" is then looked up as "A.B".
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < tabColonnes.size(); ++i)
      if (bMemeNom(tabColonnes[i].sNom, s.c_str())) return int(i);
    const size_t nPoint = s.find(u'.');
    if (nPoint == std::u16string::npos) break;
    s = s.substr(nPoint + 1);
  }
  return -1;
}

int CTableHoteVM::nGetIndiceColonneFiche(const WCHAR* pszNom) {
  for (size_t i = 0; i < tabSousObjets.size(); ++i) {
    const STSousObjet& st = tabSousObjets[i];
    // The index returned is the place in tabSousObjets, the same one pszGetSousObjet and
    // pclGetSousObjet take.
    if (st.pclObjet != nullptr && bMemeNom(st.sColonne.empty() ? st.pclObjet->sNom : st.sColonne, pszNom)) return int(i);
  }
  return -1;
}

const WCHAR* CTableHoteVM::pszGetSousObjet(int nIndice, int* pnGenre) {
  if (nIndice < 0 || size_t(nIndice) >= tabSousObjets.size() || tabSousObjets[size_t(nIndice)].pclObjet == nullptr)
    return nullptr;
  if (pnGenre != nullptr) *pnGenre = tabSousObjets[size_t(nIndice)].nGenre;
  return tabSousObjets[size_t(nIndice)].pclObjet->sNom.c_str();
}

IObjetFenetreHote* CTableHoteVM::pclGetSousObjet(int nIndice) {
  if (nIndice < 0 || size_t(nIndice) >= tabSousObjets.size() || tabSousObjets[size_t(nIndice)].pclObjet == nullptr)
    return nullptr;
  // The caller gets a reference of its own and must release it.
  tabSousObjets[size_t(nIndice)].pclObjet->AddRef();
  return tabSousObjets[size_t(nIndice)].pclObjet;
}

uintptr_t CTableHoteVM::nGetIdentifiant(const WCHAR* pszNom) {
  for (const STSousObjet& st : tabSousObjets)
    if (st.pclObjet != nullptr && bMemeNom(st.pclObjet->sNom, pszNom)) return st.pclObjet->nGetPoigneeVM();
  return 0;
}

const WCHAR* CTableHoteVM::pszGetTexteObjet(IObjetFenetreHote* pclObjet) {
  for (STSousObjet& st : tabSousObjets)
    if (st.pclObjet == pclObjet) return st.pclObjet->sTexte.c_str();
  return nullptr;
}

BOOL CTableHoteVM::bGetEntier(int32_t* pnValeur, int, const WCHAR* pszNom, BOOL bPropriete21) {
  // The row is ignored, and the name must match the key exactly, case included, unlike the lookups
  // through bMemeNom.
  const auto it = mapEntiers.find({pszNom != nullptr ? pszNom : u"", bPropriete21 ? 21 : 20});
  if (it == mapEntiers.end() || pnValeur == nullptr) return FALSE;
  *pnValeur = it->second;
  return TRUE;
}

BOOL CTableHoteVM::bLitPropriete(int nPropriete, STValeurHote* pstValeur) {
  switch (nPropriete) {
    case PROP_NB_LIGNES:
      return FENETRE_bEcritValeur(int32_t(tabLignes.size()), false, pstValeur);
    case PROP_SOURCE:
      return FENETRE_bEcritValeur(sSourceDonnees, false, pstValeur);
    default: {
      // Codes handled above never reach this map, so an entry stored under one of them has no
      // effect.
      const auto it = mapProprietes.find(nPropriete);
      return it != mapProprietes.end() && FENETRE_bEcritValeur(it->second, false, pstValeur);
    }
  }
}

// Caption, width, type and visibility need no valid row; a value or a shown text does, and fails
// when the browse is before the first row or after the last.
BOOL CTableHoteVM::bLitColonne(int nColonne, int nLigne, int nPropriete, STValeurHote* pstValeur) {
  if (!bColonne(nColonne)) return FALSE;
  const STColonne& st = tabColonnes[size_t(nColonne)];
  const auto Propre = [&](int nCode) -> BOOL {
    const auto it = st.mapProprietes.find(nCode);
    return it != st.mapProprietes.end() && FENETRE_bEcritValeur(it->second, false, pstValeur);
  };
  switch (nPropriete) {
    case PROP_TYPE:
      // a column of no type of its own holds values
      return Propre(PROP_TYPE) || FENETRE_bEcritValeur(int32_t(0), false, pstValeur);
    case PROP_LARGEUR:
      return FENETRE_bEcritValeur(int32_t(st.nLargeur), false, pstValeur);
    case PROP_LIBELLE:
      return FENETRE_bEcritValeur(st.sLibelle, false, pstValeur);
    case PROP_VISIBLE:
      return FENETRE_bEcritValeur(st.bVisible, false, pstValeur);
    case PROP_VALEUR:
    case PROP_TEXTE_AFFICHE: {
      if (!bLigne(nLigne)) return FALSE;
      const STLigne& stLigne = tabLignes[size_t(nLigne)];
      const size_t c = size_t(nColonne);
      // A row may have fewer cells than there are columns; the missing ones read as an empty
      // value.
      const CValeurVM xValeur = c < stLigne.tabCellules.size() ? stLigne.tabCellules[c] : CValeurVM();
      if (nPropriete == PROP_TEXTE_AFFICHE && c < stLigne.tabTextes.size() &&
          !std::holds_alternative<std::monostate>(stLigne.tabTextes[c]))
        return FENETRE_bEcritValeur(stLigne.tabTextes[c], true, pstValeur);
      return FENETRE_bEcritValeur(xValeur, nPropriete == PROP_TEXTE_AFFICHE, pstValeur);
    }
    default:
      break;
  }
  // A property set for this cell wins over the column's. Without a valid row, only the column's is
  // consulted.
  if (bLigne(nLigne)) {
    const auto& map = tabLignes[size_t(nLigne)].mapProprietesCellules;
    const auto it = map.find({nColonne, nPropriete});
    if (it != map.end()) return FENETRE_bEcritValeur(it->second, false, pstValeur);
  }
  return Propre(nPropriete);
}

BOOL CTableHoteVM::bLitLigne(int nLigne, int nPropriete, STValeurHote* pstValeur) {
  if (!bLigne(nLigne)) return FALSE;
  const STLigne& st = tabLignes[size_t(nLigne)];
  switch (nPropriete) {
    case PROP_VISIBLE:
      return FENETRE_bEcritValeur(st.bVisible, false, pstValeur);
    case PROP_REPLIEE:
      return FENETRE_bEcritValeur(st.bReplie, false, pstValeur);
    case PROP_NB_SOUS_LIGNES:
      return FENETRE_bEcritValeur(int32_t(nGetNbSousLignes(nLigne)), false, pstValeur);
    default:
      return FALSE;
  }
}

// Counts descendants at every depth, folded or hidden ones included, and stops at the first row no
// deeper than n. For levels 0, 1, 2, 1, 0, row 0 has 3 and row 1 has 1.
int CTableHoteVM::nGetNbSousLignes(int n) const {
  if (!bLigne(n)) return 0;
  int k = n + 1;
  while (bLigne(k) && tabLignes[size_t(k)].nNiveau > tabLignes[size_t(n)].nNiveau) ++k;
  // k is the first row outside the group, or the row count, so a last row gives 0.
  return k - n - 1;
}

}  // namespace klvm
