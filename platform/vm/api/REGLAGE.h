// The host's numeric settings (environment variables such as KLPRINT_SPILL_BOUND), read the same
// way wherever they bound the library's or the host's work.
#pragma once
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace klvm {

// The setting as a whole decimal number up to nMax; the default when it is unset, is no such
// number (a sign, a space or anything after the digits) or passes nMax.
inline uint64_t REGLAGE_nEntier(const char* pszNom, uint64_t nDefaut, uint64_t nMax = UINT64_MAX) {
  const char* psz = std::getenv(pszNom);
  if (psz == nullptr || *psz < '0' || *psz > '9') return nDefaut;
  char* pszFin = nullptr;
  errno = 0;
  const unsigned long long n = std::strtoull(psz, &pszFin, 10);
  return errno == 0 && *pszFin == 0 && n <= nMax ? uint64_t(n) : nDefaut;
}

}  // namespace klvm
