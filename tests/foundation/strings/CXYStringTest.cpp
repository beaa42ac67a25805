/*
 * Exercises the UTF-16 and 8-bit forms of a reference-counted string. Copies share one buffer
 * whose header holds the holder count, and a write through one holder must leave the others' text
 * alone. The tests follow that buffer through filling, appending, truncation, size limits, failed
 * allocations and code page conversions, comparing text, result codes and buffer addresses. A
 * result of 0 means success, and an emptied string has a null buffer rather than an empty one.
 */
#include "foundation/strings/CXYString.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/WinText.h"
#include "tests/foundation/strings/BuffersHoteEssai.h"

namespace {

using kltest::sTexte;
// The count is passed explicitly so that zero bytes inside the content are kept, and the empty
// literal replaces the null pointer of a string without a buffer.
std::string sOctets(const CXYStringA& s) { return std::string(s.pGetBuffer() ? s.pGetBuffer() : "", s.nGetOctets()); }

class CXYStringTest : public kltest::CTestBuffersHote {};

TEST_F(CXYStringTest, HeaderLaysCountCapacityLengthAndTerminator) {
  CXYStringW s(u"abc");
  const STEnteteChaineVM* p = s.pGetEntete();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->nCompteur.load(), 1);
  // Both sizes are in bytes without the terminator: three UTF-16 units of 2 bytes give 6.
  EXPECT_EQ(p->nLongueur, 6u);
  EXPECT_EQ(p->nCapacite, 6u);  // exact, no reserve
  EXPECT_EQ(s.pGetBuffer()[3], 0);
  CXYStringA a("xy");
  EXPECT_EQ(a.nGetOctets(), 2u);
  EXPECT_EQ(a.pGetBuffer()[2], 0);
  EXPECT_EQ(a.pGetBuffer()[3], 0);  // two zero bytes follow 8-bit text too
}

TEST_F(CXYStringTest, EmptyInputsReleaseTheBuffer) {
  CXYStringW s(u"abc");
  // The string is refilled before each case, so the null buffer afterwards comes from that call
  // and not from the one before.
  EXPECT_EQ(s.nSet(u"x", 0), 0);
  EXPECT_EQ(s.pGetBuffer(), nullptr);
  s = u"abc";
  EXPECT_EQ(s.nSet(nullptr, 3), 0);
  EXPECT_EQ(s.pGetBuffer(), nullptr);
  s = u"abc";
  EXPECT_EQ(s.nSet(u"", XYSTRING_SCANNE), 0);
  EXPECT_EQ(s.pGetBuffer(), nullptr);
  s = u"abc";
  EXPECT_EQ(s.nSet(u"abc", 0x80000000u), 0);  // negative as a signed count
  EXPECT_EQ(s.pGetBuffer(), nullptr);
}

TEST_F(CXYStringTest, WritingToASharedBufferLeavesTheOtherHolder) {
  CXYStringW a(u"hello");
  CXYStringW b(a);
  ASSERT_EQ(a.pGetBuffer(), b.pGetBuffer());
  // Copying allocates no text: both strings point at one buffer and its count goes from 1 to 2.
  EXPECT_EQ(a.pGetEntete()->nCompteur.load(), 2);
  // The append has to give b its own buffer first, which brings the count of a's buffer back to 1.
  EXPECT_EQ(b.nAjoute(u"!", 1), 0);
  EXPECT_EQ(sTexte(a), u"hello");
  EXPECT_EQ(sTexte(b), u"hello!");
  EXPECT_NE(a.pGetBuffer(), b.pGetBuffer());
  EXPECT_EQ(a.pGetEntete()->nCompteur.load(), 1);
  CXYStringW c(a);
  // Three units would fit in the shared five-unit buffer, so capacity alone must not decide that
  // writing in place is allowed.
  EXPECT_EQ(c.nSet(u"bye", 3), 0);
  EXPECT_EQ(sTexte(a), u"hello");
  CXYStringA x("bytes");
  CXYStringA y(x);
  // Cutting in place would shorten x as well, since both start on the same bytes.
  y.Tronque(2);
  EXPECT_EQ(sOctets(x), "bytes");
  EXPECT_EQ(sOctets(y), "by");
}

