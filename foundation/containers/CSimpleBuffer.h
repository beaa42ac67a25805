// An owned block of bytes on the C heap.
#pragma once
#include <cstdint>

class CSimpleBuffer {
 public:
  CSimpleBuffer() = default;
  CSimpleBuffer(const void* pOctets, uint32_t nTaille);
  CSimpleBuffer(const CSimpleBuffer&) = delete;
  CSimpleBuffer& operator=(const CSimpleBuffer&) = delete;
  virtual ~CSimpleBuffer();

  void SetContenu(const void* pOctets, uint32_t nTaille);
  // A new block of nTaille bytes (the old content is not kept); nothing when the size is the
  // same. The data is null when the heap refuses.
  virtual void SetTaille(uint32_t nTaille);

  const void* pGetDonnees() const { return m_pDonnees; }
  void* pGetDonnees() { return m_pDonnees; }
  uint32_t nGetTaille() const { return m_nTaille; }

 private:
  void* m_pDonnees = nullptr;
  uint32_t m_nTaille = 0;
};
