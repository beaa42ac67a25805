/*
 * Keeps the integers in one realloc'd block; nAjoute and pnElement both grow it through
 * bAssureCapacite, which may move it, so an address from pnElement holds only until the next
 * growth.
 */
#include "outputs/records/STTableauEntier.h"

#include <cstdlib>
#include <cstring>

STTableauEntier::~STTableauEntier() { std::free(pnDonnees); }

bool STTableauEntier::bAssureCapacite(int32_t n) {
  if (n <= nCapacite) return true;
  // Summed in 64 bits, so n + nPas cannot overflow; n = 5 with a step of 1 asks for 6.
  const int64_t nNouvelle = static_cast<int64_t>(n) + nPas;
  if (nNouvelle > INT32_MAX / static_cast<int64_t>(sizeof(int32_t))) return false;
  auto* pNouveau = static_cast<int32_t*>(std::realloc(pnDonnees, static_cast<size_t>(nNouvelle) * sizeof(int32_t)));
  if (pNouveau == nullptr) return false;  // the old elements stay as they were
  std::memset(pNouveau + nCapacite, 0, static_cast<size_t>(nNouvelle - nCapacite) * sizeof(int32_t));
  pnDonnees = pNouveau;
  nCapacite = static_cast<int32_t>(nNouvelle);
  return true;
}

int32_t STTableauEntier::nAjoute(int32_t nValeur) {
  if (nNombre == INT32_MAX || !bAssureCapacite(nNombre + 1)) return -1;
  pnDonnees[nNombre] = nValeur;
  return nNombre++;
}

int32_t* STTableauEntier::pnElement(int32_t i) {
  if (i < 0) return nullptr;
  if (i >= nNombre) {
    if (i == INT32_MAX || !bAssureCapacite(i + 1)) return nullptr;
    nNombre = i + 1;
  }
  return pnDonnees + i;
}

void STTableauEntier::Supprime(int32_t i, int32_t nCompte) {
  if (i < 0 || i >= nNombre || nCompte <= 0) return;
  if (nCompte > nNombre - i) nCompte = nNombre - i;
  // With 5 elements, i = 1 and nCompte = 2, the 5 - 1 - 2 = 2 elements from index 3 move to index
  // 1.
  std::memmove(pnDonnees + i, pnDonnees + i + nCompte, static_cast<size_t>(nNombre - i - nCompte) * sizeof(int32_t));
  nNombre -= nCompte;
}
