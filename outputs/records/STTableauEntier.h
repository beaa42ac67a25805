// A growable array of 32-bit integers, kept as plain C memory so that its layout and growth
// are the same wherever it is embedded (line-height caches, layer lists, part indexes).
#pragma once
#include <cstdint>

struct STTableauEntier {
  int32_t nNombre = 0;          // elements in use
  int32_t* pnDonnees = nullptr; // allocated with the C allocator
  int32_t nCapacite = 0;        // elements allocated
  uint16_t nPas = 1;            // extra room added at each growth

  explicit STTableauEntier(uint16_t nPasCroissance = 1) : nPas(nPasCroissance) {}
  ~STTableauEntier();
  STTableauEntier(const STTableauEntier&) = delete;
  STTableauEntier& operator=(const STTableauEntier&) = delete;

  // Appends the value; its index, or -1 when the array could not grow.
  int32_t nAjoute(int32_t nValeur);
  // Address of element i (i >= 0), growing the array to i + 1 elements first when needed;
  // null when the array could not grow.
  int32_t* pnElement(int32_t i);
  // Removes nCompte elements from index i (clipped to those in use); the rest move down.
  void Supprime(int32_t i, int32_t nCompte);

 private:
  // Room for at least n elements: the capacity becomes n + step, new elements are 0.
  bool bAssureCapacite(int32_t n);
};
