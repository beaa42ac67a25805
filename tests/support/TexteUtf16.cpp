/*
 * Converts test texts between UTF-8 and UTF-16, decoding UTF-8 by hand one sequence at a time and
 * replacing bad bytes instead of failing.
 */
#include "tests/support/TexteUtf16.h"

#include "platform/vm/lib/page/TexteMarque.h"

namespace kltest {

namespace {

void AjouteUtf16(std::u16string& s, char32_t c) {
  if (c < 0x10000) {
    s += char16_t(c);
  } else {
    // U+1F600 leaves 0xF600 here: the high ten bits 0x3D give 0xD83D, the low ten 0x200 give
    // 0xDE00.
    c -= 0x10000;
    s += char16_t(0xD800 + (c >> 10));
    s += char16_t(0xDC00 + (c & 0x3FF));
  }
}

}  // namespace

std::string sUtf8(std::u16string_view s) { return klvm::TEXTE_sUtf8(s); }

std::string sUtf8(const char16_t* psz) { return psz != nullptr ? sUtf8(std::u16string_view(psz)) : std::string(); }

std::u16string sUtf16(std::string_view s) {
  std::u16string r;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int nSuite = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = nSuite == 0 ? b : nSuite == 1 ? (b & 0x1F) : nSuite == 2 ? (b & 0x0F) : (b & 0x07);
    // A sequence cut short by the end of the text is refused here, before the loop could read past
    // it.
    bool bValide = nSuite >= 0 && i + size_t(nSuite) < s.size();
    for (int k = 1; bValide && k <= nSuite; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
      bValide = (d & 0xC0) == 0x80;
      c = (c << 6) | (d & 0x3F);
    }
    // Only one byte is skipped, so the next is tried as a new start: E2 41 gives U+FFFD, then "A".
    if (!bValide || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
      AjouteUtf16(r, 0xFFFD);
      ++i;
      continue;
    }
    AjouteUtf16(r, c);
    i += size_t(nSuite) + 1;
  }
  return r;
}

std::u16string sTexte(const char16_t* psz) { return psz != nullptr ? std::u16string(psz) : std::u16string(); }

}  // namespace kltest
