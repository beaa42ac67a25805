// Texts of the markup formats (HTML, XML): UTF-16 turned into UTF-8 with every character that
// the markup gives a meaning to escaped, so that a text always shows as it was given.
#pragma once
#include <string>
#include <string_view>

namespace klvm {

// Appends the UTF-8 of one code point.
void TEXTE_AjouteUtf8(std::string& s, char32_t c);
// UTF-8 of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string TEXTE_sUtf8(std::u16string_view s);
// Appends the text escaped for markup content and attribute values (& < > " '). Control
// characters that markup cannot carry are dropped; with sSautLigne, each line break ("\r\n",
// "\n" or "\r") is replaced by that markup instead.
void TEXTE_AjouteEchappe(std::string& sSortie, std::u16string_view s, std::string_view sSautLigne = {});
// Appends the text as a quoted CSS string ('...'): quotes, backslashes, markup characters and
// control characters become CSS escapes.
void TEXTE_AjouteChaineCss(std::string& sSortie, std::u16string_view s);

}  // namespace klvm
