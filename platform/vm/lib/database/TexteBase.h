// The few text conversions the database layer's files share: names compared in upper case,
// numbers in messages, and the UTF-8 SQLite takes.
#pragma once
#include <cstdint>
#include <string>

#include "platform/win/WinTypes.h"

namespace klvm::textebase {

inline char16_t cMajuscule(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

inline void MetEnMajuscules(std::u16string& s) {
  for (auto& c : s) c = cMajuscule(c);
}

inline std::u16string sMajuscules(std::u16string s) {
  MetEnMajuscules(s);
  return s;
}

inline std::u16string sTexte(const WCHAR* psz) { return psz != nullptr ? std::u16string(psz) : std::u16string(); }

inline std::u16string sNombre(int64_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// A lone surrogate is written as the code unit it is.
inline std::string sVersUtf8(const std::u16string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (c < 0x80) {
      r += char(c);
    } else if (c < 0x800) {
      r += char(0xC0 | (c >> 6));
      r += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      r += char(0xE0 | (c >> 12));
      r += char(0x80 | ((c >> 6) & 0x3F));
      r += char(0x80 | (c & 0x3F));
    } else {
      r += char(0xF0 | (c >> 18));
      r += char(0x80 | ((c >> 12) & 0x3F));
      r += char(0x80 | ((c >> 6) & 0x3F));
      r += char(0x80 | (c & 0x3F));
    }
  }
  return r;
}

}  // namespace klvm::textebase
