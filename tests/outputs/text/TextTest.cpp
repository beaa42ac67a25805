/*
 * Checks plain text replacement in a CXYString, the conversion of UTF-8 HTML into RTF text, and
 * replacement limited to the visible text of an RTF document. The replacement tests run tables of
 * cases, each with its input and expected text. The conversion test uses a local converter that
 * records its arguments, so both what reaches the converter and what is done to its result can be
 * checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/CXYString.h"
#include "platform/vm/api/IConvertisseurHtmlRtf.h"
#include "outputs/text/PRNTexteRtf.h"
#include "foundation/text/STRRemplace.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {
// A string without a buffer reads as empty, since building a std::u16string from a null pointer is
// not allowed.
std::u16string sTexte(const CXYString<WCHAR>& s) {
  return s.pGetBuffer() == nullptr ? std::u16string() : std::u16string(s.pGetBuffer(), s.nLongueur());
}

class TexteTest : public ::testing::Test {
 protected:
  void SetUp() override { kltest::InstalleServicesHote(); }
};

// Wraps the HTML in a small RTF document with Windows line ends, and keeps what it was given.
class CConvertisseurEssai : public IConvertisseurHtmlRtf {
 public:
  void Release() override {}
  BOOL bConvertit(const WCHAR* pszHtml, int nLongueur, DWORD dwOptions, CXYString<WCHAR>* pResultat) override {
    // The assignment needs a non-null pointer, so a caller that has no HTML must pass an empty
    // text.
    sRecu = pszHtml;
    nLongueurRecue = nLongueur;
    dwOptionsRecues = dwOptions;
    // The CR LF pairs are put in on purpose: the expected results hold LF alone, so the caller
    // must have changed them.
    const std::u16string s = u"{\\rtf1\r\n" + sRecu + u"\r\n}";
    *pResultat = s.c_str();
    return TRUE;
  }
  std::u16string sRecu;
  int nLongueurRecue = 0;
  // Starts at 99 so that the 0 expected later must have come from the call.
  DWORD dwOptionsRecues = 99;
};
}  // namespace

TEST_F(TexteTest, ReplacesEveryOccurrenceFromTheStart) {
  struct Cas {
    const char16_t* pszAvant;
    const char16_t* pszCherche;
    const char16_t* pszRemplace;
    int nDebut;
    const char16_t* pszApres;
  };
  // In the first row the search resumes behind each match: "aa" is found at 0 and 2, and the
  // single "a" left over gives "bba". With start 2, "aaaa" keeps its first two letters.
  const Cas aCas[] = {
      {u"aaaaa", u"aa", u"b", 0, u"bba"},  // occurrences do not overlap
      {u"xxx", u"x", u"", 0, u""},
      {u"aaaa", u"a", u"b", 2, u"aabb"},
      {u"a\r\nb\r\n", u"\r\n", u"\n", 0, u"a\nb\n"},
      {u"le chat", u"chat", u"chien", 0, u"le chien"},
      {u"abc", u"z", u"y", 0, u"abc"},
      {u"abc", u"a", u"y", 5, u"abc"},  // start past the end
      {u"TAB;TAB", u"TAB", u"\t", 0, u"\t;\t"},
  };
  for (const Cas& c : aCas) {
    CXYString<WCHAR> s(c.pszAvant);
    STR_RemplaceTexteSz(&s, c.pszCherche, c.pszRemplace, c.nDebut);
    EXPECT_EQ(sTexte(s), std::u16string(c.pszApres)) << std::string(c.pszAvant, c.pszAvant + 1);
  }
}

TEST_F(TexteTest, ReplacementLeavesSharedCopiesAndEdgeCasesAlone) {
  CXYString<WCHAR> s(u"a-b-c");
  // The copy is taken before the replacement and must still read "a-b-c" afterwards, whether or
  // not the two strings share a buffer.
  CXYString<WCHAR> copie(s);
  STR_RemplaceTexte(&s, u"-", 1, u"+", 1, 0);
  EXPECT_EQ(sTexte(s), u"a+b+c");
  EXPECT_EQ(sTexte(copie), u"a-b-c");

  STR_RemplaceTexteSz(&s, u"", u"x", 0);  // empty searched text
  STR_RemplaceTexteSz(&s, u"+", nullptr, 0);  // null replacement is empty
  EXPECT_EQ(sTexte(s), u"abc");

  CXYString<WCHAR> vide;
  STR_RemplaceTexteSz(&vide, u"a", u"b", 0);
  EXPECT_TRUE(vide.bEstVide());
  STR_RemplaceTexteSz(nullptr, u"a", u"b", 0);

  CXYString<WCHAR> tout(u"xxx");
  STR_RemplaceTexteSz(&tout, u"x", u"", 0);
  EXPECT_TRUE(tout.bEstVide());
}

TEST_F(TexteTest, ConvertsUtf8HtmlAndLeavesLfLineEnds) {
  CConvertisseurEssai convertisseur;
  CXYString<WCHAR> resultat;
  // Each accented letter is two UTF-8 bytes and must arrive as one UTF-16 unit. The hex escapes
  // end at "j" and "<", which are not hex digits.
  PRN_ConvertitTexte(&convertisseur, "<b>d\xC3\xA9j\xC3\xA0</b>", &resultat);  // "déjà" in UTF-8
  EXPECT_EQ(convertisseur.sRecu, u"<b>d\u00e9j\u00e0</b>");
  EXPECT_EQ(convertisseur.nLongueurRecue, -1);
  EXPECT_EQ(convertisseur.dwOptionsRecues, 0u);
  EXPECT_EQ(sTexte(resultat), u"{\\rtf1\n<b>d\u00e9j\u00e0</b>\n}");

  PRN_ConvertitTexte(&convertisseur, nullptr, &resultat);  // null reads as empty
  EXPECT_EQ(convertisseur.sRecu, u"");
  EXPECT_EQ(sTexte(resultat), u"{\\rtf1\n\n}");

  // Without a converter the result must keep its earlier content rather than be emptied.
  CXYString<WCHAR> intact(u"keep");
  PRN_ConvertitTexte(nullptr, "<p>x</p>", &intact);
  EXPECT_EQ(sTexte(intact), u"keep");
}

TEST_F(TexteTest, AnRtfTextGetsTheReplacementInItsTextRunsOnly) {
  struct Cas {
    const char16_t* pszAvant;
    int nRemplaces;
    const char16_t* pszApres;
  };
  // The space that ends a control word is not text and survives, as in "\par 12". Dots count only
  // when all three stand together in one run: "..\b ." has three, but split, and the escape \'85
  // is not a dot.
  const Cas aCas[] = {
      {u"{\\rtf1 Page 1 / ...}", 1, u"{\\rtf1 Page 1 / 12}"},
      {u"{\\rtf1 a\\par ...\\par ...}", 2, u"{\\rtf1 a\\par 12\\par 12}"},
      {u"{\\rtf1{\\b ...}}", 1, u"{\\rtf1{\\b 12}}"},  // a formatting group holds text
      // tables, information and "\*" destinations hold none
      {u"{\\rtf1{\\fonttbl{\\f0 Sans...;}}\\f0 x}", 0, u"{\\rtf1{\\fonttbl{\\f0 Sans...;}}\\f0 x}"},
      {u"{\\rtf1{\\info{\\title t...}}{\\*\\generator w...;}z}", 0, u"{\\rtf1{\\info{\\title t...}}{\\*\\generator w...;}z}"},
      {u"{\\rtf1{\\fonttbl{\\f0 A;}}...}", 1, u"{\\rtf1{\\fonttbl{\\f0 A;}}12}"},  // after the table closes
      // a match broken by a control word, a line end or an escape is no match
      {u"{\\rtf1 ..\\b .}", 0, u"{\\rtf1 ..\\b .}"},
      {u"{\\rtf1 ..\n.}", 0, u"{\\rtf1 ..\n.}"},
      {u"{\\rtf1 \\'85..}", 0, u"{\\rtf1 \\'85..}"},
      {u"", 0, u""},
  };
  for (const Cas& c : aCas) {
    CXYString<WCHAR> s(c.pszAvant);
    // The result is the number of replacements; where it is 0 the text must come back unchanged.
    EXPECT_EQ(PRN_nRemplaceDansTexteRtf(s, u"...", u"12"), c.nRemplaces) << kltest::sUtf8(c.pszAvant);
    EXPECT_EQ(sTexte(s), std::u16string(c.pszApres));
  }
}