TEST_F(CXYStringTest, AppendingAndSelfAssignment) {
  CXYStringW s;
  EXPECT_EQ(s.nAjoute(u"abc", 0), 0);
  EXPECT_EQ(s.nAjoute(nullptr, 3), 0);
  EXPECT_EQ(s.pGetBuffer(), nullptr);
  EXPECT_EQ(s.nAjoute(u"abcd", 3), 0);
  EXPECT_EQ(s.pGetEntete()->nCapacite, 6u);  // exactly the appended length
  EXPECT_EQ(s.nAjouteSz(u"de"), 0);
  EXPECT_EQ(sTexte(s), u"abcde");
  // The source lies in the buffer being extended, so its two units must still be readable if the
  // append moves the text.
  EXPECT_EQ(s.nAjoute(s.pGetBuffer(), 2), 0);  // from its own buffer
  EXPECT_EQ(sTexte(s), u"abcdeab");
  const CXYStringW& rMeme = s;
  s = rMeme;
  EXPECT_EQ(sTexte(s), u"abcdeab");
  // The length to append must be the one before growth: 7 units become 14.
  EXPECT_EQ(s.nAjoute(s), 0);
  EXPECT_EQ(sTexte(s), u"abcdeababcdeab");
  CXYStringA a("z");
  const CXYStringA& rMemeA = a;
  a = rMemeA;
  EXPECT_EQ(sOctets(a), "z");
  a.AffecteN(a, 1);
  EXPECT_EQ(sOctets(a), "z");
}

TEST_F(CXYStringTest, LengthLimitGives108AndKeepsTheText) {
  CXYStringW s(u"keep");
  // Unlike 0x80000000, this count is positive when signed, so it meets the size limit instead of
  // counting as empty. The source has one character, so the refusal must come before any copy.
  EXPECT_EQ(s.nSet(u"x", 0x7fffff00u), XYSTRING_TROP_GRAND);
  EXPECT_EQ(sTexte(s), u"keep");
  EXPECT_EQ(s.nReserve(0x7fffff00), XYSTRING_TROP_GRAND);
  EXPECT_EQ(sTexte(s), u"keep");
  CXYStringA a;
  EXPECT_EQ(a.nSetOctets("x", 0x7fffff00u, 0), XYSTRING_TROP_GRAND);
  EXPECT_EQ(a.nReserve(-1), XYSTRING_TROP_GRAND);
  EXPECT_EQ(a.nSetTaille(0x7fffff00u, 0), XYSTRING_TROP_GRAND);
}

TEST_F(CXYStringTest, AllocatorFailuresPassThrough) {
  CXYStringW s(u"old");
  // With 0 allowed allocations the very next one fails, and the failure still holds for the append
  // to t below.
  kltest::MemoireHote().EchoueApres(0);
  EXPECT_EQ(s.nSet(u"much longer", 11), klvm::CVMMemoire::nERREUR_MEMOIRE);
  EXPECT_EQ(sTexte(s), u"old");  // growing an exclusive buffer failed: unchanged
  // This copy succeeds because it only shares the buffer of s.
  CXYStringW t(s);
  // A shared holder that cannot get its own buffer ends up empty, whereas the exclusive one above
  // kept its text.
  EXPECT_EQ(t.nAjoute(u"!", 1), klvm::CVMMemoire::nERREUR_MEMOIRE);
  EXPECT_EQ(sTexte(s), u"old");  // the other holder keeps its text
  EXPECT_EQ(t.pGetBuffer(), nullptr);
}

TEST_F(CXYStringTest, EndMarkSurvivesConversionsBothWays) {
  CXYStringW s(u"caf\u00E9\u20AC");
  // The mark is both a flag and a real last unit, 0xFFFF, which counts in the length.
  ASSERT_EQ(s.nAjouteMarqueFin(), 0);
  EXPECT_EQ(s.dwGetFlags(), 1u);
  EXPECT_EQ(s.pGetBuffer()[s.nLongueur() - 1], 0xFFFF);
  CXYStringA a;
  ASSERT_EQ(a.nConvertitDepuis(s, 1252, 0, nullptr), 0);
  EXPECT_EQ(sOctets(a), "caf\xE9\x80\xFF");
  EXPECT_TRUE(a.bEstMarque());
  CXYStringW retour;
  // In page 1252 the byte 0xFF is also an ordinary letter, U+00FF; the mark is what makes it come
  // back as 0xFFFF.
  ASSERT_EQ(retour.nConvertitDepuis(a, 1252, 0), 0);
  EXPECT_EQ(sTexte(retour), sTexte(s));
  EXPECT_TRUE(retour.bEstMarque());
  retour.nAjoute(u"x", 1);
  EXPECT_FALSE(retour.bEstMarque());  // appending units clears the mark
  CXYStringW cible(u"a");
  cible.nAjoute(s);
  EXPECT_TRUE(cible.bEstMarque());  // appending a whole string takes its mark
}

TEST_F(CXYStringTest, OnlyTheFillerConvertsToAMarkedFiller) {
  CXYStringA a;
  a.nAjouteMarqueFin();
  CXYStringW w;
  ASSERT_EQ(w.nConvertitDepuis(a, 1252, 0), 0);
  ASSERT_EQ(w.nLongueur(), 1u);
  EXPECT_EQ(w.pGetBuffer()[0], 0xFFFF);
  EXPECT_TRUE(w.bEstMarque());
}

