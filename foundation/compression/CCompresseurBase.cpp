/*
 * Reads and writes the container header: the method in byte 0, a size in bytes 1 to 4 and, for
 * methods 2 and 4, the original size in bytes 5 to 8. The size queries work on the pointer they
 * are given, while the copy routines use the ranges set on the engine beforehand.
 */
#include "foundation/compression/CCompresseurBase.h"

#include <climits>
#include <cstring>

#include "foundation/buffers/Octets.h"

int CCompresseurBase::nGetTailleCompressee(const void* pConteneur, uint32_t nDisponible) const {
  const auto* p = static_cast<const uint8_t*>(pConteneur);
  if (!p || nDisponible < TAILLE_ENTETE_STOCKEE) return -1;
  uint64_t nTotal;
  switch (p[0]) {
    case METHODE_STOCKEE:
      // Added in 64 bits so that a huge declared size cannot wrap: 0xFFFFFFFF + 5 stays above
      // INT_MAX and yields -1.
      nTotal = uint64_t{octets::nLitU32(p + 1)} + TAILLE_ENTETE_STOCKEE;
      break;
    case METHODE_2:
    case METHODE_LZW:
      if (nDisponible < TAILLE_ENTETE_LZW) return -1;
      nTotal = uint64_t{octets::nLitU32(p + 1)} + TAILLE_ENTETE_LZW;
      break;
    default:
      return -1;
  }
  return nTotal > INT_MAX ? -1 : static_cast<int>(nTotal);
}

int CCompresseurBase::nGetTailleOriginale(const void* pConteneur, uint32_t nDisponible) const {
  const auto* p = static_cast<const uint8_t*>(pConteneur);
  if (!p || nDisponible < TAILLE_ENTETE_STOCKEE) return -1;
  uint32_t nTaille;
  switch (p[0]) {
    case METHODE_STOCKEE:
      nTaille = octets::nLitU32(p + 1);
      break;
    case METHODE_2:
    case METHODE_LZW:
      if (nDisponible < TAILLE_ENTETE_LZW) return -1;
      nTaille = octets::nLitU32(p + 5);
      break;
    default:
      return -1;
  }
  return nTaille > INT_MAX ? -1 : static_cast<int>(nTaille);
}

// Checks no capacity: the caller must already have room for 5 or 11 bytes. The stored form ignores
// nTaillePaquet, since its payload is the input itself.
void CCompresseurBase::EcritEntete(uint8_t nMethode, uint32_t nTaillePaquet) {
  m_pSortie[0] = nMethode;
  if (nMethode == METHODE_STOCKEE) {
    octets::EcritU32(m_pSortie + 1, m_nTailleEntree);
    return;
  }
  octets::EcritU32(m_pSortie + 1, nTaillePaquet);
  octets::EcritU32(m_pSortie + 5, m_nTailleEntree);
  m_pSortie[9] = 0;
  m_pSortie[10] = 0;
}

int CCompresseurBase::nCopieStockee() {
  // The input limit is tested before the addition, so size + 5 cannot wrap; 10 input bytes need a
  // capacity of 15.
  if (!m_pSortie || m_nTailleEntree > TAILLE_ENTREE_MAX || m_nCapaciteSortie < m_nTailleEntree + TAILLE_ENTETE_STOCKEE) return 0;
  EcritEntete(METHODE_STOCKEE, m_nTailleEntree);
  if (m_nTailleEntree) std::memmove(m_pSortie + TAILLE_ENTETE_STOCKEE, m_pEntree, m_nTailleEntree);
  return static_cast<int>(m_nTailleEntree + TAILLE_ENTETE_STOCKEE);
}

int CCompresseurBase::nLitStockee() {
  // This minimum also keeps the subtraction of the header size below from wrapping.
  if (!m_pEntree || m_nTailleEntree < TAILLE_ENTETE_STOCKEE) return 0;
  const uint32_t nTaille = octets::nLitU32(m_pEntree + 1);
  // the stored bytes must all be present, fit the output and stay within the configured limit
  if (nTaille > m_nTailleEntree - TAILLE_ENTETE_STOCKEE || nTaille > m_nCapaciteSortie ||
      nTaille > nGetTailleMaxDecompressee() || nTaille > INT_MAX)
    return 0;
  if (nTaille) std::memmove(m_pSortie, m_pEntree + TAILLE_ENTETE_STOCKEE, nTaille);
  return static_cast<int>(nTaille);
}
