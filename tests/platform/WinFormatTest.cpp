// FormatMessageW from a message text: inserts, their conversions, escapes and the output bound.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "platform/win/WinError.h"
#include "platform/win/WinFormat.h"
#include "tests/support/TexteUtf16.h"

namespace {

// FORMAT_MESSAGE_ARGUMENT_ARRAY makes the last parameter point to an array of DWORD_PTR instead of
// a va_list, which is what lets Formate hand over the data of a vector.
constexpr DWORD dwTEXTE = FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY;
constexpr WCHAR cTEMOIN = u'#';

// Formats into a buffer of nTaille characters followed by guard characters that must survive.
struct STResultat {
  // Characters written without the terminator, or 0 when the call failed.
  DWORD nRetour;
  // Stays ERROR_SUCCESS when the call set no error, because Formate clears it first.
  DWORD dwErreur;
  // The buffer up to its first NUL, left empty for a buffer of size 0.
  std::u16string sTexte;
  bool bGardeIntacte;
};

// An empty aArgs becomes a null argument pointer, so a test that passes {} also checks what
// happens when there are no arguments at all. The vector is taken by value and lives until the
// call has returned.
STResultat Formate(const WCHAR* pszFormat, std::vector<DWORD_PTR> aArgs, DWORD nTaille = 256,
                   DWORD dwDrapeaux = dwTEXTE) {
  // The function is told nTaille although the buffer has 16 more characters, so an overrun of up
  // to 16 lands in owned memory and shows as a changed guard.
  std::vector<WCHAR> aTampon(nTaille + 16, cTEMOIN);
  SetLastError(ERROR_SUCCESS);
  va_list* pArgs = aArgs.empty() ? nullptr : reinterpret_cast<va_list*>(aArgs.data());
  const DWORD n = FormatMessageW(dwDrapeaux, pszFormat, 0, 0, aTampon.data(), nTaille, pArgs);
  STResultat st{n, GetLastError(), {}, true};
  // With nTaille 0 the guards start at index 0, so even a lone terminator written there is
  // noticed.
  for (size_t i = nTaille; i < aTampon.size(); ++i) st.bGardeIntacte &= aTampon[i] == cTEMOIN;
  // A buffer of size 0 holds guards and no NUL, so reading it as a C string would run past its
  // end.
  if (nTaille > 0) st.sTexte = aTampon.data();
  return st;
}

// The format as a failure message shows it (ASCII characters are enough to tell cases apart).

DWORD_PTR T(const WCHAR* psz) { return reinterpret_cast<DWORD_PTR>(psz); }
DWORD_PTR A(const char* psz) { return reinterpret_cast<DWORD_PTR>(psz); }
// Negative values are sign-extended to the full width of DWORD_PTR, so -1 has its upper bits set
// too and a plain %u has to cut it to 32 bits.
DWORD_PTR N(long long n) { return static_cast<DWORD_PTR>(n); }

// Arguments are numbered from 1 and may be used in another order, more than once, or with a
// different conversion each time.
TEST(FormatMessageW, InsertsAndTheirConversions) {
  struct Cas {
    const WCHAR* pszFormat;
    std::vector<DWORD_PTR> aArgs;
    std::u16string sAttendu;
  };
  // Some values show a cut: with h, 70000 keeps its low 16 bits, 70000 - 65536 = 4464. In !-8.2s!
  // the precision first cuts "abcdef" to "ab", then the width pads it on the right to eight
  // characters. "%100" reads as insert 10 followed by a literal 0.
  const Cas aCas[] = {
      {u"%1 et %2", {T(u"un"), T(u"deux")}, u"un et deux"},
      {u"%2-%1-%2", {T(u"a"), T(u"b")}, u"b-a-b"},
      {u"<%1!d!>", {N(-5)}, u"<-5>"},
      {u"<%1!5d!|%2!-5d!|%3!05d!>", {N(42), N(42), N(42)}, u"<   42|42   |00042>"},
      {u"%1!x! %1!X! %1!#x! %1!o!", {N(255)}, u"ff FF 0xff 377"},
      {u"%1!u!", {N(-1)}, u"4294967295"},                 // 32 bits unless a size says more
      {u"%1!I64d! %1!lld!", {N(-5000000000LL)}, u"-5000000000 -5000000000"},
      {u"%1!hd! %1!hu!", {N(70000)}, u"4464 4464"},
      {u"%1!+d! %1!.4d!", {N(7)}, u"+7 0007"},
      {u"[%1!.3s!][%1!8s!][%1!-8.2s!]", {T(u"abcdef")}, u"[abc][  abcdef][ab      ]"},
      {u"%1!c!%2!lc!%3!wc!", {N(u'A'), N(0x20AC), N(u'z')}, u"A\u20ACz"},
      {u"%1!ls! %1!ws! %1!s!", {T(u"été")}, u"été été été"},
      {u"<%1>", {T(nullptr)}, u"<(null)>"},
      // 8-bit texts and characters are in the system code page (1252)
      {u"%1!S!|%1!hs!|%1!.3S!|%1!6hs!", {A("caf\xE9")}, u"café|café|caf|  café"},
      {u"%1!C!%2!hc!%3!lC!", {N(0x80), N('a'), N(0x20AC)}, u"\u20ACa\u20AC"},
      {u"<%1!S!>", {A(nullptr)}, u"<(null)>"},
      {u"%10|%1", {T(u"1"), T(u"2"), T(u"3"), T(u"4"), T(u"5"), T(u"6"), T(u"7"), T(u"8"), T(u"9"), T(u"dix")},
       u"dix|1"},
      {u"%100", {T(u"1"), T(u"2"), T(u"3"), T(u"4"), T(u"5"), T(u"6"), T(u"7"), T(u"8"), T(u"9"), T(u"dix")},
       u"dix0"},  // at most two digits
  };
  for (const auto& c : aCas) {
    const auto st = Formate(c.pszFormat, c.aArgs);
    EXPECT_EQ(st.sTexte, c.sAttendu) << kltest::sUtf8(c.pszFormat);
    // The count leaves out the terminator, so it equals the length of the expected text.
    EXPECT_EQ(st.nRetour, c.sAttendu.size());
  }
}

// These formats run with a null argument pointer, which shows that escapes need no arguments.
TEST(FormatMessageW, Escapes) {
  struct Cas {
    const WCHAR* pszFormat;
    std::u16string sAttendu;
  };
  // %0 ends the text at once and drops what follows, a percent before a character with no special
  // meaning yields that character, and a lone percent at the end disappears.
  const Cas aCas[] = {
      {u"100%% sûr%.", u"100% sûr."},
      {u"a%nb%rc%td", u"a\r\nb\rc\td"},
      {u"fin%0 jamais", u"fin"},
      {u"%! %q", u"! q"},
      {u"ligne\r\nsuite", u"ligne\r\nsuite"},
      {u"seul %", u"seul "},
  };
  for (const auto& c : aCas) EXPECT_EQ(Formate(c.pszFormat, {}).sTexte, c.sAttendu);
}

TEST(FormatMessageW, InsertedTextIsNeverReadAsAFormat) {
  // The second argument is there as a trap: if the inserted text were scanned again, its %2 would
  // come out as X.
  const auto st = Formate(u"[%1]", {T(u"%2 %n !d! %s %%"), T(u"X")});
  EXPECT_EQ(st.sTexte, u"[%2 %n !d! %s %%]");
}

TEST(FormatMessageW, OutputIsBoundedByItsSize) {
  // exactly fits: 5 characters and the terminator
  auto st = Formate(u"ab%1", {T(u"cde")}, 6);
  EXPECT_EQ(st.nRetour, 5u);
  EXPECT_EQ(st.sTexte, u"abcde");
  EXPECT_TRUE(st.bGardeIntacte);
  struct Cas {
    const WCHAR* pszFormat;
    std::vector<DWORD_PTR> aArgs;
    DWORD nTaille;
  };
  // Three inserts of 5000 make 15000 characters against a size of 10000. One or two of them would
  // fit, so the bound has to hold for the running total and not just for a single insert.
  const std::u16string sLong(5000, u'x');
  const Cas aCas[] = {
      {u"ab%1", {T(u"cde")}, 5},                 // one short
      {u"%1!30000d!", {N(1)}, 100},               // width far past the buffer
      {u"%1!.20000d!", {N(1)}, 100},              // precision far past the buffer
      {u"%1!30000s!", {T(u"a")}, 100},
      {u"%1%1%1", {T(sLong.c_str())}, 10000},     // inserts add up past it
      {u"texte sans insert", {}, 4},
      {u"%1!c!", {N(u'a')}, 1},                   // room for the terminator only
  };
  for (const auto& c : aCas) {
    // The buffer starts out full of guard characters, so the empty text expected below means that
    // a failed call still wrote a terminator at index 0.
    st = Formate(c.pszFormat, c.aArgs, c.nTaille);
    EXPECT_EQ(st.nRetour, 0u);
    EXPECT_EQ(st.dwErreur, ERROR_INSUFFICIENT_BUFFER);
    EXPECT_TRUE(st.bGardeIntacte);
    EXPECT_EQ(st.sTexte, u"");
  }
  // There is no room even for a terminator here, so the error and the guards are what can be
  // checked.
  st = Formate(u"x", {}, 0);
  EXPECT_EQ(st.dwErreur, ERROR_INSUFFICIENT_BUFFER);
  EXPECT_TRUE(st.bGardeIntacte);
}

TEST(FormatMessageW, RefusesUnsafeOrUnknownConversions) {
  struct Cas {
    const WCHAR* pszFormat;
    DWORD dwErreur;
  };
  // The width 99999 is refused as a bad format, whereas 30000 in the bounds test is accepted as a
  // width and fails for lack of room. The two errors must stay distinct.
  const Cas aCas[] = {
      {u"%1!n!", ERROR_INVALID_PARAMETER},    // would write through the argument
      {u"%1!f!", ERROR_INVALID_PARAMETER},    // floating point
      {u"%1!e!", ERROR_INVALID_PARAMETER},
      {u"%1!*d!", ERROR_INVALID_PARAMETER},   // width from another argument
      {u"%1!d", ERROR_INVALID_PARAMETER},     // unterminated
      {u"%1!!", ERROR_INVALID_PARAMETER},
      {u"%1!dd!", ERROR_INVALID_PARAMETER},
      {u"%1!ws2!", ERROR_INVALID_PARAMETER},
      {u"%1!wd!", ERROR_INVALID_PARAMETER},
      {u"%1!99999d!", ERROR_INVALID_PARAMETER},
      {u"%1!hhs!", ERROR_INVALID_PARAMETER},
      {u"%1!lls!", ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : aCas) {
    // The argument is the number 1, not a usable address, so a conversion wrongly taken for a
    // string or for a write would touch invalid memory instead of passing unnoticed.
    const auto st = Formate(c.pszFormat, {N(1)});
    EXPECT_EQ(st.nRetour, 0u);
    EXPECT_EQ(st.dwErreur, c.dwErreur) << kltest::sUtf8(c.pszFormat);
    EXPECT_EQ(st.sTexte, u"");
  }
}

TEST(FormatMessageW, FlagsThatChangeTheReading) {
  // inserts pass through unchanged and no argument is read
  auto st = Formate(u"%1!d! et %2%%", {}, 256, FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS);
  EXPECT_EQ(st.sTexte, u"%1!d! et %2%");
  // line breaks of the text become spaces
  st = Formate(u"un\r\ndeux\ntrois%n", {}, 256, FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_MAX_WIDTH_MASK);
  EXPECT_EQ(st.sTexte, u"un deux trois\r\n");
  // inserts need arguments
  st = Formate(u"%1", {}, 256);
  EXPECT_EQ(st.dwErreur, ERROR_INVALID_PARAMETER);
  // (the system's texts are offered: WinFileTest.cpp)
  const DWORD aNonOfferts[] = {FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                               FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_SYSTEM, FORMAT_MESSAGE_FROM_STRING | 40};
  for (DWORD dw : aNonOfferts) EXPECT_EQ(Formate(u"x", {}, 256, dw).dwErreur, ERROR_NOT_SUPPORTED) << dw;
}

// Leaves out FORMAT_MESSAGE_ARGUMENT_ARRAY, so the function takes the address of a real va_list
// and has to fetch the arguments with their proper types.
DWORD FormateVa(WCHAR* pSortie, DWORD nTaille, const WCHAR* pszFormat, ...) {
  va_list ap;
  va_start(ap, pszFormat);
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING, pszFormat, 0, 0, pSortie, nTaille, &ap);
  va_end(ap);
  return n;
}

TEST(FormatMessageW, ReadsAnArgumentListByTheTypesTheInsertsName) {
  WCHAR aTampon[128];
  // A va_list can only be walked forwards, yet the format names argument 3 first and argument 1
  // twice. The types of arguments 1 and 2 must therefore be known before 3 can be fetched, and a
  // value already read must be kept. The two readings of -2 are "-2" and, as 32-bit hexadecimal,
  // "fffffffe".
  const DWORD n = FormateVa(aTampon, 128, u"%3!I64u!/%1!d!/%2/%4!c!/%1!x!/%5!hs!", -2, u"texte",
                            static_cast<unsigned long long>(12345678901ULL), static_cast<int>(u'Z'), "\x80");
  // Building the string from n and not from the terminator makes a wrong count fail the comparison
  // as well.
  EXPECT_EQ(std::u16string(aTampon, n), u"12345678901/-2/texte/Z/fffffffe/\u20AC");
}

}  // namespace
