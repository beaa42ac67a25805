// The stand-in host's RTF reader: documents written by hand as a word processor writes them, and
// the host converter's own output, read into paragraphs and runs of one format.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/vm/lib/htmlrtf/CConvertisseurHtmlRtf.h"
#include "platform/vm/lib/htmlrtf/CTexteRtf.h"
#include "tests/support/TexteUtf16.h"

namespace {

using klvm::CTexteRtf;
using klvm::STParagrapheRtf;
using klvm::STRunRtf;

// A run as "text|face|size|flags|colour": flags b, i, u in that order, colour as RRGGBB or "auto".
std::string sRun(const STRunRtf& st) {
  char szCouleur[8] = "auto";
  if (st.bCouleur)
    std::snprintf(szCouleur, sizeof(szCouleur), "%02X%02X%02X", st.nCouleur & 0xFF, (st.nCouleur >> 8) & 0xFF,
                  (st.nCouleur >> 16) & 0xFF);
  std::string sDrapeaux;
  if (st.bGras) sDrapeaux += 'b';
  if (st.bItalique) sDrapeaux += 'i';
  if (st.bSouligne) sDrapeaux += 'u';
  char szTaille[16];
  std::snprintf(szTaille, sizeof(szTaille), "%g", st.dTaillePt);
  return kltest::sUtf8(st.sTexte) + "|" + kltest::sUtf8(st.sPolice) + "|" + szTaille + "|" + sDrapeaux + "|" + szCouleur;
}

// Each paragraph as its alignment letter (l c r j) and its runs.
std::vector<std::vector<std::string>> Lu(std::u16string_view s) {
  std::vector<std::vector<std::string>> tab;
  const CTexteRtf cl = CTexteRtf::Lit(s);
  for (const STParagrapheRtf& st : cl.aGetParagraphes()) {
    std::vector<std::string> tabRuns{std::string(1, "lcrj"[st.eAlignement])};
    for (const STRunRtf& stRun : st.aRuns) tabRuns.push_back(sRun(stRun));
    tab.push_back(tabRuns);
  }
  return tab;
}

using Paragraphes = std::vector<std::vector<std::string>>;

// As a word processor saves it: tables of fonts (with a "\*" group inside an entry) and colours,
// a style sheet and document information that show nothing, paragraph and character formats.
TEST(TexteRtf, ReadsADocumentAsAWordProcessorWritesIt) {
  const char16_t* psz =
      u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036"
      u"{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}}\r\n"
      u"{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
      u"{\\stylesheet{ Normal;}{\\s1 heading 1;}}{\\info{\\author Someone}{\\title A title}}\r\n"
      u"{\\*\\generator Some writer 1.0;}\\viewkind4\\uc1\r\n"
      u"\\pard\\qc\\f1\\fs32\\b Title\\b0\\par\r\n"
      u"\\pard\\f0\\fs20 Plain {\\b bold} {\\i italic} {\\ul under}\\ulnone  \\cf1 red\\cf0  and {\\cf2\\b\\i navy}.\\par\r\n"
      u"\\pard\\qr\\par\r\n"
      u"\\pard\\qj\\plain Last\\par\r\n}";
  const Paragraphes tabAttendu = {
      {"c", "Title|Times New Roman|16|b|auto"},
      {"l", "Plain |Arial|10||auto", "bold|Arial|10|b|auto", " |Arial|10||auto", "italic|Arial|10|i|auto",
       " |Arial|10||auto", "under|Arial|10|u|auto", " |Arial|10||auto", "red|Arial|10||FF0000", " and |Arial|10||auto",
       "navy|Arial|10|bi|000080", ".|Arial|10||auto"},
      {"r", "|Arial|10||auto"},  // an empty paragraph keeps its height's format
      {"j", "Last|Arial|0||auto"},
  };
  EXPECT_EQ(Lu(psz), tabAttendu);
}

struct STCas {
  const char* pszNom;
  const char16_t* pszRtf;
  const char16_t* pszTexte;  // paragraphs joined by line feeds
};

void PrintTo(const STCas& c, std::ostream* pFlux) { *pFlux << c.pszNom; }

class TexteRtfCaracteres : public ::testing::TestWithParam<STCas> {};

TEST_P(TexteRtfCaracteres, GiveTheTextShown) {
  EXPECT_EQ(kltest::sUtf8(CTexteRtf::Lit(GetParam().pszRtf).sTexte()), kltest::sUtf8(GetParam().pszTexte));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TexteRtfCaracteres,
    ::testing::Values(
        STCas{"CodePageBytes", u"{\\rtf1\\ansi caf\\'e9 \\'80 5}", u"caf\u00E9 \u20AC 5"},
        STCas{"OtherCodePage", u"{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", u"\u0410\u0431"},
        STCas{"UnicodeSkipsItsStandIn", u"{\\rtf1 a\\u8364?b\\uc2\\u233\\'65\\'65c\\uc0\\u-3913 d}", u"a\u20ACb\u00E9c\uF0B7d"},
        STCas{"EscapedSymbols", u"{\\rtf1 \\{x\\}\\\\y\\~z\\-w\\_v}", u"{x}\\y\u00A0zw\u2011v"},
        STCas{"TypographicWords", u"{\\rtf1 a\\tab b\\emdash c\\endash\\lquote d\\rquote\\ldblquote e\\rdblquote\\bullet}",
              u"a\tb\u2014c\u2013\u2018d\u2019\u201Ce\u201D\u2022"},
        STCas{"LineBreaksStayInTheParagraph", u"{\\rtf1 one\\line two\\par three\\par}", u"one\ntwo\nthree"},
        STCas{"StarredAndHiddenDestinationsShowNothing",
              u"{\\rtf1 a{\\*\\unknown hidden{\\b more}}b{\\header head}{\\pict 0102}c{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}}",
              u"abcshown"},
        STCas{"ABackslashBeforeALineEndEndsAParagraph", u"{\\rtf1 one\\\r\ntwo}", u"one\ntwo"},
        STCas{"CutShort", u"{\\rtf1 {\\b half", u"half"},
        STCas{"BracesPastTheEndAreNotRead", u"{\\rtf1 in}out}", u"in"},
        STCas{"NoDocument", u"plain {\\b text}", u""}),
    [](const ::testing::TestParamInfo<STCas>& info) { return std::string(info.param.pszNom); });

TEST(TexteRtf, FontTablesWithoutGroupsAndUnsetValuesAreLeftToTheCaller) {
  // the table's entries in one group; no \fs, a colour index past the table, a font not in it
  const Paragraphes tabAttendu = {{"l", "a|Courier New|0||auto", "b|Symbolic|0||auto", "c||0||auto"}};
  EXPECT_EQ(Lu(u"{\\rtf1{\\fonttbl\\f0\\fmodern Courier New;\\f1 Symbolic;}{\\colortbl;}\\f0 a\\f1 b\\f7\\cf5 c}"),
            tabAttendu);
}

// The host converter's RTF reads back with the formats of the HTML.
TEST(TexteRtf, ReadsTheConvertersRtf) {
  const std::u16string sRtf =
      klvm::HTMLRTF_sConvertit(u"<p>Hello <b>bold</b> <i>slanted</i></p><p><font color=\"#00ff00\" size=\"5\">green</font></p>");
  const Paragraphes tabAttendu = {
      {"l", "Hello |Arial|0||auto", "bold |Arial|0|b|auto", "slanted|Arial|0|i|auto"},
      {"l", "green|Arial|18||00FF00"}};
  EXPECT_EQ(Lu(sRtf), tabAttendu) << kltest::sUtf8(sRtf);
}

}  // namespace
