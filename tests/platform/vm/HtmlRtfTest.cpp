// The host's HTML-to-RTF converter: what each piece of HTML becomes in the RTF body.
#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/CXYString.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/htmlrtf/CConvertisseurHtmlRtf.h"
#include "outputs/text/PRNTexteRtf.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

using klvm::HTMLRTF_sConvertit;

// The header's last run of control words marks where the body starts. Its trailing space is the
// delimiter that RTF swallows after a control word, so it belongs to the marker and not to the
// body.
constexpr std::u16string_view DEBUT_CORPS = u"\\pard\\plain\\f0 ";

// The body of the document, between its header and the closing brace.
std::u16string sCorps(const std::u16string& sRtf) {
  // The text between the first marker and the last brace is cut out by length. With two characters
  // of header, the 15-character marker and "ab}", the size is 20 and 20 - 2 - 15 - 1 leaves the 2
  // of "ab". A document without marker or closing brace gives a text that matches none of the
  // expected bodies.
  const size_t n = sRtf.find(DEBUT_CORPS);
  if (n == std::u16string::npos || sRtf.empty() || sRtf.back() != u'}') return u"<no body>";
  return sRtf.substr(n + DEBUT_CORPS.size(), sRtf.size() - n - DEBUT_CORPS.size() - 1);
}

struct STCas {
  const char16_t* pszHtml;
  const char16_t* pszCorps;
};

class HtmlRtf : public ::testing::TestWithParam<STCas> {};

// Both sides are turned into UTF-8 so that a failure prints readably, followed by the whole
// document with its header.
TEST_P(HtmlRtf, GivesTheBody) {
  const std::u16string sRtf = HTMLRTF_sConvertit(GetParam().pszHtml);
  EXPECT_EQ(kltest::sUtf8(sCorps(sRtf)), kltest::sUtf8(GetParam().pszCorps)) << kltest::sUtf8(sRtf);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, HtmlRtf,
    ::testing::Values(
        STCas{u"<p>Hello</p><p>World</p>", u"Hello\\par\r\nWorld\\par\r\n"},
        STCas{u"<P>one<p>two</P>", u"one\\par\r\ntwo\\par\r\n"},  // an open paragraph ends at the next
        STCas{u"a<br>b<BR/>c", u"a\\line\r\nb\\line\r\nc"},
        STCas{u"<b>bold</b> and <i>it</i>, <u>u</u>", u"\\b bold \\b0 and \\i it\\i0 , \\ul u"},
        STCas{u"<strong><em>x</em></strong>y", u"\\b\\i x\\b0\\i0 y"},
        STCas{u"<font size=5>big</font><font size=\"-1\">small</font>", u"\\fs36 big\\fs20 small"},
        STCas{u"<span style=\"font-size: 14pt; color:#ff0000\">red</span>x", u"\\fs28\\cf1 red\\fs24\\cf0 x"},
        STCas{u"<span style='font-weight:700;font-style:italic;text-decoration:underline'>s</span>",
              u"\\b\\i\\ul s"},
        STCas{u"<font color=blue>b</font><span style=\"color:rgb(0, 0, 255)\">c</span>", u"\\cf1 bc"},
        STCas{u"<h1>Title</h1>text", u"\\b\\fs48 Title\\par\r\n\\b0\\fs24 text"},
        STCas{u"&lt;a&gt; &amp; &quot;&#233;&#x20AC;&nbsp;&bogus; &", u"<a> & \"\\u233?\\u8364?\\~&bogus; &"},
        STCas{u"{x}\\", u"\\{x\\}\\\\"},
        STCas{u"  a \n\t b  <p> c </p>", u"a b\\par\r\nc\\par\r\n"},
        STCas{u"<pre>a  b\nc</pre>", u"a  b\\line\r\nc\\par\r\n"},
        STCas{u"<head><title>T</title><style>p{}</style></head><script>if(a<b){}</script>t<!-- c -->",
              u"t"},
        STCas{u"a < b <3", u"a < b <3"},
        STCas{u"<b>open", u"\\b open"},
        STCas{u"\U0001F600", u"\\u-10179?\\u-8704?"},
        STCas{u"a\x01" u"b&#0;c\x7F" u"d&#127;<pre>e\f" u"f</pre>", u"ab\\u-3?cd\\par\r\nef\\par\r\n"},  // controls dropped
        STCas{u"<ul><li>one<li>two</ul>", u"one\\par\r\ntwo\\par\r\n"}));

