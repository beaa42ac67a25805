// Formatting into host strings: the text made, the buffer it lives in, and the failures.
#include "foundation/strings/PRNChaine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/WinPrintf.h"
#include "tests/foundation/strings/BuffersHoteEssai.h"

namespace {

using kltest::sTexte;

class PRNChaineTest : public kltest::CTestBuffersHote {};

TEST_F(PRNChaineTest, PrintfReplacesTheTextByTheFormattedOne) {
  CXYStringW s(u"previous content");
  EXPECT_EQ(s.Printf(u"S%dV%d", 3, 12), XYSTRING_OK);
  EXPECT_EQ(sTexte(s), u"S3V12");
  EXPECT_EQ(s.pGetBuffer()[s.nLongueur()], 0) << "terminated";
  EXPECT_EQ(s.Printf(u"%d\t%d", -1, 7), XYSTRING_OK);
  EXPECT_EQ(sTexte(s), u"-1\t7");
  // a name and an object's identity, as a source names itself
  int nObjet = 0;
  EXPECT_EQ(s.Printf(u"%s%p", u"Report", &nObjet), XYSTRING_OK);
  WCHAR szPointeur[40];
  CRT_snwprintf(szPointeur, 40, u"%p", &nObjet);
  EXPECT_EQ(sTexte(s), u"Report" + std::u16string(szPointeur));
  EXPECT_GT(std::u16string(szPointeur).size(), 0u);
  // 8-bit text through %S, widths and precision as the run time gives them
  EXPECT_EQ(s.Printf(u"[%S|%5.2f|%-3d]", "abc", 3.14159, 4), XYSTRING_OK);
  EXPECT_EQ(sTexte(s), u"[abc| 3.14|4  ]");
}

TEST_F(PRNChaineTest, AnEmptyResultLeavesTheStringEmpty) {
  CXYStringW s(u"abc");
  EXPECT_EQ(s.Printf(u"%s", u""), XYSTRING_OK);
  EXPECT_EQ(s.pGetBuffer(), nullptr);
  EXPECT_EQ(PRN_FormateChaine(s, u"").pGetBuffer(), nullptr);
}

TEST_F(PRNChaineTest, ArgumentsMayComeFromTheStringItselfOrItsSharers) {
  CXYStringW s(u"abc");
  CXYStringW t(s);
  EXPECT_EQ(s.Printf(u"<%s:%s>", s.pGetBuffer(), t.pGetBuffer()), XYSTRING_OK);
  EXPECT_EQ(sTexte(s), u"<abc:abc>");
  EXPECT_EQ(sTexte(t), u"abc") << "the other holder keeps its text";
  CXYStringW& r = PRN_FormateChaine(t, u"%s%s", t.pGetBuffer(), u"!");
  EXPECT_EQ(&r, &t);
  EXPECT_EQ(sTexte(t), u"abc!");
}

TEST_F(PRNChaineTest, TooLongAndAllocatorFailuresAreReported) {
  CXYStringW s(u"old");
  // a bound of 0x7FFFFF00 characters or more is refused before any allocation
  EXPECT_EQ(s.Printf(u"%*d", int(XYSTRING_LONGUEUR_MAX), 1), XYSTRING_TROP_GRAND);
  EXPECT_EQ(s.pGetBuffer(), nullptr);
  s = u"old";
  kltest::MemoireHote().EchoueApres(0);
  EXPECT_EQ(s.Printf(u"%d", 42), klvm::CVMMemoire::nERREUR_MEMOIRE);
  EXPECT_EQ(sTexte(s), u"old") << "no new text: the old one stays";
  kltest::MemoireHote().EchoueApres(0);
  EXPECT_EQ(sTexte(PRN_FormateChaine(s, u"%d", 42)), u"") << "emptied first";
}

}  // namespace
