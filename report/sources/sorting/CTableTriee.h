// The in-memory sorted table of a data source: one entry per kept record, its position (a record
// number or a saved position id of the database layer) and, until the table is sorted, its key.
//
// A key is one byte string (every sort item an item of a file) or a list of sub-keys, one per
// sort item (when one is computed); sub-keys of unequal lengths compare as if the shorter were
// zero-padded. Keys live in large blocks of the table's own, freed at once after the sort, so
// that a sorted table costs one position per record.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// Marks a sub-key length: the sub-key is descending, its padding is 0xFF rather than 0.
inline constexpr uint32_t CLE_SOUSCLE_DECROISSANTE = 0x80000000u;

struct STEntreeTri {
  int64_t nPosition = 0;
  const uint8_t* pCle = nullptr;  // the key, or the sub-keys: each a 32-bit length then its bytes
  uint32_t nCle = 0;              // bytes of the key (sub-keys: of all of them)
  uint32_t nSousCles = 0;         // 0: one key
};

class CTableTriee {
 public:
  // Appends an entry whose key is the concatenation of the parts (null parts: no key). False when
  // memory runs out.
  bool bAjoute(int64_t nPosition, const uint8_t* pCle, uint32_t nCle);
  // Appends an entry whose sub-keys are the parts in order (lengths may carry
  // CLE_SOUSCLE_DECROISSANTE).
  bool bAjouteSousCles(int64_t nPosition, const std::vector<std::pair<const uint8_t*, uint32_t>>& aSousCles);
  // Sorts by key (equal keys keep their reading order) and frees the keys.
  void Trie();
  void Vide();

  int nGetNombre() const { return int(m_aEntrees.size()); }
  bool bEstVide() const { return m_aEntrees.empty(); }
  const STEntreeTri& operator[](int i) const { return m_aEntrees[size_t(i)]; }
  // The bytes the keys hold now (0 once sorted).
  size_t nGetOctetsCles() const { return m_nOctetsCles; }

  static int nCompareEntrees(const STEntreeTri& a, const STEntreeTri& b);

 private:
  uint8_t* __pReserve(uint32_t nOctets);

  std::vector<STEntreeTri> m_aEntrees;
  std::vector<std::unique_ptr<uint8_t[]>> m_aBlocs;
  size_t m_nLibreBloc = 0;  // bytes left in the last block
  size_t m_nTailleDernier = 0;
  size_t m_nOctetsCles = 0;
};