// Colours are numbered in order of first use, and #0f0 and #00ff00 share entry 1. The lone
// semicolon that opens the table is entry 0, the automatic colour that \cf0 returns to.
TEST(HtmlRtfDocument, HasAHeaderAndTheColourTableOfTheColoursUsed) {
  const std::u16string s = HTMLRTF_sConvertit(u"<font color=\"#0f0\">g</font><font color=red>r</font>"
                                              u"<font color=#00ff00>g</font>");
  EXPECT_TRUE(s.starts_with(u"{\\rtf1\\ansi")) << kltest::sUtf8(s);
  EXPECT_NE(s.find(u"{\\colortbl;\\red0\\green255\\blue0;\\red255\\green0\\blue0;}"), std::u16string::npos) << kltest::sUtf8(s);
  EXPECT_EQ(kltest::sUtf8(sCorps(s)), "\\cf1 g\\cf2 r\\cf1 g");
  EXPECT_EQ(HTMLRTF_sConvertit(u"plain").find(u"colortbl"), std::u16string::npos);
}

TEST(HtmlRtfDocument, BracesBalanceWhateverTheInput) {
  for (const char16_t* psz : {u"<b><i>x</b></i>", u"}}}{{", u"<p style='color:#12'>", u"<font size=99>x",
                              u"<a href=\"x", u"<", u"&#99999999999;"}) {
    const std::u16string s = HTMLRTF_sConvertit(psz);
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      // The character after a backslash is skipped, so an escaped \{ or \} does not count.
      // Stopping at -1 keeps a later opening brace from hiding a closing one that came too early.
      if (s[i] == u'\\') ++i;
      else if (s[i] == u'{') ++n;
      else if (s[i] == u'}' && --n < 0) break;
    }
    EXPECT_EQ(n, 0) << kltest::sUtf8(s);
  }
}

TEST(HtmlRtfHote, ConvertsIntoAHostStringThroughTheRegistry) {
  klvm::CVMMemoire& clMemoire = kltest::InstalleServicesHote();
  klvm::CVMPrincipal clPrincipal;
  klvm::EnregistreConvertisseurHtmlRtf(clPrincipal, clMemoire);
  EXPECT_EQ(clPrincipal.pclCreeObjetModule(2, 5, u"ConvertisseurHtmlRtf", nullptr), nullptr);
  auto* pcl = static_cast<IConvertisseurHtmlRtf*>(clPrincipal.pclCreeObjetModule(1, 5, u"ConvertisseurHtmlRtf", nullptr));
  ASSERT_NE(pcl, nullptr);
  // Counted with the converter already alive, and compared before its release, so only the buffers
  // of the strings in the block below can make a difference.
  const int64_t nAvant = clMemoire.nGetBuffersVivants();
  {
    CXYString<WCHAR> clResultat(u"previous content");
    CXYString<WCHAR> clPartage = clResultat;  // the previous buffer stays with its other holder
    // The length rules, not the terminator: 8 characters stop after </p>, so the b must be missing
    // from the body.
    ASSERT_TRUE(pcl->bConvertit(u"<p>a</p>b", 8, 0, &clResultat));
    EXPECT_EQ(kltest::sUtf8(sCorps(std::u16string(clResultat.pGetBuffer(), clResultat.nLongueur()))), "a\\par\r\n");
    EXPECT_EQ(std::u16string(clPartage.pGetBuffer()), u"previous content");
    EXPECT_EQ(clResultat.pGetBuffer()[clResultat.nLongueur()], 0);

    // the library's conversion leaves the line ends as LF
    CXYString<WCHAR> clTexte;
    PRN_ConvertitTexte(pcl, "<p>caf\xc3\xa9</p>", &clTexte);
    EXPECT_EQ(kltest::sUtf8(sCorps(std::u16string(clTexte.pGetBuffer(), clTexte.nLongueur()))), "caf\\u233?\\par\n");
    EXPECT_FALSE(pcl->bConvertit(nullptr, -1, 0, &clTexte));
  }
  EXPECT_EQ(clMemoire.nGetBuffersVivants(), nAvant);
  pcl->Release();
}

}  // namespace
