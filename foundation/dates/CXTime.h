// The C run time's broken-down time with milliseconds, for conversions between local time and
// UTC and for the recurrence search (which works on the broken-down time inside).
#pragma once
#include <cstdint>
#include <ctime>

#include "foundation/dates/STDateHeureVM.h"

class CXTime {
 public:
  CXTime();
  virtual ~CXTime();

  void SetDepuisDateHeure(const STDateHeureVM* pstDate);
  void SetTm(const struct tm* pstTm);  // milliseconds 0
  void VersDateHeure(STDateHeureVM* pstDate) const;

  // The run time's error code (0 on success); milliseconds are not carried to the result.
  int bLocalVersUTC(CXTime* pclSortie) const;
  int bUTCVersLocal(CXTime* pclSortie) const;

  // The Gregorian rule for every year.
  static bool bAnneeBissextile(int nAnnee);
  static int nJoursDansMois(int nAnnee, int nMois);  // -1 for a month outside 1..12

  struct tm* pGetTm() { return &m_stTm; }
  const struct tm* pGetTm() const { return &m_stTm; }
  uint32_t nGetMillisecondes() const { return m_nMillisecondes; }

 private:
  struct tm m_stTm;
  uint32_t m_nMillisecondes;
};
