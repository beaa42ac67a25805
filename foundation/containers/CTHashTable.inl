// Bodies of the CTHashTable template.
#pragma once
#include <new>

template <typename V, typename K>
CTHashTable<V, K>::CTHashTable(uint32_t nAlveoles) {
  m_pAlveoles = new (std::nothrow) CListeCurseur[nAlveoles ? nAlveoles : 1];
  if (m_pAlveoles == nullptr) return;
  m_nAlveoles = nAlveoles ? nAlveoles : 1;
  for (uint32_t i = 0; i < m_nAlveoles; ++i) m_pAlveoles[i].Init(sizeof(STEnregistrement));
}

template <typename V, typename K>
CTHashTable<V, K>::~CTHashTable() {
  delete[] m_pAlveoles;  // each list frees its nodes
}

template <typename V, typename K>
BOOL CTHashTable<V, K>::pAjoute(K nCle, V valeur) {
  if (m_nAlveoles == 0) return FALSE;
  const STEnregistrement enr{nCle, valeur};
  if (!__Liste(nCle).Insere(&enr, TRUE)) return FALSE;
  ++m_nNombre;
  return TRUE;
}

template <typename V, typename K>
BOOL CTHashTable<V, K>::bCherche(K nCle, V* pValeur, K* pCle) const {
  if (m_nAlveoles == 0) return FALSE;
  for (auto* pNoeud = __Liste(nCle).pGetTete(); pNoeud != nullptr; pNoeud = pNoeud->pSuivant) {
    const auto* pEnr = static_cast<const STEnregistrement*>(pNoeud->pEnregistrement());
    if (bEgal(pEnr->nCle, nCle)) {
      if (pValeur) *pValeur = pEnr->valeur;
      if (pCle) *pCle = pEnr->nCle;
      return TRUE;
    }
  }
  return FALSE;
}

template <typename V, typename K>
BOOL CTHashTable<V, K>::bSupprime(K nCle) {
  if (m_nAlveoles == 0) return FALSE;
  CListeCurseur& clListe = __Liste(nCle);
  clListe.Debut();
  for (void* p = clListe.pGetCourant(); p != nullptr; clListe.Suivant(), p = clListe.pGetCourant()) {
    if (bEgal(static_cast<STEnregistrement*>(p)->nCle, nCle)) {
      clListe.SupprimeCourant();
      --m_nNombre;
      return TRUE;
    }
  }
  return FALSE;
}

template <typename V, typename K>
void CTHashTable<V, K>::Vide() {
  if (m_nNombre != 0) {
    for (uint32_t i = 0; i < m_nAlveoles; ++i) m_pAlveoles[i].Vide();
  }
  m_nNombre = 0;
}

template <typename V, typename K>
template <typename F>
void CTHashTable<V, K>::PourChaque(F&& f) const {
  for (uint32_t i = 0; i < m_nAlveoles; ++i) {
    for (auto* pNoeud = m_pAlveoles[i].pGetTete(); pNoeud != nullptr; pNoeud = pNoeud->pSuivant) {
      const auto* pEnr = static_cast<const STEnregistrement*>(pNoeud->pEnregistrement());
      f(pEnr->nCle, pEnr->valeur);
    }
  }
}
