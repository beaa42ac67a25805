/*
 * Sums a range word by word, then byte by byte; CCryptHomeMade masks single-byte ranges with the
 * result.
 */
#include "foundation/cipher/TXTSommeControle.h"

#include "foundation/buffers/Octets.h"

uint16_t TXT_nSommeControle16(const void* pOctets, uint32_t nTaille) {
  const auto* p = static_cast<const uint8_t*>(pOctets);
  uint32_t nSomme = 0;
  uint32_t i = 0;
  for (; i + 4 <= nTaille; i += 4) nSomme += octets::nLitU32(p + i);
  for (; i < nTaille; ++i) nSomme += p[i];
  // A sum of 0x0002000C folds to 0x000E; a carry out of the fold is dropped.
  return static_cast<uint16_t>(nSomme + (nSomme >> 16));
}
