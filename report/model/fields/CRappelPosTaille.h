// The callback a field registers on the field it follows: when the followed field moves, the
// follower moves by the same shift. Counted, because the followed field's list and the follower
// each hold it; the follower makes it inert when it goes, so the list never reaches a dead field.
#pragma once
#include <atomic>
#include <cstdint>

class CChampExe;

// A move of a field, in mm.
struct STDeplacementChamp {
  double dDecalageX = 0.0;
  double dDecalageY = 0.0;
};

class CRappelPosTaille {
 public:
  explicit CRappelPosTaille(CChampExe* pclCible) : m_pclCible(pclCible) {}
  CRappelPosTaille(const CRappelPosTaille&) = delete;
  CRappelPosTaille& operator=(const CRappelPosTaille&) = delete;

  void AddRef() { m_nReferences.fetch_add(1, std::memory_order_relaxed); }
  void Release() {
    if (m_nReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  // Moves the follower, when it is still there.
  void Appelle(const STDeplacementChamp& stDeplacement);
  void Detache() { m_pclCible = nullptr; }
  bool bEstDetache() const { return m_pclCible == nullptr; }

 private:
  ~CRappelPosTaille() = default;

  std::atomic<int32_t> m_nReferences{1};
  CChampExe* m_pclCible;
};
