/*
 * Fills SYSTEMTIME from the system clock and converts between second counts and struct tm. The
 * public functions at the end are thin wrappers: each pair shares one helper and differs only in
 * the flag that picks local time or UTC. Both conversion directions apply the same range test,
 * while reading the current time does not.
 */
#include "platform/win/WinTime.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr __time64_t TEMPS_MAX = 32535215999;  // 3000-12-31 23:59:59 UTC

bool bDansIntervalle(__time64_t nTemps) { return nTemps >= 0 && nTemps <= TEMPS_MAX; }

void VersSystemTime(const struct tm& stTm, long nNanosecondes, SYSTEMTIME* pstHeure) {
  // struct tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
  pstHeure->wYear = static_cast<WORD>(stTm.tm_year + 1900);
  pstHeure->wMonth = static_cast<WORD>(stTm.tm_mon + 1);
  pstHeure->wDayOfWeek = static_cast<WORD>(stTm.tm_wday);
  pstHeure->wDay = static_cast<WORD>(stTm.tm_mday);
  pstHeure->wHour = static_cast<WORD>(stTm.tm_hour);
  pstHeure->wMinute = static_cast<WORD>(stTm.tm_min);
  pstHeure->wSecond = static_cast<WORD>(stTm.tm_sec);
  // The division truncates, so 999999999 ns gives 999 and never a full 1000.
  pstHeure->wMilliseconds = static_cast<WORD>(nNanosecondes / 1000000);
}

void Maintenant(SYSTEMTIME* pstHeure, bool bLocal) {
  if (pstHeure == nullptr) return;
  struct timespec stNow {};
  clock_gettime(CLOCK_REALTIME, &stNow);
  struct tm stTm {};
  if (bLocal) {
    localtime_r(&stNow.tv_sec, &stTm);
  } else {
    gmtime_r(&stNow.tv_sec, &stTm);
  }
  VersSystemTime(stTm, stNow.tv_nsec, pstHeure);
}

errno_t Decompose(struct tm* pstTm, const __time64_t* pnTemps, bool bLocal) {
  if (pstTm == nullptr) return EINVAL;
  if (pnTemps == nullptr || !bDansIntervalle(*pnTemps)) {
    // Filling with 0xFF bytes makes each int field -1, but would also leave tm_zone pointing
    // nowhere, hence its reset to null.
    std::memset(pstTm, 0xFF, sizeof(*pstTm));
    pstTm->tm_zone = nullptr;
    return EINVAL;
  }
  const time_t nTemps = static_cast<time_t>(*pnTemps);
  const struct tm* pResultat = bLocal ? localtime_r(&nTemps, pstTm) : gmtime_r(&nTemps, pstTm);
  return pResultat != nullptr ? 0 : EINVAL;
}

__time64_t Compose(struct tm* pstTm, bool bLocal) {
  if (pstTm == nullptr) return -1;
  // mktime and timegm rewrite their argument (January 32 becomes February 1), so they get a copy;
  // on failure the caller's structure stays as it was.
  struct tm stCopie = *pstTm;
  errno = 0;
  const time_t nTemps = bLocal ? mktime(&stCopie) : timegm(&stCopie);
  // -1 is also 1969-12-31 23:59:59, which lies outside the range anyway
  if (nTemps == static_cast<time_t>(-1) || !bDansIntervalle(nTemps)) return -1;
  *pstTm = stCopie;
  return nTemps;
}

}  // namespace

void GetSystemTime(SYSTEMTIME* pstHeure) { Maintenant(pstHeure, false); }
void GetLocalTime(SYSTEMTIME* pstHeure) { Maintenant(pstHeure, true); }

__time64_t _mktime64(struct tm* pstTm) { return Compose(pstTm, true); }
__time64_t _mkgmtime64(struct tm* pstTm) { return Compose(pstTm, false); }
errno_t _gmtime64_s(struct tm* pstTm, const __time64_t* pnTemps) { return Decompose(pstTm, pnTemps, false); }
errno_t _localtime64_s(struct tm* pstTm, const __time64_t* pnTemps) { return Decompose(pstTm, pnTemps, true); }
