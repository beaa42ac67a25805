/*
 * Checks conversions between UTF-16 and byte code pages, comparison and mapping of strings, locale
 * names from numeric ids, and the printf functions with Windows conventions. Two helpers convert
 * in the usual two steps, a call without a buffer that answers the length and a second that fills
 * a buffer of exactly that size, and they expect both counts to agree. Round trips feed the result
 * of one helper into the other. Failure cases mostly call the functions directly and read the last
 * error right afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win/WinError.h"
#include "platform/win/WinPrintf.h"
#include "platform/win/WinText.h"

namespace {

// Lengths are passed explicitly, so the input needs no terminator and the result has none. A
// failed size query gives an empty string, which is how the callers see a refusal.
std::u16string sVersLarge(UINT nCodePage, const std::string& s, DWORD dwFlags = 0) {
  const int n = MultiByteToWideChar(nCodePage, dwFlags, s.data(), int(s.size()), nullptr, 0);
  std::u16string r(size_t(n > 0 ? n : 0), u'\0');
  if (n > 0) {
    EXPECT_EQ(n, MultiByteToWideChar(nCodePage, dwFlags, s.data(), int(s.size()), r.data(), n));
  }
  return r;
}

// pbDefaut may be null. Otherwise it reports whether a character had no equivalent and was
// replaced. The default character is passed as null, which leaves the choice to the code page.
std::string sVersOctets(UINT nCodePage, const std::u16string& s, DWORD dwFlags = 0, BOOL* pbDefaut = nullptr) {
  const int n = WideCharToMultiByte(nCodePage, dwFlags, s.data(), int(s.size()), nullptr, 0, nullptr, pbDefaut);
  std::string r(size_t(n > 0 ? n : 0), '\0');
  if (n > 0) {
    EXPECT_EQ(n, WideCharToMultiByte(nCodePage, dwFlags, s.data(), int(s.size()), r.data(), n, nullptr, pbDefaut));
  }
  return r;
}

TEST(WinText1252, EveryByteRoundTripsIncludingTheUnassignedOnes) {
  std::string sTous;
  // Starts at 1, so byte c ends up at index c - 1 in both strings, and 255 characters are
  // expected.
  for (int c = 1; c < 256; ++c) sTous += static_cast<char>(c);
  const std::u16string sLarge = sVersLarge(1252, sTous);
  ASSERT_EQ(sLarge.size(), 255u);
  EXPECT_EQ(sLarge[0x80 - 1], u'\u20AC');
  EXPECT_EQ(sLarge[0x9F - 1], u'\u0178');
  // Windows-1252 assigns nothing to these five bytes. They map to the code point of the same
  // value, without which the round trip below would lose them.
  for (int c : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(sLarge[size_t(c - 1)], char16_t(c)) << c;
  // Starts as TRUE so that the conversion has to clear it.
  BOOL bDefaut = TRUE;
  EXPECT_EQ(sVersOctets(1252, sLarge, 0, &bDefaut), sTous);
  EXPECT_FALSE(bDefaut);
}

TEST(WinText1252, CharactersOutsideTheCodePageBecomeTheDefault) {
  BOOL bDefaut = FALSE;
  // U+1F600 takes two UTF-16 units but is one character, so it must give one question mark: four
  // characters in, four bytes out.
  EXPECT_EQ(sVersOctets(1252, u"a\u0101\U0001F600b", 0, &bDefaut), "a??b");
  EXPECT_TRUE(bDefaut);
  char sz[4] = {};
  // A default character given by the caller replaces the question mark.
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"\u0101", 1, sz, 4, "#", nullptr), 1);
  EXPECT_EQ(sz[0], '#');
}

TEST(WinTextUtf8, RoundTripsAcrossAllLengths) {
  // The characters take 1, 2, 3, 4 and 1 bytes in UTF-8, and the fourth is a surrogate pair in
  // UTF-16.
  const std::u16string s = u"a\u00E9\u20AC\U0001F600z";
  const std::string sUtf8 = sVersOctets(CP_UTF8, s);
  EXPECT_EQ(sUtf8, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_EQ(sVersLarge(CP_UTF8, sUtf8), s);
}

TEST(WinTextUtf8, UnpairedSurrogatesAreReplacedOrRefused) {
  struct Cas { std::u16string s; std::string attendu; };
  // The cases are a high surrogate followed by a letter, a low one on its own and a high one at
  // the very end, where looking for its partner must not read past the input. Each becomes U+FFFD,
  // the bytes EF BF BD.
  for (const Cas& c : {Cas{u"a\xD800z", "a\xEF\xBF\xBDz"}, Cas{u"\xDC00", "\xEF\xBF\xBD"},
                       Cas{u"x\xD83D", "x\xEF\xBF\xBD"}}) {
    EXPECT_EQ(sVersOctets(CP_UTF8, c.s), c.attendu);
    SetLastError(0);
    // The strict flag must already refuse during the size query, before any buffer is given.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, c.s.data(), int(c.s.size()), nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  }
}

TEST(WinTextUtf8, IllFormedBytesAreReplacedOrRefused) {
  struct Cas { std::string s; std::u16string attendu; };
  // The number of replacements depends on where a sequence stops being possible. E2 82 is a good
  // start that lacks its last byte and gives one. In ED A0 80 the A0 can never follow ED, so each
  // of the three bytes is replaced separately.
  const Cas tab[] = {
      {"a\x80z", u"a\uFFFDz"},               // lone continuation byte
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong
      {"\xE2\x82", u"\uFFFD"},               // cut sequence: one replacement
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const Cas& c : tab) {
    EXPECT_EQ(sVersLarge(CP_UTF8, c.s), c.attendu);
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.s.data(), int(c.s.size()), nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  }
}

TEST(WinText, BuffersTooSmallAndBadArgumentsFail) {
  WCHAR tab[2];
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, tab, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // A length of 0 is an error, unlike -1, which means that the input ends at its NUL.
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 0, tab, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "ab", -1, nullptr, 0), 3);  // -1 counts the NUL
  // An unknown code page must fail and not fall back to another one.
  EXPECT_EQ(MultiByteToWideChar(99999, 0, "ab", 2, nullptr, 0), 0);
}

TEST(WinText, OtherCodePagesGoThroughIconv) {
  EXPECT_EQ(sVersLarge(1251, "\xC0\xE1"), u"\u0410\u0431");
  EXPECT_EQ(sVersOctets(1251, u"\u0410\u0431"), "\xC0\xE1");
  EXPECT_EQ(sVersLarge(28591, "\xE9"), u"\u00E9");
  BOOL bDefaut = FALSE;
  // Code page 1251 has no é. It has to become the default character and be reported, not be turned
  // into a similar letter such as e.
  EXPECT_EQ(sVersOctets(1251, u"a\u00E9", 0, &bDefaut), "a?");
  EXPECT_TRUE(bDefaut);
}

TEST(WinText, ComparisonHonoursCaseAndAccentFlags) {
  struct Cas { const WCHAR* a; const WCHAR* b; DWORD dwFlags; int attendu; };
  // At equal letters lower case sorts before upper case. Ignoring case alone leaves the accent
  // significant, so É comes after E, and the two are equal only when both flags are given. With
  // SORT_DIGITSASNUMBERS a2 precedes a10 because 2 is less than 10, where character order would
  // say the opposite.
  const Cas tab[] = {
      {u"abc", u"abc", 0, CSTR_EQUAL},
      {u"abc", u"ABC", 0, CSTR_LESS_THAN},
      {u"abc", u"ABC", NORM_IGNORECASE, CSTR_EQUAL},
      {u"\u00C9vian", u"EVIAN", NORM_IGNORECASE, CSTR_GREATER_THAN},
      {u"\u00C9vian", u"EVIAN", NORM_IGNORECASE | NORM_IGNORENONSPACE, CSTR_EQUAL},
      {u"\u00E9", u"e", NORM_IGNORENONSPACE, CSTR_EQUAL},
      {u"\u00E9", u"E", NORM_IGNORENONSPACE, CSTR_LESS_THAN},  // case still counts
      {u"a2", u"a10", SORT_DIGITSASNUMBERS, CSTR_LESS_THAN},
      {u"b", u"a", 0, CSTR_GREATER_THAN},
  };
  for (const Cas& c : tab) EXPECT_EQ(CompareStringEx(u"fr-FR", c.dwFlags, c.a, -1, c.b, -1, nullptr, nullptr, 0), c.attendu);
  // Only the first two characters count here, so the differing X and Y are never compared.
  EXPECT_EQ(CompareStringEx(nullptr, 0, u"abX", 2, u"abY", 2, nullptr, nullptr, 0), CSTR_EQUAL);  // counted lengths
}

TEST(WinText, MappingChangesCaseAndDropsAccents) {
  WCHAR tab[16];
  struct Cas { const WCHAR* s; DWORD dwFlags; std::u16string attendu; };
  // The last two rows give no LCMAP flag: the NORM flags alone fold the text, to upper case
  // without accents in one and without the hyphen and the space in the other.
  const Cas cas[] = {
      {u"\u00E9t\u00E9", LCMAP_UPPERCASE, u"\u00C9T\u00C9"},
      {u"\u00C9T\u00C9", LCMAP_LOWERCASE, u"\u00E9t\u00E9"},
      {u"\u00C9vian", NORM_IGNORECASE | NORM_IGNORENONSPACE, u"EVIAN"},
      {u"a-b c", NORM_IGNORESYMBOLS, u"abc"},
  };
  for (const Cas& c : cas) {
    const int n = LCMapStringEx(nullptr, c.dwFlags, c.s, -1, tab, 16, nullptr, nullptr, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::u16string(tab, size_t(n - 1)), c.attendu);  // -1 maps the NUL too
  }
  // With a counted length no terminator is added, so three characters need three and not four.
  EXPECT_EQ(LCMapStringEx(nullptr, LCMAP_UPPERCASE, u"abc", 3, nullptr, 0, nullptr, nullptr, 0), 3);
}

TEST(WinText, LocaleIdsBecomeNames) {
  WCHAR sz[LOCALE_NAME_MAX_LENGTH];
  // The count is asserted first because sz is not initialised and must not be read after a
  // failure.
  ASSERT_GT(LCIDToLocaleName(1036, sz, LOCALE_NAME_MAX_LENGTH, 0), 0);
  EXPECT_EQ(std::u16string(sz), u"fr-FR");
  ASSERT_GT(LCIDToLocaleName(1033, sz, LOCALE_NAME_MAX_LENGTH, 0), 0);
  EXPECT_EQ(std::u16string(sz), u"en-US");
}

TEST(CrtPrintf, FormatsWithWindowsConventions) {
  WCHAR tab[64];
  struct Cas { std::u16string attendu; int n; };
  EXPECT_EQ(CRT_snwprintf(tab, 64, u"%s=%d", u"ab", 5), 4);
  EXPECT_EQ(std::u16string(tab), u"ab=5");
  // In the wide function %s, %ls and %c take wide arguments, while %S, %hs and %C take narrow ones
  // in the system code page, where E9 is é.
  CRT_snwprintf(tab, 64, u"%S|%hs|%ls|%c|%C", "n\xE9", "h", u"w", u'\u20AC', 'x');
  EXPECT_EQ(std::u16string(tab), u"n\u00E9|h|w|\u20AC|x");
  // 2.25 is exact in binary and lies halfway between 2.2 and 2.3. The tie goes to the even digit,
  // so 2.2 is expected. 1 << 40 needs the 64-bit size that I64 gives.
  CRT_snwprintf(tab, 64, u"%5.1f|%-4d|%04x|%I64d|%ld", 2.25, 7, 255, int64_t(1) << 40, 12L);
  EXPECT_EQ(std::u16string(tab), u"  2.2|7   |00ff|1099511627776|12");
  // Here a star may take the width from an argument, which FormatMessageW refuses.
  CRT_snwprintf(tab, 64, u"%*s|%.2s|%s", 4, u"a", u"abc", static_cast<const WCHAR*>(nullptr));
  EXPECT_EQ(std::u16string(tab), u"   a|ab|(null)");
}

TEST(CrtPrintf, OutputIsCutToTheBufferAndPercentNIsRefused) {
  WCHAR tab[4];
  // Four places hold three characters and the terminator. A cut text is still terminated, and -1
  // tells the caller that it is incomplete.
  EXPECT_EQ(CRT_snwprintf(tab, 4, u"%s", u"abcdef"), -1);
  EXPECT_EQ(std::u16string(tab), u"abc");
  int n = 42;
  WCHAR tabN[16];
  // Formatting stops at %n: the text before it stays in the buffer, the variable keeps its 42 and
  // nothing after it is written.
  EXPECT_EQ(CRT_snwprintf(tabN, 16, u"ab%ncd", &n), -1);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(std::u16string(tabN), u"ab");
  char sz[16];
  // In the narrow function the roles are swapped: %s takes narrow text and %S wide text, converted
  // to the system code page.
  EXPECT_EQ(CRT_snprintf(sz, 16, "%s/%S", "a", u"\u00E9"), 3);
  EXPECT_EQ(std::string(sz), "a/\xE9");
}

}  // namespace
