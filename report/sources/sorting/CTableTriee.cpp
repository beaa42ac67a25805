/*
 * Collects one entry per record with its key, sorts the entries by key, then drops the keys and
 * leaves the positions in sorted order. Entries point into blocks owned by the table, so the
 * caller's key bytes are copied when an entry is added. Sorting clears those pointers before the
 * blocks go, and emptying discards both. Entries are added first and sorted once.
 */
#include "report/sources/sorting/CTableTriee.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr size_t TAILLE_BLOC = 1 << 20;

// Length words lie unaligned among packed sub-keys, hence the memcpy: after a 3-byte sub-key the
// next word starts at offset 7.
uint32_t nLit32(const uint8_t* p) {
  uint32_t n;
  std::memcpy(&n, p, 4);
  return n;
}

// Byte comparison over the longer length, the shorter one read as padded (with 0, or 0xFF for a
// descending key, whose bytes are inverted).
int nCompareComplete(const uint8_t* a, uint32_t na, const uint8_t* b, uint32_t nb, uint8_t nRemplissage) {
  const uint32_t n = std::min(na, nb);
  if (const int r = n == 0 ? 0 : std::memcmp(a, b, n)) return r;
  const uint8_t* pReste = na > nb ? a + n : b + n;
  // With padding 0, {05} against {05,01} finds 01 above the padding on b's side and gives -1; with
  // padding 0xFF the same bytes give 1.
  for (uint32_t i = 0; i < (na > nb ? na : nb) - n; ++i)
    if (pReste[i] != nRemplissage) return (pReste[i] > nRemplissage) == (na > nb) ? 1 : -1;
  return 0;
}

uint32_t nLongueur(uint32_t nMot) { return nMot & ~CLE_SOUSCLE_DECROISSANTE; }

}  // namespace

uint8_t* CTableTriee::__pReserve(uint32_t nOctets) {
  if (nOctets == 0) return nullptr;
  if (m_aBlocs.empty() || m_nLibreBloc < nOctets) {
    const size_t nTaille = std::max<size_t>(TAILLE_BLOC, nOctets);
    std::unique_ptr<uint8_t[]> p(new (std::nothrow) uint8_t[nTaille]);
    if (!p) return nullptr;
    m_aBlocs.push_back(std::move(p));
    m_nLibreBloc = nTaille;
    m_nTailleDernier = nTaille;
  }
  // The first free byte: after a 10-byte key in a fresh block, the next key starts at offset 10.
  // What is left of an earlier block is never reused.
  uint8_t* p = m_aBlocs.back().get() + (m_nTailleDernier - m_nLibreBloc);
  m_nLibreBloc -= nOctets;
  m_nOctetsCles += nOctets;
  return p;
}

bool CTableTriee::bAjoute(int64_t nPosition, const uint8_t* pCle, uint32_t nCle) {
  STEntreeTri st;
  st.nPosition = nPosition;
  if (pCle != nullptr && nCle > 0) {
    uint8_t* p = __pReserve(nCle);
    if (p == nullptr) return false;
    std::memcpy(p, pCle, nCle);
    st.pCle = p;
    st.nCle = nCle;
  }
  try {
    m_aEntrees.push_back(st);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CTableTriee::bAjouteSousCles(int64_t nPosition, const std::vector<std::pair<const uint8_t*, uint32_t>>& aSousCles) {
  uint32_t nTotal = 0;
  // The flag is masked out of the size: sub-keys of 3 and 5 bytes take 7 + 9 = 16 bytes.
  for (const auto& [p, n] : aSousCles) nTotal += 4 + nLongueur(n);
  STEntreeTri st;
  st.nPosition = nPosition;
  st.nSousCles = uint32_t(aSousCles.size());
  st.nCle = nTotal;
  if (nTotal > 0) {
    uint8_t* p = __pReserve(nTotal);
    if (p == nullptr) return false;
    st.pCle = p;
    for (const auto& [pSous, n] : aSousCles) {
      // The word keeps its descending flag, from which nCompareEntrees picks the padding.
      std::memcpy(p, &n, 4);
      if (nLongueur(n) > 0) std::memcpy(p + 4, pSous, nLongueur(n));
      p += 4 + nLongueur(n);
    }
  }
  try {
    m_aEntrees.push_back(st);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int CTableTriee::nCompareEntrees(const STEntreeTri& a, const STEntreeTri& b) {
  // The form is chosen from a alone, so both entries must be of the same kind.
  if (a.nSousCles == 0) {
    // keys that agree over the shorter length are equal
    const uint32_t n = std::min(a.nCle, b.nCle);
    const int r = n == 0 ? 0 : std::memcmp(a.pCle, b.pCle, n);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
  }
  const uint8_t* pa = a.pCle;
  const uint8_t* pb = b.pCle;
  for (uint32_t i = 0; i < a.nSousCles && i < b.nSousCles; ++i) {
    const uint32_t wa = nLit32(pa), wb = nLit32(pb);
    const uint32_t na = nLongueur(wa), nb = nLongueur(wb);
    const uint8_t nRemplissage = (wa & CLE_SOUSCLE_DECROISSANTE) ? 0xFF : 0;
    if (const int r = nCompareComplete(pa + 4, na, pb + 4, nb, nRemplissage)) return r < 0 ? -1 : 1;
    pa += 4 + na;
    pb += 4 + nb;
  }
  return 0;
}

void CTableTriee::Trie() {
  std::stable_sort(m_aEntrees.begin(), m_aEntrees.end(),
                   [](const STEntreeTri& a, const STEntreeTri& b) { return nCompareEntrees(a, b) < 0; });
  for (auto& st : m_aEntrees) {
    // Cleared before the blocks are freed, so no entry keeps a dangling pointer.
    st.pCle = nullptr;
    st.nCle = 0;
    st.nSousCles = 0;
  }
  m_aBlocs.clear();
  m_aBlocs.shrink_to_fit();
  m_nLibreBloc = 0;
  m_nOctetsCles = 0;
}

void CTableTriee::Vide() {
  m_aEntrees.clear();
  m_aEntrees.shrink_to_fit();
  m_aBlocs.clear();
  m_nLibreBloc = 0;
  m_nOctetsCles = 0;
}
