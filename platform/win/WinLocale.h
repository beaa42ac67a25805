// Regional settings of the Windows API subset, answered from ICU's locale data.
//
// GetLocaleInfoEx gives the values of the types below in the Windows forms: separators and the
// currency symbol as texts, counts and orders as decimal digit texts, date and time formats in
// the Windows pattern letters (d, M, yyyy, H, h, m, s, tt), day and month names as the locale
// writes them standing alone. The language tag of the current input method, which the Windows
// Runtime's Language class gives, comes here from the process's environment.
#pragma once
#include <string>

#include "platform/win/WinTypes.h"

using LCTYPE = DWORD;

enum : LCTYPE {
  LOCALE_SDECIMAL = 0x0E,
  LOCALE_STHOUSAND = 0x0F,
  LOCALE_IDIGITS = 0x11,
  LOCALE_SCURRENCY = 0x14,
  LOCALE_SMONDECIMALSEP = 0x16,
  LOCALE_SMONTHOUSANDSEP = 0x17,
  LOCALE_ICURRDIGITS = 0x19,
  LOCALE_ICURRENCY = 0x1B,  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  LOCALE_INEGCURR = 0x1C,   // 0 "($1)" .. 15 "(1 $)"
  LOCALE_SSHORTDATE = 0x1F,
  LOCALE_S1159 = 0x28,  // morning marker
  LOCALE_S2359 = 0x29,  // afternoon marker
  LOCALE_SDAYNAME1 = 0x2A,  // Monday; 0x2B .. 0x30 Tuesday .. Sunday
  LOCALE_SABBREVDAYNAME1 = 0x31,
  LOCALE_SMONTHNAME1 = 0x38,  // January; 0x39 .. 0x43 February .. December
  LOCALE_SABBREVMONTHNAME1 = 0x44,
  LOCALE_STIMEFORMAT = 0x1003,
  LOCALE_INEGNUMBER = 0x1010,  // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
};

inline constexpr DWORD ERROR_INVALID_FLAGS = 1004;

// pszLocale: a language tag ("fr-FR"); null or empty is the user's default locale. Returns the
// units written with the NUL, or with nData 0 the units needed; 0 on failure with
// ERROR_INVALID_PARAMETER (a tag that is not well formed), ERROR_INVALID_FLAGS (a type not
// listed above) or ERROR_INSUFFICIENT_BUFFER.
int GetLocaleInfoEx(const WCHAR* pszLocale, LCTYPE nType, WCHAR* pszData, int nData);

// The language tag of the current input method: LC_ALL, else LANG, as a tag ("fr_FR.UTF-8"
// gives "fr-FR"); FALSE when neither names a language (unset, "C" or "POSIX").
BOOL WIN_bLangueSaisieCourante(std::u16string& sTag);
