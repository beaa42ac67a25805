/*
 * Holds one heap block and its size, replacing the block whenever the size changes. SetContenu
 * relies on SetTaille for the block and then copies the bytes in, after saving them first if they
 * come from the block itself.
 */
#include "foundation/containers/CSimpleBuffer.h"

#include <cstring>
#include <vector>

#include "foundation/memory/TAS.h"

CSimpleBuffer::CSimpleBuffer(const void* pOctets, uint32_t nTaille) { SetContenu(pOctets, nTaille); }

CSimpleBuffer::~CSimpleBuffer() { TAS_Libere(m_pDonnees); }

void CSimpleBuffer::SetContenu(const void* pOctets, uint32_t nTaille) {
  // the bytes may lie in the current block, which SetTaille frees
  const bool bInterne = pOctets != nullptr && m_pDonnees != nullptr && pOctets >= m_pDonnees &&
                        static_cast<const char*>(pOctets) < static_cast<const char*>(m_pDonnees) + m_nTaille;
  if (bInterne) {
    // Limits the copy to what the block holds: 8 bytes asked from offset 4 of a 10-byte block save
    // 6.
    const size_t nReste = static_cast<const char*>(m_pDonnees) + m_nTaille - static_cast<const char*>(pOctets);
    const std::vector<char> tabCopie(static_cast<const char*>(pOctets),
                                     static_cast<const char*>(pOctets) + (nTaille < nReste ? nTaille : nReste));
    SetTaille(nTaille);
    if (m_pDonnees != nullptr) std::memcpy(m_pDonnees, tabCopie.data(), tabCopie.size());
    return;
  }
  SetTaille(nTaille);
  // A null pOctets only sets the size, and a refused block copies nothing.
  if (m_pDonnees != nullptr && pOctets != nullptr && nTaille > 0) std::memcpy(m_pDonnees, pOctets, nTaille);
}

void CSimpleBuffer::SetTaille(uint32_t nTaille) {
  // An equal size keeps the block and its bytes.
  if (nTaille == m_nTaille) return;
  TAS_Libere(m_pDonnees);
  m_nTaille = nTaille;
  m_pDonnees = nTaille ? TAS_pAlloue(nTaille) : nullptr;
  if (m_pDonnees == nullptr) m_nTaille = 0;  // a size without data would invite reads past nothing
}
