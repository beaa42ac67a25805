/*
 * Computes the difference of two date-times to the nanosecond, leaving the duration unchanged when
 * a date is invalid.
 */
#include "foundation/dates/CDuree.h"

#include "foundation/dates/CDateHeure.h"
#include "foundation/dates/DATE.h"

int CDuree::nEcart(const CDateHeure& clA, const CDateHeure& clB) {
  int64_t nMs = 0;
  const int nResultat = DATE_nEcartMillisecondes(&clA.m_stDate, &clB.m_stDate, &nMs);
  if (nResultat != DATE_OK) return nResultat;
  int64_t nNano = static_cast<int64_t>(clA.m_nNanosecondes) - clB.m_nNanosecondes;
  // The borrow keeps nanoseconds positive: 2 ms and -500 000 ns become 1 ms and 500 000 ns.
  if (nNano < 0) {
    nNano += 1000000;
    --nMs;
  }
  m_nMillisecondes = nMs;
  m_nNanosecondes = static_cast<uint32_t>(nNano);
  return DATE_OK;
}
