// Byte operations on 8-bit host strings.
#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/CXYString.h"
#include "foundation/text/STR.h"

namespace {

// The explicit count keeps zero bytes, and a string without a buffer is read as empty.
std::string S(const CXYString<char>& s) { return std::string(s.pGetBuffer() ? s.pGetBuffer() : "", s.nGetOctets()); }

TEST(STROctets, PiecesOfAText) {
  const CXYString<char> s("abcdef");
  // A negative n means up to the end, so {5, -7} gives "f", and a count that is too large is
  // reduced. A start that is negative or equal to the length gives an empty piece.
  struct Cas {
    int debut, n;
    const char* attendu;
  } cas[] = {{2, 10, "cdef"}, {2, 2, "cd"}, {0, -1, "abcdef"}, {6, 1, ""}, {-1, 2, ""}, {1, 0, ""}, {5, -7, "f"}};
  for (const Cas& c : cas) {
    // The output starts with other text, so an empty result shows that it was really replaced.
    CXYString<char> sSortie("reste");
    EXPECT_EQ(S(STR_MilieuOctets(s, sSortie, c.debut, c.n)), c.attendu) << c.debut << "," << c.n;
  }
  CXYString<char> sSortie("reste");
  EXPECT_EQ(S(STR_GaucheOctets(s, sSortie, 0)), "");
  EXPECT_EQ(S(STR_GaucheOctets(s, sSortie, 3)), "abc");
  // out may be the source itself
  CXYString<char> sMeme("abcdef");
  EXPECT_EQ(S(STR_MilieuOctets(sMeme, sMeme, 4, -1)), "ef");
}

TEST(STROctets, Search) {
  const char* p = "ab\\fs\\fs24";
  // Ten bytes once the escapes are read, with "\fs" at 2 and again at 5.
  EXPECT_EQ(STR_nChercheOctets(p, 10, "\\fs", 3, 0), 2);
  EXPECT_EQ(STR_nChercheOctets(p, 10, "\\fs", 3, 2), 2) << "a pattern at the start position";
  EXPECT_EQ(STR_nChercheOctets(p, 10, "\\fs", 3, 3), 5);
  EXPECT_EQ(STR_nChercheOctets(p, 10, "24", 2, 9), -1) << "it would end past the size";
  EXPECT_EQ(STR_nChercheOctets(p, 10, "x", 0, 0), -1);
  EXPECT_EQ(STR_nChercheOctets(p, 10, "zz", 2, 0), -1);
}

TEST(STROctets, CuttingASharedTextLeavesTheOtherHolder) {
  CXYString<char> s("abcdef");
  CXYString<char> sAutre(s);
  // Both strings share one buffer here, so the terminator at index 3 must go into a separate copy.
  STR_TronqueOctets(s, 3);
  EXPECT_EQ(S(s), "abc");
  EXPECT_EQ(S(sAutre), "abcdef");
  EXPECT_EQ(s.pGetBuffer()[3], 0);
  STR_TronqueOctets(s, 3);  // not below the length: nothing
  EXPECT_EQ(S(s), "abc");
  STR_TronqueOctets(s, 0);
  EXPECT_TRUE(s.bEstVide());
}

TEST(STROctets, FormatAndAppend) {
  CXYString<char> s("avant");
  EXPECT_EQ(STR_nFormateOctets(s, "%d-%s", -19, "x"), 0);
  EXPECT_EQ(S(s), "-19-x");
  EXPECT_EQ(STR_nFormateOctets(s, "%s", ""), 0);
  EXPECT_TRUE(s.bEstVide());

  CXYString<char> sCible;
  CXYString<char> sMarque;
  // This string holds the single byte 0xFF and carries the end mark flag.
  sMarque.nAjouteMarqueFin();
  EXPECT_EQ(STR_AjouteOctets(sCible, CXYString<char>("ab")), 0);
  EXPECT_EQ(STR_AjouteOctets(sCible, sMarque), 0);
  EXPECT_EQ(S(sCible), "ab\xFF");
  EXPECT_TRUE(sCible.bEstMarque()) << "the target takes the source's end mark";
  // Appending unmarked text clears the flag but leaves the 0xFF byte in the middle.
  EXPECT_EQ(STR_AjouteOctets(sCible, CXYString<char>("c")), 0);
  EXPECT_FALSE(sCible.bEstMarque());
  // The literal is split because c is a hexadecimal digit and would otherwise be read as part of
  // the escape.
  EXPECT_EQ(S(sCible), "ab\xFF" "c");
}

}  // namespace
