// Regional settings of the Windows layer, answered from ICU, and the language of the input
// method taken from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/win/WinError.h"
#include "platform/win/WinLocale.h"

namespace {

// The returned count includes the terminator, hence n - 1. A failed query is reported here and
// answers an empty text, so the caller's comparison fails too instead of reading an unset buffer.
std::u16string sInfo(const WCHAR* pszTag, LCTYPE nType) {
  WCHAR tab[256];
  const int n = GetLocaleInfoEx(pszTag, nType, tab, 256);
  EXPECT_GT(n, 0) << std::hex << nType;
  return n > 0 ? std::u16string(tab, size_t(n - 1)) : std::u16string();
}

TEST(WinLocale, ValuesInTheWindowsForms) {
  // Day and month constants are consecutive and the week starts on Monday, so LOCALE_SDAYNAME1 + 6
  // is Sunday, LOCALE_SMONTHNAME1 + 6 is July and LOCALE_SABBREVMONTHNAME1 + 11 is December.
  // Numeric settings such as LOCALE_ICURRDIGITS are also answered as text.
  struct {
    const WCHAR* pszTag;
    LCTYPE nType;
    const WCHAR* pszAttendu;
  } const cas[] = {
      {u"fr-FR", LOCALE_SDECIMAL, u","},
      {u"fr-FR", LOCALE_STHOUSAND, u"\u202F"},
      {u"en-US", LOCALE_SDECIMAL, u"."},
      {u"de-DE", LOCALE_STHOUSAND, u"."},
      {u"en-US", LOCALE_SCURRENCY, u"$"},
      {u"fr-FR", LOCALE_SCURRENCY, u"\u20AC"},
      {u"en-US", LOCALE_ICURRDIGITS, u"2"},
      {u"ja-JP", LOCALE_ICURRDIGITS, u"0"},
      {u"en-US", LOCALE_ICURRENCY, u"0"},   // "$1"
      {u"fr-FR", LOCALE_ICURRENCY, u"3"},   // "1 $"
      {u"en-US", LOCALE_INEGCURR, u"1"},    // "-$1"
      {u"fr-FR", LOCALE_INEGCURR, u"8"},    // "-1 $"
      {u"en-US", LOCALE_INEGNUMBER, u"1"},
      {u"fr-FR", LOCALE_SSHORTDATE, u"dd/MM/yyyy"},
      {u"en-US", LOCALE_SSHORTDATE, u"M/d/yyyy"},
      {u"de-DE", LOCALE_SSHORTDATE, u"dd.MM.yyyy"},
      {u"en-US", LOCALE_STIMEFORMAT, u"h:mm:ss tt"},
      {u"fr-FR", LOCALE_STIMEFORMAT, u"HH:mm:ss"},
      {u"en-US", LOCALE_S1159, u"AM"},
      {u"en-US", LOCALE_S2359, u"PM"},
      {u"en-US", LOCALE_SDAYNAME1, u"Monday"},
      {u"en-US", LOCALE_SDAYNAME1 + 6, u"Sunday"},
      {u"fr-FR", LOCALE_SABBREVDAYNAME1 + 6, u"dim."},
      {u"fr-FR", LOCALE_SMONTHNAME1 + 6, u"juillet"},
      {u"en-US", LOCALE_SABBREVMONTHNAME1 + 11, u"Dec"},
  };
  for (const auto& c : cas) {
    // The failure message narrows exactly five characters of the tag, so a tag added to the table
    // must be at least that long.
    EXPECT_EQ(sInfo(c.pszTag, c.nType), c.pszAttendu)
        << std::string(c.pszTag, c.pszTag + 5) << " " << std::hex << c.nType;
  }
}

TEST(WinLocale, SizesAndFailures) {
  // A null buffer with size 0 asks for the size needed: six letters and the terminator make 7.
  const int n = GetLocaleInfoEx(u"en-US", LOCALE_SDAYNAME1, nullptr, 0);
  EXPECT_EQ(n, 7) << "Monday and its terminator";
  WCHAR tab[4];
  // Four characters cannot hold those 7, and the call must fail rather than cut the name.
  EXPECT_EQ(GetLocaleInfoEx(u"en-US", LOCALE_SDAYNAME1, tab, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // An unknown setting and a malformed locale name must give different errors.
  EXPECT_EQ(GetLocaleInfoEx(u"en-US", 0x7777, tab, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_EQ(GetLocaleInfoEx(u"fr FR!", LOCALE_SDECIMAL, tab, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_GT(GetLocaleInfoEx(nullptr, LOCALE_SDECIMAL, tab, 4), 0) << "the user's default locale";
}

// Sets one environment variable for the life of the object.
class CVariable {
 public:
  // The old value is copied before the change because setenv may invalidate the pointer that
  // getenv returned. A null pszValeur removes the variable instead of setting it.
  CVariable(const char* pszNom, const char* pszValeur) : m_pszNom(pszNom) {
    if (const char* psz = std::getenv(pszNom)) m_sAncien = psz;
    if (pszValeur) setenv(pszNom, pszValeur, 1);
    else unsetenv(pszNom);
  }
  // A variable that did not exist before is removed again, not left behind as an empty one.
  ~CVariable() {
    if (m_sAncien) setenv(m_pszNom, m_sAncien->c_str(), 1);
    else unsetenv(m_pszNom);
  }

 private:
  // The pointer is kept, not the characters, so the name must outlive the object. The tests pass
  // literals.
  const char* m_pszNom;
  // No value means the variable was unset, which differs from being set to an empty text.
  std::optional<std::string> m_sAncien;
};

TEST(WinLocale, TheInputLanguageComesFromTheEnvironment) {
  // A non-empty LC_ALL wins over LANG, even when it is "C" and so names no language. An empty
  // LC_ALL counts as unset and lets LANG answer. The charset after a dot and the modifier after an
  // at sign are dropped, and the underscore becomes a hyphen.
  struct {
    const char* pszTout;
    const char* pszLang;
    const WCHAR* pszAttendu;  // null: no language
  } const cas[] = {
      {"fr_FR.UTF-8", "de_DE", u"fr-FR"},
      {"", "de_DE@euro", u"de-DE"},
      {nullptr, "en_GB.ISO-8859-1", u"en-GB"},
      {"C", "de_DE", nullptr},
      {nullptr, "POSIX", nullptr},
      {nullptr, nullptr, nullptr},
      {nullptr, "C.UTF-8", nullptr},
  };
  for (const auto& c : cas) {
    // Both variables are restored at the end of each turn, so one case cannot influence the next.
    CVariable clTout("LC_ALL", c.pszTout), clLang("LANG", c.pszLang);
    std::u16string s = u"unchanged";
    const BOOL b = WIN_bLangueSaisieCourante(s);
    EXPECT_EQ(b != FALSE, c.pszAttendu != nullptr) << (c.pszLang ? c.pszLang : "-");
    if (c.pszAttendu != nullptr) {
      EXPECT_EQ(s, c.pszAttendu);
    }
  }
}

}  // namespace
