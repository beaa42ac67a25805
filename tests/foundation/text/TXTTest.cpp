/*
 * Checks text helpers that work on plain character pointers: length bounds for formats,
 * comparisons, case mapping, bounded copies, page 1252 tables, trimming and message formatting,
 * with a counted search at the end. Small variadic functions turn ordinary calls into the va_list
 * that the tested functions take. Texts allocated by the duplicating and message functions are
 * given back with TXT_Libere. One test replaces the global host locale and must put it back, since
 * other tests share it.
 */
#include "foundation/text/TXT.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/host/HostServices.h"
#include "foundation/text/STR.h"
#include "platform/vm/lib/CVMLocale.h"
#include "platform/win/WinFormat.h"

namespace {

// Gives the bound computed from the format and its arguments; no text is produced.
int nBorneW(const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int n = TXT_nLongueurFormatW(pszFormat, args);
  va_end(args);
  return n;
}

int nBorneA(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int n = TXT_nLongueurFormatA(pszFormat, args);
  va_end(args);
  return n;
}

TEST(TXTLongueurFormat, BoundsAsTheFormatConsumesArguments) {
  // Numbers get a flat bound, 512 for a real and 32 for an integer, whatever width is asked for
  // here. Texts are measured, with precision as a ceiling and width as a floor.
  EXPECT_EQ(nBorneW(u"%5.2f", 1.5), 512);
  EXPECT_EQ(nBorneW(u"%d", 1), 32);
  EXPECT_EQ(nBorneW(u"%08.3d", 1), 32);
  EXPECT_EQ(nBorneW(u"%10s", u"abc"), 10);
  EXPECT_EQ(nBorneW(u"%.2s", u"abc"), 2);
  EXPECT_EQ(nBorneW(u"%s", static_cast<const WCHAR*>(nullptr)), 6);
  // Literal characters weigh two each in the wide form and one each in the 8-bit form.
  EXPECT_EQ(nBorneW(u"abc"), 6);
  EXPECT_EQ(nBorneA("abc"), 3);
  // One for the bar, four for the 8-bit text and two for the wide text that %S takes in an 8-bit
  // format.
  EXPECT_EQ(nBorneA("%s|%S", "abcd", u"xy"), 1 + 4 + 2);
  // a double then a text: the text's length must be read from the right argument
  EXPECT_EQ(nBorneW(u"%E%s", 1.0, u"abcdefghij"), 512 + 10);
  // The star consumes 20 as the width, and only then is the text read.
  EXPECT_EQ(nBorneW(u"%*s", 20, u"a"), 20);
  EXPECT_EQ(nBorneW(u"%I64d%s", int64_t(1), u"abc"), 32 + 3);
  EXPECT_EQ(nBorneW(u"%10.2s", u"abc"), 10);  // the padding is written whatever the precision
}

TEST(TXTNaturel, DigitRunsCompareAsNumbers) {
  // The result is reduced to its sign, so the cases don't depend on its magnitude.
  auto n = [](const std::u16string& a, const std::u16string& b, uint32_t dwFlags = 0) {
    const int r = TXT_nCompareNaturel(a.data(), int(a.size()), b.data(), int(b.size()), dwFlags);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
  };
  // Character by character "a10" would come first, as 1 is below 2; taken as numbers, 2 is below
  // 10.
  EXPECT_EQ(n(u"a2", u"a10"), -1);
  EXPECT_EQ(n(u"a10", u"a2"), 1);
  EXPECT_EQ(n(u"a02", u"a2"), -1);  // equal values: the extra zero decides
  EXPECT_EQ(n(u"a2", u"a02"), 1);
  EXPECT_EQ(n(u"a", u"ab"), -1);
  EXPECT_EQ(n(u"x9y", u"x9y"), 0);
  EXPECT_EQ(n(u"B", u"a"), -1);  // byte order without the collation flag
  EXPECT_EQ(n(u"file2", u"File10", TXT_NATUREL_LOCALE | TXT_IGNORE_CASSE), -1);
  EXPECT_LT(TXT_nCompareNaturelSz(u"v1.9", u"v1.10"), 0);
}

TEST(TXTComparaison, FlagsAndNulls) {
  // A null text sorts before an empty one, and two nulls are equal.
  EXPECT_EQ(TXT_nCompareChaines(nullptr, u"", 0), -1);
  EXPECT_EQ(TXT_nCompareChaines(u"", nullptr, 0), 1);
  EXPECT_EQ(TXT_nCompareChaines(nullptr, nullptr, 0), 0);
  EXPECT_EQ(TXT_nCompareSansCasse(u"\u00C9vian", u"EVIAN", TXT_IGNORE_ACCENTS), 0);
  EXPECT_NE(TXT_nCompareSansCasse(u"\u00C9vian", u"EVIAN", 0), 0);
  EXPECT_EQ(TXT_nCompareLangue(u"abc", u"ABC", TXT_IGNORE_CASSE | TXT_LANGUE_HOTE), 0);
  EXPECT_EQ(TXT_nCompareLocale(u"RUBH_total", u"rubh", 4, 3), 0);  // over the prefix only
  EXPECT_EQ(TXT_nCompareLocale(u"b", u"a", 1, 0), 1);
  // This call takes no flags, yet it ignores both case and accent.
  EXPECT_EQ(TXT_nCompareCaractere(u'\u00E9', u'E'), 0);
}

TEST(TXTMappage, HostMappingAndCaseInsensitiveSearch) {
  WCHAR tab[] = u"\u00E9t\u00E9";
  TXT_MajusculesHote(tab);
  EXPECT_EQ(std::u16string(tab), u"\u00C9T\u00C9");
  TXT_MinusculesHote(tab);
  EXPECT_EQ(std::u16string(tab), u"\u00E9t\u00E9");
  WCHAR c = 0;
  EXPECT_EQ(TXT_nMappeCaractere(TXT_IGNORE_CASSE | TXT_IGNORE_ACCENTS, &c, u'\u00E9'), 1);
  EXPECT_EQ(c, u'E');
  const WCHAR* psz = u"le Chat noir";
  EXPECT_EQ(TXT_pChercheSansCasse(psz, u"CHAT"), psz + 3);
  EXPECT_EQ(TXT_pChercheSansCasse(psz, u"chien"), nullptr);
}

TEST(TXTCopie, BoundedCopiesAndDuplicates) {
  WCHAR tab[3];
  // Three units hold two characters and the terminator; the result counts the characters alone.
  EXPECT_EQ(TXT_nCopie(tab, 3, u"abcd", -1), 2);
  EXPECT_EQ(std::u16string(tab), u"ab");
  EXPECT_EQ(TXT_nCopie(tab, 0, u"abcd", -1), 0);
  WCHAR tab2[6] = u"ab";
  // Six units less the two in use and the terminator leave room for three, and the result counts
  // what was added.
  EXPECT_EQ(TXT_nCopieApres(tab2, 6, u"cdefg", -1), 3);
  EXPECT_EQ(std::u16string(tab2), u"abcde");
  WCHAR* p = TXT_pDupliqueNW(2, u"xyz");
  EXPECT_EQ(std::u16string(p), u"xy");
  TXT_Libere(p);
  char* a = TXT_pDupliqueNA(5, "ab");
  EXPECT_STREQ(a, "ab");
  TXT_Libere(a);
  // Read from offset 1, the bytes pair up as 'h',0 and 'i',0, which is little-endian UTF-16. The
  // alignment makes that offset certainly odd.
  alignas(2) unsigned char octets[8] = {0, 'h', 0, 'i', 0, 0, 0, 0};
  WCHAR* pNonAligne = TXT_pDupliqueWNonAligne(octets + 1);  // at an odd address
  EXPECT_EQ(std::u16string(pNonAligne), u"hi");
  TXT_Libere(pNonAligne);
  EXPECT_EQ(TXT_nLongueurMax(u"abcdef", 4), 4);
  EXPECT_EQ(TXT_nLongueurMax(u"abc", 0), 0);
}

TEST(TXT1252, TableBothWays) {
  BYTE b = 0;
  EXPECT_TRUE(TXT_bCaractereEnCp1252(u'\u20AC', &b));
  EXPECT_EQ(b, 0x80);
  // The table is not symmetric: U+0081 has no byte, though byte 0x81 reads as U+0081 below.
  EXPECT_FALSE(TXT_bCaractereEnCp1252(u'\u0081', &b));
  EXPECT_TRUE(TXT_bCaractereEnCp1252(u'\u00FF', &b));
  EXPECT_EQ(b, 0xFF);
  WCHAR tab[4];
  // With a length of -1 the terminator is converted and counted too, hence 3 for two characters.
  EXPECT_EQ(TXT_nCp1252VersUnicode("\x81\x80", -1, tab, 4), 3);
  EXPECT_EQ(tab[0], 0x81);
  EXPECT_EQ(tab[1], 0x20AC);
  // Without an output buffer the call gives the size needed, terminator included.
  EXPECT_EQ(TXT_nCp1252VersUnicode("abc", -1, nullptr, 0), 4);
  EXPECT_EQ(TXT_nCp1252VersUnicode("abcdef", 6, tab, 2), 2);
  EXPECT_TRUE(TXT_bEstCp1252(u"caf\u00E9 \u20AC"));
  EXPECT_FALSE(TXT_bEstCp1252(u"\u0101"));
  EXPECT_TRUE(TXT_bEstCp1252(u""));
}

TEST(TXTDivers, TrimmingRtfCharsetsAndHost) {
  WCHAR tab[] = u"  a b \t";
  TXT_SupprimeEspacesDebut(tab);
  EXPECT_EQ(std::u16string(tab), u"a b \t");
  TXT_SupprimeEspacesFin(tab);
  EXPECT_EQ(std::u16string(tab), u"a b");
  TXT_SupprimeEspacesBords(nullptr);
  // The signature is matched whatever its case, and may be followed by 1 or directly by a brace,
  // but not by 2.
  EXPECT_TRUE(TXT_bEstRTF("{\\RTF1\\ansi"));
  EXPECT_TRUE(TXT_bEstRTF("{\\rtf{"));
  EXPECT_FALSE(TXT_bEstRTF("{\\rtf2"));
  EXPECT_FALSE(TXT_bEstRTF(nullptr));
  struct Cas { int charset, page; };
  // 65001 is handed back unchanged, whereas 1 and 77 give 0.
  for (const Cas& c : {Cas{0, 1252}, Cas{255, 1252}, Cas{1, 0}, Cas{2, 42}, Cas{204, 1251}, Cas{65001, 65001}, Cas{77, 0}})
    EXPECT_EQ(TXT_nPageCodeDeCharset(c.charset), c.page) << c.charset;
  EXPECT_EQ(TXT_nSommeMajuscules(u"ab"), uint32_t(u'A' + u'B'));
  // The global is saved because clInvariant dies with this test, and the pointer must not outlive
  // it.
  IVMLocale* pAvant = g_pclVMLocale;
  klvm::CVMLocale clInvariant(127);
  g_pclVMLocale = &clInvariant;
  EXPECT_EQ(TXT_nGetLangueHote(), 0);
  // With this locale the page falls back to 1252; with no locale at all, below, it is 0.
  EXPECT_EQ(TXT_nPageCodeHote(0, 0), 1252);
  g_pclVMLocale = nullptr;
  EXPECT_EQ(TXT_nPageCodeHote(0, 0), 0);
  g_pclVMLocale = pAvant;
}

int nFormateMessage(WCHAR** pp, const WCHAR* pszSource, ...) {
  va_list args;
  va_start(args, pszSource);
  const int n = TXT_nFormatMessage(FORMAT_MESSAGE_FROM_STRING, pszSource, 0, 0, pp, 1, &args);
  va_end(args);
  return n;
}

TEST(TXTFormatMessage, GivesAHeapTextOrNull) {
  WCHAR* p = nullptr;
  EXPECT_EQ(nFormateMessage(&p, u"file %1 (%2!d!)", u"a.txt", 3), 14);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::u16string(p), u"file a.txt (3)");
  TXT_Libere(p);
  // A non-null start value shows that the failed call itself writes null. The pointer is never
  // followed.
  p = reinterpret_cast<WCHAR*>(1);
  EXPECT_EQ(nFormateMessage(&p, u"%1!f!", 1.0), 0);  // a refused insert
  EXPECT_EQ(p, nullptr);
}

TEST(STR, SearchInCountedBuffers) {
  const WCHAR* p = u"abcabc";
  EXPECT_EQ(STR_nChercheTexte(p, 6, u"bc", 2, 0), 1);
  EXPECT_EQ(STR_nChercheTexte(p, 6, u"bc", 2, 2), 4);
  EXPECT_EQ(STR_nChercheTexte(p, 6, u"bc", 2, 5), -1);  // start + length passes the end
  EXPECT_EQ(STR_nChercheTexte(p, 6, u"bc", 0, 0), -1);
  // The second "bc" starts at index 4, outside the four counted characters, though the memory goes
  // on.
  EXPECT_EQ(STR_nChercheTexte(p, 4, u"bc", 2, 2), -1);  // only the counted part is searched
}

}  // namespace
