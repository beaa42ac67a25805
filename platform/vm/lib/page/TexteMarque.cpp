/*
 * Walks UTF-16 text one code point at a time and appends it as UTF-8, either plain, escaped for
 * markup or quoted for CSS. The three text functions share one decoding loop and differ only in
 * what they do with each code point, so a broken surrogate becomes U+FFFD in all of them. Nothing
 * is kept between calls, and the two escaping functions add to the end of the caller's string.
 */
#include "platform/vm/lib/page/TexteMarque.h"

#include <cstdint>
#include <cstdio>

namespace klvm {
namespace {

// Calls f with each code point of the text.
template <class F>
void PourChaqueCaractere(std::u16string_view s, F&& f) {
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of i
      // skips the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    f(c, i);
  }
}

}  // namespace

void TEXTE_AjouteUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: the upper bits go in the lead byte, the low six in the next.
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

std::string TEXTE_sUtf8(std::u16string_view s) {
  std::string sSortie;
  sSortie.reserve(s.size());
  PourChaqueCaractere(s, [&](char32_t c, size_t) { TEXTE_AjouteUtf8(sSortie, c); });
  return sSortie;
}

void TEXTE_AjouteEchappe(std::string& sSortie, std::u16string_view s, std::string_view sSautLigne) {
  PourChaqueCaractere(s, [&](char32_t c, size_t i) {
    switch (c) {
      case '&': sSortie += "&amp;"; return;
      case '<': sSortie += "&lt;"; return;
      case '>': sSortie += "&gt;"; return;
      case '"': sSortie += "&quot;"; return;
      case '\'': sSortie += "&#39;"; return;
      case '\n':
      case '\r':
        // Without a replacement, each CR and LF is kept as its own reference. With one, "\r\n"
        // yields a single break: the CR writes it and the LF after it is skipped.
        if (sSautLigne.empty()) {
          sSortie += c == '\n' ? "&#10;" : "&#13;";
        } else if (!(c == '\n' && i > 0 && s[i - 1] == u'\r')) {
          sSortie += sSautLigne;
        }
        return;
      case '\t': sSortie += '\t'; return;
      default: break;
    }
    // C0 and C1 controls, and the two non-characters, have no place in markup
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF) return;
    TEXTE_AjouteUtf8(sSortie, c);
  });
}

void TEXTE_AjouteChaineCss(std::string& sSortie, std::u16string_view s) {
  sSortie += '\'';
  PourChaqueCaractere(s, [&](char32_t c, size_t) {
    if (c < 0x20 || c == 0x7F || c == '\'' || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&') {
      char sCode[12];
      // The closing space ends the escape; without it a following hex digit would be read as part
      // of the code.
      std::snprintf(sCode, sizeof sCode, "\\%X ", unsigned(c));
      sSortie += sCode;
    } else {
      TEXTE_AjouteUtf8(sSortie, c);
    }
  });
  sSortie += '\'';
}

}  // namespace klvm
