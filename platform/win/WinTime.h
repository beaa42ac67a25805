// Time functions of the Windows API subset and of the C run time's 64-bit time conversions.
//
// The conversions keep the run time's range: midnight, January 1, 1970 UTC to
// 23:59:59, December 31, 3000 UTC; outside it they fail (-1, or EINVAL for the _s forms).
#pragma once
#include <ctime>

#include "platform/win/WinTypes.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;  // 1..12
  WORD wDayOfWeek;  // 0 Sunday .. 6 Saturday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
static_assert(sizeof(SYSTEMTIME) == 16, "eight 16-bit fields");

using __time64_t = int64_t;
using errno_t = int;

void GetSystemTime(SYSTEMTIME* pstHeure);  // now, UTC
void GetLocalTime(SYSTEMTIME* pstHeure);   // now, local time

// Local broken-down time to seconds since 1970; normalises *pstTm as mktime does (a
// daylight-saving field of -1 lets the time zone decide). -1 on failure.
__time64_t _mktime64(struct tm* pstTm);
// UTC broken-down time to seconds since 1970, normalising *pstTm; -1 on failure.
__time64_t _mkgmtime64(struct tm* pstTm);
// Seconds since 1970 to UTC or local broken-down time; 0, or EINVAL (and *pstTm set to -1 fields).
errno_t _gmtime64_s(struct tm* pstTm, const __time64_t* pnTemps);
errno_t _localtime64_s(struct tm* pstTm, const __time64_t* pnTemps);
