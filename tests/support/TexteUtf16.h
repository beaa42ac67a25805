// UTF-16 texts in tests: what the library hands back, turned into something a test can compare
// and print, and the other way round. UTF-8 comes from the stand-in host's markup texts; the
// way back is written by hand. Neither is the library's own conversion (the platform layer's code
// pages), so the tests of those conversions do not check them against themselves.
#pragma once
#include <string>
#include <string_view>

namespace kltest {

// UTF-8 of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string sUtf8(std::u16string_view s);
// The same of a NUL-terminated text; null reads as empty.
std::string sUtf8(const char16_t* psz);
// UTF-16 of a UTF-8 text; a byte that starts no valid sequence becomes U+FFFD.
std::u16string sUtf16(std::string_view s);
// A NUL-terminated text kept as a string; null reads as empty.
std::u16string sTexte(const char16_t* psz);

}  // namespace kltest