TEST_F(CXYStringTest, CodePageConversions) {
  CXYStringW w;
  // Byte 0x80 is the euro sign in page 1252, while 0x81, which has no character there, passes
  // through as U+0081.
  ASSERT_EQ(w.nSetDepuisMultiOctet("\x80\x81z", -1, 0, 1252, 0), 0);
  EXPECT_EQ(sTexte(w), u"\u20AC\u0081z");
  CXYStringW u8("\xC3\xA9t\xC3\xA9");  // UTF-8 constructor
  EXPECT_EQ(sTexte(u8), u"\u00E9t\u00E9");
  CXYStringA a;
  ASSERT_EQ(a.nSetDepuisUnicode(u"\u00E9t\u00E9", -1, 0, CP_UTF8, 0, nullptr), 0);
  EXPECT_EQ(sOctets(a), "\xC3\xA9t\xC3\xA9");
  CXYStringA ansi("\xE9t\xE9"), utf8;
  // Each 0xE9 becomes the pair C3 A9, so three bytes turn into five.
  utf8.SetUTF8Depuis(ansi, 1252);
  EXPECT_EQ(sOctets(utf8), "\xC3\xA9t\xC3\xA9");
  CXYStringA partage;
  // The source is already UTF-8, so the buffer is shared instead of converted.
  partage.SetUTF8Depuis(utf8, CP_UTF8);
  EXPECT_EQ(partage.pGetBuffer(), utf8.pGetBuffer());
  // 0xFF cannot occur in UTF-8, and the flag makes the conversion fail rather than substitute a
  // character.
  EXPECT_EQ(w.nSetDepuisMultiOctet("\xFF", 1, 0, CP_UTF8, MB_ERR_INVALID_CHARS), XYSTRING_CONVERSION_VIDE);
}

TEST_F(CXYStringTest, ByteContentAndTruncation) {
  CXYStringA a;
  ASSERT_EQ(a.nSetOctets("\0\1\2\3", 4, 0), 0);
  EXPECT_EQ(a.nGetOctets(), 4u);
  ASSERT_EQ(a.nAjouteOctets("\4", 1), 0);
  EXPECT_EQ(sOctets(a), std::string("\0\1\2\3\4", 5));
  // A cut beyond the length or at a negative position changes nothing.
  a.Tronque(9);
  a.Tronque(-1);
  EXPECT_EQ(a.nGetOctets(), 5u);
  a.Tronque(2);
  EXPECT_EQ(a.nGetOctets(), 2u);
  // This sets the length itself to 10, whereas the null source below gives capacity and leaves the
  // string empty.
  ASSERT_EQ(a.nSetTaille(10, 0), 0);
  EXPECT_EQ(a.nGetOctets(), 10u);
  EXPECT_GE(a.nGetCapacite(), 10u);
  CXYStringA b;
  ASSERT_EQ(b.nSetOctets(nullptr, 8, 0), 0);  // only sizes the buffer
  EXPECT_TRUE(b.bEstVide());
  EXPECT_GE(b.nGetCapacite(), 8u);
  CXYStringA c;
  c.AffecteN(CXYStringA("abcdef"), 3);
  EXPECT_EQ(sOctets(c), "abc");
}

TEST_F(CXYStringTest, SubstringsPartsAndSearch) {
  const CXYStringW s(u"abcdef");
  CXYStringW out;
  // Three units remain from position 3, so the count of 5 is reduced to 3.
  EXPECT_EQ(s.nSousChaine(out, 3, 5), 0);
  EXPECT_EQ(sTexte(out), u"def");
  // A start equal to the length succeeds with an empty result, and the previous "def" is released.
  EXPECT_EQ(s.nSousChaine(out, 6, 1), 0);
  EXPECT_EQ(out.pGetBuffer(), nullptr);
  s.SousChaine(out, 1, -1);
  EXPECT_EQ(sTexte(out), u"bcdef");
  EXPECT_EQ(s.nCherche(u"cd", 0), 2);
  EXPECT_EQ(s.nCherche(u"cd", 3), -1);
  EXPECT_EQ(s.nCherche(nullptr, 0), -1);
  const CXYStringW parts(u"a;;b");
  const std::u16string attendu[] = {u"a", u"", u"b"};
  // Two adjacent separators enclose an empty part, reported as found; false is kept for an index
  // past the last part.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(parts.bExtraitMot(i, u";", out));
    EXPECT_EQ(sTexte(out), attendu[i]);
  }
  EXPECT_FALSE(parts.bExtraitMot(3, u";", out));
}

}  // namespace
