#include "tests/support/TexteUtf16.h"

namespace kltest {

namespace {

void AjouteUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
}

void AjouteUtf16(std::u16string& s, char32_t c) {
  if (c < 0x10000) {
    s += char16_t(c);
  } else {
    c -= 0x10000;
    s += char16_t(0xD800 + (c >> 10));
    s += char16_t(0xDC00 + (c & 0x3FF));
  }
}

}  // namespace

std::string sUtf8(std::u16string_view s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    AjouteUtf8(r, c);
  }
  return r;
}

std::string sUtf8(const char16_t* psz) { return psz != nullptr ? sUtf8(std::u16string_view(psz)) : std::string(); }

std::u16string sUtf16(std::string_view s) {
  std::u16string r;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int nSuite = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = nSuite == 0 ? b : nSuite == 1 ? (b & 0x1F) : nSuite == 2 ? (b & 0x0F) : (b & 0x07);
    bool bValide = nSuite >= 0 && i + size_t(nSuite) < s.size();
    for (int k = 1; bValide && k <= nSuite; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
      bValide = (d & 0xC0) == 0x80;
      c = (c << 6) | (d & 0x3F);
    }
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
