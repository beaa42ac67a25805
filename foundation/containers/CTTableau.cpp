/*
 * Stores elements of one fixed size in a single heap block, with a count of used slots and a
 * capacity. Operations that add elements grow the block through Agrandit first, and when that
 * fails they return without storing or reporting anything. Reserve and SetAtAgrandit get a growth
 * of an exact size by lending Agrandit a temporary step in m_nPas, then putting the old one back.
 * Init must run before elements are stored, since slot addresses are computed from the element
 * size.
 */
#include "foundation/containers/CTTableau.h"

#include <cstring>

#include "foundation/memory/TAS.h"

namespace {
// a step-1 array past 100 small elements grows by 20 at a time
constexpr int nPAS_GRAND = 20;
constexpr int nSEUIL_PAS_1 = 100;
constexpr uint32_t nTAILLE_PETITE = 256;
}  // namespace

void bRenvoieVide() {}
int nRenvoieZero() { return 0; }

CTableauDeBuffer::~CTableauDeBuffer() { TAS_Libere(m_pDonnees); }

void CTableauDeBuffer::Init(uint32_t nTailleElement, int nPas, int nReserve30) {
  m_nTailleElement = nTailleElement;
  m_nPas = nPas;
  m_nReserve30 = nReserve30;
  m_nNombre = 0;
  m_nCapacite = 0;
  m_pDonnees = nullptr;
}

// Element size and step survive, so the array can be filled again without another Init.
void CTableauDeBuffer::Libere() {
  if (m_pDonnees == nullptr) return;
  TAS_Libere(m_pDonnees);
  m_pDonnees = nullptr;
  m_nNombre = 0;
  m_nCapacite = 0;
}

BOOL CTableauDeBuffer::Agrandit() {
  int nPas = m_nPas;
  // With step 1, capacity 100 still grows to 101, but 101 jumps to 121. Elements above 256 bytes
  // keep growing one at a time.
  if (nPas == 1 && m_nCapacite > nSEUIL_PAS_1 && m_nTailleElement <= nTAILLE_PETITE) nPas = nPAS_GRAND;
  // The sum is made in 64 bits so that a capacity near the int limit is refused instead of
  // wrapping negative.
  if (nPas < 1 || int64_t(m_nCapacite) + nPas > INT32_MAX) return FALSE;
  // a byte size past 32 bits is refused as the heap would refuse it
  const uint64_t nOctets = uint64_t(m_nTailleElement) * uint64_t(m_nCapacite + nPas);
  void* p = TAS_pRealloue(m_pDonnees, nOctets > 0xFFFFFFFFu ? 0x100000000ull : nOctets);
  if (p == nullptr) return FALSE;  // the old data, count and capacity stay
  m_pDonnees = p;
  m_nCapacite += nPas;
  return TRUE;
}

void CTableauDeBuffer::Ajoute(const void* pElement) {
  if (m_nNombre == m_nCapacite && !Agrandit()) return;
  std::memcpy(pElement_(m_nNombre), pElement, m_nTailleElement);
  ++m_nNombre;
}

void CTableauDeBuffer::Reserve(int n) {
  if (n <= 0) return;
  const int64_t nManque = int64_t(m_nNombre) + n - m_nCapacite;
  if (nManque <= 0) return;
  const int nPas = m_nPas < 1 ? 1 : m_nPas;
  // The shortfall is rounded up to whole steps. With 5 elements, capacity 20, step 20 and n = 40,
  // 25 slots are missing, so one growth of 40 gives capacity 60.
  const int64_t nPasUnique = ((nManque - 1) / nPas + 1) * nPas;
  if (nPasUnique > INT32_MAX) return;
  const int nAncien = m_nPas;
  m_nPas = int(nPasUnique);
  Agrandit();
  m_nPas = nAncien;
}

void CTableauDeBuffer::InsereA(const void* pElement, int nIndex) {
  if (nIndex < 0 || nIndex > m_nNombre) return;
  if (m_nNombre == m_nCapacite && !Agrandit()) return;
  // The two ranges overlap, hence memmove. An index equal to the count moves zero bytes and simply
  // appends.
  std::memmove(pElement_(nIndex + 1), pElement_(nIndex), size_t(m_nNombre - nIndex) * m_nTailleElement);
  std::memcpy(pElement_(nIndex), pElement, m_nTailleElement);
  ++m_nNombre;
}

