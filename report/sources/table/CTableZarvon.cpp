#include "report/sources/table/CTableZarvon.h"

#include <cstring>

#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "report/sources/framework/RQ.h"

bool CTableZarvon::bInitialise() {
  m_bParcours = false;
  m_tabSelection.clear();
  if (m_bSelection) {
    for (int k = 0;; ++k) {
      const int n = m_pclControle->nGetLigneSelectionnee(k);
      if (n < 0) break;
      m_tabSelection.push_back(n);
    }
    m_nNbLignes = int(m_tabSelection.size());
  } else {
    m_nNbLignes = m_pclControle->nGetNbLignes();
  }
  m_nNbColonnes = m_pclControle->nGetNbColonnes();
  return m_nNbLignes >= 0;
}

bool CTableZarvon::bPremiereLigne(bool) {
  if (m_nNbLignes <= 0) return false;
  m_nLigne = 0;
  m_nIndiceSelection = 0;
  if (m_bSelection) m_nLigneSelectionnee = m_tabSelection[0];
  m_bParcours = true;
  return true;
}

bool CTableZarvon::bLigneSuivante() {
  if (m_bSelection) {
    if (m_nIndiceSelection >= m_nNbLignes - 1) return false;
    m_nLigneSelectionnee = m_tabSelection[size_t(++m_nIndiceSelection)];
    return true;
  }
  // the last row is the last: no step past it
  if (m_nLigne + 1 >= m_nNbLignes) return false;
  ++m_nLigne;
  return true;
}

bool CTableZarvon::bLignePrecedente() {
  if (m_bSelection) {
    if (m_nIndiceSelection <= 0) return false;
    m_nLigneSelectionnee = m_tabSelection[size_t(--m_nIndiceSelection)];
    return true;
  }
  if (m_nLigne <= 0) return false;
  --m_nLigne;
  return true;
}

int CTableZarvon::nGetLigneCourante() const {
  if (!m_bParcours) return 0;
  return m_bSelection ? m_nIndiceSelection : m_nLigne;
}

void CTableZarvon::SelectionneLigne(int nLigne, bool bSelectionne) {
  if (m_bSelection && nLigne >= 0 && nLigne < m_nNbLignes) {
    m_nIndiceSelection = nLigne;
    m_nLigneSelectionnee = m_tabSelection[size_t(nLigne)];
  } else if (!m_bSelection) {
    m_nLigne = nLigne;
  }
  if (bSelectionne)
    SelectionneLigneCourante();
  else
    DeselectionneLigne();
}

void CTableZarvon::SelectionneLigneCourante() { m_pclControle->Selectionne(nGetLigne()); }

namespace {

void VersValeur(const STValeurHote& st, CAny* pclValeur) {
  STValeurRQ stRQ;
  stRQ.wType = st.wType;
  std::memcpy(stRQ.abZone, st.abZone, sizeof stRQ.abZone);
  RQ_VersValeur(stRQ, pclValeur);
}

}  // namespace

bool CTableZarvon::bLitValeurColonne(int nColonne, CAny* pclValeur, int nOptions) {
  const int nLigne = nGetLigne();
  if (nLigne < 0 || nColonne < 0 || nColonne >= m_nNbColonnes) return false;
  STValeurHote st;
  if (!m_pclControle->bLitCellule(nLigne, nColonne, (nOptions & OPTION_TEXTE_AFFICHE) != 0, &st)) return false;
  VersValeur(st, pclValeur);
  return true;
}

bool CTableZarvon::bTypeControleAccepte() const {
  const int n = nGetGenre();
  return n == ITableHote::eGENRE_TABLE || n == ITableHote::eGENRE_ARBRE;
}

bool CTableZarvon::bLitProprieteColonne(int nColonne, int nCode, CAny* pclValeur) const {
  STValeurHote st;
  if (!m_pclControle->bGetProprieteColonne(nColonne, nCode, &st)) return false;
  VersValeur(st, pclValeur);
  return true;
}

int CTableZarvon::nGetProprieteColonne(int nColonne, int nCode, int nDefaut) const {
  CAny clValeur;
  if (!bLitProprieteColonne(nColonne, nCode, &clValeur)) return nDefaut;
  int n = nDefaut;
  return clValeur.nGetEntier(&n) < 100 ? n : nDefaut;
}

bool CTableZarvon::bLitCellule(int nColonne, int nCode, CAny* pclValeur) const {
  STValeurHote st;
  if (!m_pclControle->bGetProprieteCellule(nGetLigne(), nColonne, nCode, &st)) return false;
  VersValeur(st, pclValeur);
  return true;
}

bool CTableZarvon::bLitPropriete(int nCode, CAny* pclValeur) const {
  STValeurHote st;
  if (!m_pclControle->bGetPropriete(nCode, &st)) return false;
  VersValeur(st, pclValeur);
  return true;
}

const WCHAR* CTableZarvon::pszGetNomSousObjet(int nColonne) const {
  const WCHAR* psz = m_pclControle->pszGetNomSousObjet(nColonne);
  return psz != nullptr ? psz : u"";
}

void CTableZarvon::GetLibelleColonne(int nColonne, CTString& clSortie) const {
  const WCHAR* psz = m_pclControle->pszGetLibelleColonne(nColonne);
  clSortie.Set(psz != nullptr ? psz : u"");
}

bool CTableZarvon::bLigneVisible() const {
  if (m_bSelection) return true;
  return m_nLigne >= 0 && m_pclControle->bLigneVisible(m_nLigne) != FALSE;
}

int CTableZarvon::nGetColonneArbre() const {
  return m_pclControle->nGetGenre() == ITableHote::eGENRE_ARBRE ? m_pclControle->nGetColonneArbre() : -1;
}

int CTableZarvon::nGetNiveauLigne(int nLigne) const {
  return m_pclControle->nGetGenre() == ITableHote::eGENRE_ARBRE ? m_pclControle->nGetNiveauLigne(nLigne) : 0;
}

int CTableZarvon::nGetIndiceColonne(const WCHAR* pszNom) const {
  if (pszNom == nullptr) return -1;
  for (int i = 0; i < m_nNbColonnes; ++i) {
    const WCHAR* psz = m_pclControle->pszGetNomColonne(i);
    if (psz != nullptr && TXT_nCompareLangue(psz, pszNom, 3) == 0) return i;
  }
  return -1;
}

bool CTableZarvon::bGetSourceControle(CTString& clSortie) const {
  const WCHAR* psz = m_pclControle->pszGetSourceDonnees();
  clSortie.Set(psz != nullptr ? psz : u"");
  return !clSortie.bEstVide();
}
