/*
 * Allocates, resizes and frees a record whose block is sized to exactly its count, so count and
 * capacity always move together. The record does not hold the element size: callers must pass the
 * same one on each call. TABC_Init comes first, because the other operations read the pointer it
 * sets.
 */
#include "foundation/containers/TABC.h"

#include <cstring>

#include "foundation/memory/TAS.h"

void TABC_Init(TABC* pTab, uint32_t nTailleElement, uint32_t nNombre) {
  pTab->pDonnees = nNombre ? TAS_pAlloue(size_t(nTailleElement) * nNombre) : nullptr;
  // a refused allocation leaves an empty record rather than a count without data
  pTab->nNombre = pTab->nCapacite = pTab->pDonnees ? nNombre : 0;
}

void TABC_Libere(TABC* pTab) {
  if (pTab->pDonnees == nullptr) return;
  TAS_Libere(pTab->pDonnees);
  pTab->pDonnees = nullptr;
  pTab->nNombre = pTab->nCapacite = 0;
}

BOOL TABC_Redimensionne(TABC* pTab, uint32_t nTailleElement, uint32_t nNombre, BOOL bRemplitZero) {
  if (nNombre == pTab->nNombre) return TRUE;
  if (nNombre == 0) {
    TAS_Libere(pTab->pDonnees);
    pTab->pDonnees = nullptr;
    pTab->nNombre = pTab->nCapacite = 0;
    return TRUE;
  }
  const bool bNeuf = pTab->pDonnees == nullptr;
  void* p = TAS_pRealloue(pTab->pDonnees, size_t(nTailleElement) * nNombre);
  if (p == nullptr) return FALSE;
  if (bRemplitZero) {
    // Only elements past the old count are cleared: going from 4 to 10 zeroes the last 6. A record
    // without a block is cleared from the start.
    const uint32_t nDepuis = bNeuf ? 0 : pTab->nNombre;
    if (nNombre > nDepuis) std::memset(static_cast<char*>(p) + size_t(nDepuis) * nTailleElement, 0, size_t(nNombre - nDepuis) * nTailleElement);
  }
  pTab->pDonnees = p;
  pTab->nNombre = pTab->nCapacite = nNombre;
  return TRUE;
}
