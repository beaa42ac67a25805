// A fixed-size object pool of a print run: a report prints very many small objects (printed
// fields, frame information), so their memory comes from large blocks threaded into a free list
// instead of one heap allocation each. Blocks go back to the heap only with the pool.
//
// Taking and giving back happen under the pool's lock: pooled objects are released on the print
// job's worker thread while the run's thread takes new ones.
#pragma once
#include <cstddef>
#include <mutex>

#include "report/model/printables/CPrnChampDeriv.h"

class CPoolObjetsImpression : public IReserveChampsPrn {
 public:
  // A block is nTailleBloc bytes: its link word, then as many slots of nTailleSlot (rounded up to
  // the platform's alignment) as fit.
  CPoolObjetsImpression(size_t nTailleSlot, size_t nTailleBloc);
  virtual ~CPoolObjetsImpression();
  CPoolObjetsImpression(const CPoolObjetsImpression&) = delete;
  CPoolObjetsImpression& operator=(const CPoolObjetsImpression&) = delete;

  void Verrouille() override { m_clVerrou.lock(); }
  void Deverrouille() override { m_clVerrou.unlock(); }
  // Under the lock: the next free slot (the last one given back first), a new block when none is
  // free; null when that block cannot be allocated.
  void* pPrendSlot();
  // Under the lock.
  void RendMemoire(void* pMemoire) override;

  size_t nGetTailleSlot() const { return m_nTailleSlot; }
  size_t nGetSlotsParBloc() const { return m_nSlotsParBloc; }
  int nGetNbBlocs();

 protected:
  // Zeroed memory for one block, or null.
  virtual void* pAlloueBloc(size_t nTaille);

 private:
  struct STLien {
    STLien* pSuivant;
  };
  std::mutex m_clVerrou;
  size_t m_nTailleSlot;
  size_t m_nTailleBloc;
  size_t m_nSlotsParBloc;
  STLien* m_pBlocs = nullptr;
  STLien* m_pLibres = nullptr;
};

// The lock held for a scope.
class CVerrouPool {
 public:
  explicit CVerrouPool(CPoolObjetsImpression& clPool) : m_clPool(clPool) { m_clPool.Verrouille(); }
  ~CVerrouPool() { m_clPool.Deverrouille(); }
  CVerrouPool(const CVerrouPool&) = delete;
  CVerrouPool& operator=(const CVerrouPool&) = delete;

 private:
  CPoolObjetsImpression& m_clPool;
};
