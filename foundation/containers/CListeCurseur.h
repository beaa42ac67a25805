// A doubly linked list of fixed-size records with a cursor.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CListeCurseur {
 public:
  struct STNoeud {
    STNoeud* pSuivant;
    STNoeud* pPrecedent;
    // the record's bytes follow
    void* pEnregistrement() { return this + 1; }
  };

  CListeCurseur() = default;
  explicit CListeCurseur(uint32_t nTailleEnregistrement) { Init(nTailleEnregistrement); }
  CListeCurseur(const CListeCurseur&) = delete;
  CListeCurseur& operator=(const CListeCurseur&) = delete;
  ~CListeCurseur() { Vide(); }

  void Init(uint32_t nTailleEnregistrement);
  void Vide();
  // Links a copy of the record before or after the cursor; the cursor moves to it. False when
  // the node cannot be allocated.
  BOOL Insere(const void* pEnregistrement, BOOL bAvant);
  void SupprimeCourant();
  void Suivant();
  void* pSuivant();
  void* pGetCourant() const;
  void Debut();  // cursor back to the head (index 0, -1 when empty)

  int nGetNombre() const { return m_nNombre; }
  int nGetIndexCourant() const { return m_nIndexCourant; }
  STNoeud* pGetTete() const { return m_pTete; }
  uint32_t nGetTailleEnregistrement() const { return m_nTailleEnregistrement; }

 private:
  STNoeud* m_pTete = nullptr;
  STNoeud* m_pQueue = nullptr;
  STNoeud* m_pCourant = nullptr;
  uint32_t m_nTailleEnregistrement = 0;
  int32_t m_nNombre = 0;
  int32_t m_nIndexCourant = -1;
};
