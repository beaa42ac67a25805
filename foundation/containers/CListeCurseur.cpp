/*
 * Keeps copies of fixed-size records in linked nodes and tracks a current node together with its
 * index. Insertion and removal work at that cursor and leave it on a neighbouring or new node, so
 * each step must keep m_pCourant and m_nIndexCourant in line. The cursor may also stand past the
 * end, with a null node and an index equal to the count.
 */
#include "foundation/containers/CListeCurseur.h"

#include <cstring>

#include "foundation/memory/TAS.h"

// Frees nothing: on a filled list the nodes must go first, as Vide does.
void CListeCurseur::Init(uint32_t nTailleEnregistrement) {
  m_pTete = m_pQueue = m_pCourant = nullptr;
  m_nTailleEnregistrement = nTailleEnregistrement;
  m_nNombre = 0;
  m_nIndexCourant = -1;
}

void CListeCurseur::Vide() {
  for (STNoeud* p = m_pTete; p != nullptr;) {
    STNoeud* pSuivant = p->pSuivant;
    TAS_Libere(p);
    p = pSuivant;
  }
  // the record size stays, so that the list can be filled again
  Init(m_nTailleEnregistrement);
}

BOOL CListeCurseur::Insere(const void* pEnregistrement, BOOL bAvant) {
  // Node and record share one block, so one TAS_Libere frees both.
  auto* pNoeud = static_cast<STNoeud*>(TAS_pAlloue(sizeof(STNoeud) + m_nTailleEnregistrement));
  if (pNoeud == nullptr) return FALSE;
  if (m_nTailleEnregistrement) std::memcpy(pNoeud->pEnregistrement(), pEnregistrement, m_nTailleEnregistrement);
  if (m_pTete == nullptr) {
    pNoeud->pSuivant = pNoeud->pPrecedent = nullptr;
    m_pTete = m_pQueue = m_pCourant = pNoeud;
    m_nNombre = 1;
    m_nIndexCourant = 0;
    return TRUE;
  }
  if (m_pCourant == nullptr) {  // the cursor ran past the end: insert at the tail
    m_pCourant = m_pQueue;
    m_nIndexCourant = m_nNombre - 1;
    bAvant = FALSE;
  }
  // Inserted before the cursor, the new node takes over its index; inserted after, the index rises
  // by one. With the cursor at 1 the new record is at 1 or 2.
  if (bAvant) {
    pNoeud->pSuivant = m_pCourant;
    pNoeud->pPrecedent = m_pCourant->pPrecedent;
    if (m_pCourant->pPrecedent) m_pCourant->pPrecedent->pSuivant = pNoeud;
    else m_pTete = pNoeud;
    m_pCourant->pPrecedent = pNoeud;
  } else {
    pNoeud->pPrecedent = m_pCourant;
    pNoeud->pSuivant = m_pCourant->pSuivant;
    if (m_pCourant->pSuivant) m_pCourant->pSuivant->pPrecedent = pNoeud;
    else m_pQueue = pNoeud;
    m_pCourant->pSuivant = pNoeud;
    ++m_nIndexCourant;
  }
  m_pCourant = pNoeud;
  ++m_nNombre;
  return TRUE;
}

void CListeCurseur::SupprimeCourant() {
  STNoeud* p = m_pCourant;
  if (p == nullptr) return;
  if (p->pPrecedent) p->pPrecedent->pSuivant = p->pSuivant;
  else m_pTete = p->pSuivant;
  if (p->pSuivant) p->pSuivant->pPrecedent = p->pPrecedent;
  else m_pQueue = p->pPrecedent;
  --m_nNombre;
  // The cursor falls back to the previous record, so Suivant then leads to the one after the
  // removed record. Removing the head instead puts the cursor on the new head, still at index 0.
  if (p->pPrecedent) {
    m_pCourant = p->pPrecedent;
    --m_nIndexCourant;
  } else {
    m_pCourant = m_pTete;
    if (m_pTete == nullptr) m_nIndexCourant = -1;
  }
  TAS_Libere(p);
}

void CListeCurseur::Suivant() {
  if (m_pCourant == nullptr) return;
  m_pCourant = m_pCourant->pSuivant;
  ++m_nIndexCourant;
}

// Unlike Suivant, stays on the last record when there is no next one.
void* CListeCurseur::pSuivant() {
  if (m_pCourant == nullptr || m_pCourant->pSuivant == nullptr) return nullptr;
  m_pCourant = m_pCourant->pSuivant;
  ++m_nIndexCourant;
  return m_pCourant->pEnregistrement();
}

void* CListeCurseur::pGetCourant() const { return m_pCourant ? m_pCourant->pEnregistrement() : nullptr; }

void CListeCurseur::Debut() {
  m_pCourant = m_pTete;
  m_nIndexCourant = m_pTete ? 0 : -1;
}
