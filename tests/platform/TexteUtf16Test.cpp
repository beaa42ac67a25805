// The tests' own UTF-16 helper against the platform layer's code page 65001: the two are written
// apart, so each catches the other's slip.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/WinText.h"
#include "tests/support/TexteUtf16.h"

namespace {

std::string sParLaPlateforme(const std::u16string& s) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
  std::string r(size_t(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), r.data(), n, nullptr, nullptr);
  return r;
}

TEST(TexteUtf16, ValidTextsGoBothWaysAsThePlatformConvertsThem) {
  const std::u16string tabTextes[] = {u"", u"ASCII text", u"d\u00e9j\u00e0 \u00e9t\u00e9", u"\u20ac 12",
                                      u"\U0001F600 after a pair", u"\uffff\u0800\u07ff"};
  for (const std::u16string& s : tabTextes) {
    const std::string sUtf8 = kltest::sUtf8(s);
    EXPECT_EQ(sUtf8, sParLaPlateforme(s));
    EXPECT_EQ(kltest::sUtf16(sUtf8), s);
  }
}

TEST(TexteUtf16, BrokenInputBecomesTheReplacementCharacterAndNullIsEmpty) {
  EXPECT_EQ(kltest::sUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(kltest::sUtf16("a\xC3"), u"a\uFFFD");       // a sequence cut short
  EXPECT_EQ(kltest::sUtf16("\xFF" "b"), u"\uFFFDb");    // a byte that starts nothing
  EXPECT_EQ(kltest::sUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
  EXPECT_EQ(kltest::sUtf8(static_cast<const char16_t*>(nullptr)), "");
  EXPECT_EQ(kltest::sTexte(nullptr), u"");
  EXPECT_EQ(kltest::sTexte(u"kept"), u"kept");
}

}  // namespace
