// A buffer's handle on the process-wide engine: it keeps the buffer's input and output ranges
// and hands them to the engine for one call at a time, under the engine's lock.
#pragma once
#include <cstdint>

#include "foundation/compression/CCompresseurBase.h"

class CCompresseur {
 public:
  // Method 4 (LZW) when bCompresse is set, else 0 (stored).
  explicit CCompresseur(bool bCompresse);
  CCompresseur(const CCompresseur&) = delete;
  CCompresseur& operator=(const CCompresseur&) = delete;
  virtual ~CCompresseur() = default;

  void SetEntree(const void* pEntree, uint32_t nTaille) { m_pEntree = pEntree; m_nTailleEntree = nTaille; }
  void SetSortie(void* pSortie, uint32_t nCapacite) { m_pSortie = pSortie; m_nCapaciteSortie = nCapacite; }
  uint32_t nGetTailleEntree() const { return m_nTailleEntree; }

  // The container size written, 0 on failure.
  int bCompresse();
  // The uncompressed size; -1 or 0 on failure (the container's method byte decides the decoding).
  int bDecompresse();

  int nGetTailleCompressee(const void* pConteneur, uint32_t nDisponible) const { return m_pclMoteur->nGetTailleCompressee(pConteneur, nDisponible); }
  int nGetTailleOriginale(const void* pConteneur, uint32_t nDisponible) const { return m_pclMoteur->nGetTailleOriginale(pConteneur, nDisponible); }
  uint32_t nGetTailleMaxSortie(uint32_t nTailleEntree) const { return m_pclMoteur->nGetTailleMaxSortie(nTailleEntree); }
  uint8_t nGetMethode() const { return m_nMethode; }

 private:
  template <class F>
  int __nAppelle(F fOperation);

  CCompresseurBase* m_pclMoteur;
  uint8_t m_nMethode;
  const void* m_pEntree = nullptr;
  uint32_t m_nTailleEntree = 0;
  void* m_pSortie = nullptr;
  uint32_t m_nCapaciteSortie = 0;
};