void CTableauDeBuffer::SetElement(const void* pElement, int nIndex) {
  if (nIndex >= 0 && nIndex < m_nNombre) std::memcpy(pElement_(nIndex), pElement, m_nTailleElement);
}

void CTableauDeBuffer::SetAtAgrandit(int nIndex, const void* pElement, const void* pRemplissage) {
  if (nIndex < 0) return;
  if (nIndex < m_nNombre) {
    SetElement(pElement, nIndex);
    return;
  }
  if (nIndex == m_nNombre) {
    Ajoute(pElement);
    return;
  }
  if (nIndex >= m_nCapacite) {
    // one growth that leaves capacity = index + step
    const int nAncien = m_nPas;
    // With capacity 20, step 20 and index 50, the growth is 50 and the capacity becomes 70.
    const int64_t nPasUnique = int64_t(m_nPas) - m_nCapacite + nIndex;
    if (nPasUnique < 1 || nPasUnique > INT32_MAX) return;
    m_nPas = int(nPasUnique);
    const BOOL bOk = Agrandit();
    m_nPas = nAncien;
    if (!bOk) return;
  }
  // The slots skipped between the old last element and nIndex get the filler, so the new count
  // covers no unwritten slot.
  for (int i = m_nNombre; i < nIndex; ++i) std::memcpy(pElement_(i), pRemplissage, m_nTailleElement);
  std::memcpy(pElement_(nIndex), pElement, m_nTailleElement);
  m_nNombre = nIndex + 1;
}

void CTableauDeBuffer::Supprime(int nIndex, int n) {
  if (n <= 0 || nIndex < 0 || nIndex >= m_nNombre) return;
  // Removal is cut at the end of the array: from 10 elements, index 7 with n = 50 removes 3 and
  // moves nothing.
  if (n > m_nNombre - nIndex) n = m_nNombre - nIndex;
  if (nIndex + n < m_nNombre)
    std::memmove(pElement_(nIndex), pElement_(nIndex + n), size_t(m_nNombre - nIndex - n) * m_nTailleElement);
  m_nNombre -= n;
}

void CTableauDeBuffer::SupprimeFin(int n) {
  if (n <= 0) return;
  m_nNombre = n >= m_nNombre ? 0 : m_nNombre - n;
}

void CTableauDeBuffer::Transfere(CTableauDeBuffer& clAutre) {
  // Without this test, a transfer to itself would free the block and then keep pointing at it.
  if (&clAutre == this) return;
  TAS_Libere(m_pDonnees);
  // Element size and step do not travel with the block, so both arrays must use the same element
  // size.
  m_pDonnees = clAutre.m_pDonnees;
  m_nNombre = clAutre.m_nNombre;
  m_nCapacite = clAutre.m_nCapacite;
  clAutre.m_pDonnees = nullptr;
  clAutre.m_nNombre = 0;
  clAutre.m_nCapacite = 0;
}

void CTableauDeBuffer::SetDonnees(const void* pElement, int n) {
  if (n <= 0) return;
  const uint64_t nOctets = uint64_t(m_nTailleElement) * uint64_t(n);
  void* p = TAS_pAlloue(nOctets > 0xFFFFFFFFu ? 0x100000000ull : nOctets);
  if (p == nullptr) return;
  // The old block is freed only once the new one exists, so a refusal leaves the content as it
  // was.
  TAS_Libere(m_pDonnees);
  m_pDonnees = p;
  m_nNombre = m_nCapacite = n;
  for (int i = 0; i < n; ++i) std::memcpy(pElement_(i), pElement, m_nTailleElement);
}

void CTableauDeBuffer::CopieDonnees(const void* pElement, int n) { SetDonnees(pElement, n); }

void CTableauDeBuffer::Compacte() {
  if (m_nNombre == 0) {
    TAS_Libere(m_pDonnees);
    m_pDonnees = nullptr;
    m_nCapacite = 0;
    return;
  }
  void* p = TAS_pRealloue(m_pDonnees, size_t(m_nNombre) * m_nTailleElement);
  if (p == nullptr) return;  // a block too large is still a valid one
  m_pDonnees = p;
  m_nCapacite = m_nNombre;
}
