// A duration: signed milliseconds and the nanoseconds within the millisecond.
#pragma once
#include <cstdint>

class CDateHeure;

class CDuree {
 public:
  void RAZ() {
    m_nMillisecondes = 0;
    m_nNanosecondes = 0;
  }
  int64_t nGetMicrosecondes() const { return m_nMillisecondes * 1000 + m_nNanosecondes / 1000; }
  // a - b; 110 when either date is invalid.
  int nEcart(const CDateHeure& clA, const CDateHeure& clB);

  int64_t m_nMillisecondes = 0;
  uint32_t m_nNanosecondes = 0;  // 0..999 999
};
