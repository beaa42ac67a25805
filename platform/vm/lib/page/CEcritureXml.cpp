/*
 * Builds XML by appending straight to the string the caller handed over. vOuvre leaves its start
 * tag without the closing '>', so that vAttribut can still add to it. The next text or child ends
 * the tag through __FinitBalise, while vFerme turns a tag still pending into an empty element. The
 * stack of open names supplies the end tags, and m_bBaliseOuverte tells whether the top one is
 * still pending. UTF-16 text and numbers are converted first and then join the UTF-8 path, where
 * __Echappe decodes, filters and escapes.
 */
#include "platform/vm/lib/page/CEcritureXml.h"

#include <cstdio>

#include "platform/vm/lib/page/TexteMarque.h"

namespace klvm {

namespace {

// Reads one character of UTF-8 at i (advancing i); U+FFFD for a malformed sequence.
char32_t cLitUtf8(std::string_view s, size_t& i) {
  const unsigned char c0 = s[i++];
  if (c0 < 0x80) return c0;
  // C0 and C1 could only begin overlong forms and F5 upwards lies past U+10FFFF, so they are
  // refused (-1) along with stray continuation bytes.
  const int nSuite = c0 >= 0xF0 && c0 < 0xF5 ? 3 : c0 >= 0xE0 ? 2 : c0 >= 0xC2 && c0 < 0xE0 ? 1 : -1;
  if (nSuite < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three bytes to
  // follow.
  char32_t c = c0 & (0x3F >> nSuite);
  for (int k = 0; k < nSuite; ++k) {
    // The byte that breaks the sequence is not consumed but decoded next on its own: E2 41 gives
    // U+FFFD, then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  static constexpr char32_t s_aMinimum[] = {0, 0x80, 0x800, 0x10000};
  // Overlong forms are refused here: E0 80 80 decodes to 0, below the 0x800 that three bytes must
  // reach.
  if (c < s_aMinimum[nSuite] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0xFFFD;
  return c;
}

bool bCaractereXml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c < 0xFFFE) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

void CEcritureXml::vDeclaration() { m_sSortie += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

void CEcritureXml::__FinitBalise() {
  if (!m_bBaliseOuverte) return;
  m_sSortie.push_back('>');
  m_bBaliseOuverte = false;
}

void CEcritureXml::vOuvre(std::string_view sNom) {
  __FinitBalise();
  m_sSortie.push_back('<');
  m_sSortie += sNom;
  m_aOuverts.emplace_back(sNom);
  m_bBaliseOuverte = true;
}

void CEcritureXml::__Echappe(std::string_view s, bool bAttribut) {
  for (size_t i = 0; i < s.size();) {
    const char32_t c = cLitUtf8(s, i);
    if (!bCaractereXml(c)) continue;
    switch (c) {
      case '&': m_sSortie += "&amp;"; break;
      case '<': m_sSortie += "&lt;"; break;
      case '>': m_sSortie += "&gt;"; break;
      case '"': m_sSortie += bAttribut ? "&quot;" : "\""; break;
      // an attribute's line breaks and tabs would be read back as spaces
      case '\t': m_sSortie += bAttribut ? "&#9;" : "\t"; break;
      case '\n': m_sSortie += bAttribut ? "&#10;" : "\n"; break;
      // Escaped in text too, since an XML parser turns a raw carriage return into a line feed.
      case '\r': m_sSortie += "&#13;"; break;
      default: TEXTE_AjouteUtf8(m_sSortie, c);
    }
  }
}

void CEcritureXml::vAttribut(std::string_view sNom, std::string_view sValeur) {
  if (!m_bBaliseOuverte) return;  // attributes belong to a start tag
  m_sSortie.push_back(' ');
  m_sSortie += sNom;
  m_sSortie += "=\"";
  __Echappe(sValeur, true);
  m_sSortie.push_back('"');
}

void CEcritureXml::vAttribut(std::string_view sNom, std::u16string_view sValeur) { vAttribut(sNom, TEXTE_sUtf8(sValeur)); }

void CEcritureXml::vAttribut(std::string_view sNom, long long nValeur) { vAttribut(sNom, std::to_string(nValeur)); }

void CEcritureXml::vAttribut(std::string_view sNom, double dValeur) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%.3f", dValeur);
  vAttribut(sNom, std::string_view(sz));
}

void CEcritureXml::vTexte(std::string_view s) {
  if (m_aOuverts.empty() || s.empty()) return;  // text outside the root would not be XML
  __FinitBalise();
  __Echappe(s, false);
}

void CEcritureXml::vTexte(std::u16string_view s) { vTexte(TEXTE_sUtf8(s)); }

void CEcritureXml::vFerme() {
  if (m_aOuverts.empty()) return;
  if (m_bBaliseOuverte) {
    m_sSortie += "/>";
    m_bBaliseOuverte = false;
  } else {
    m_sSortie += "</";
    m_sSortie += m_aOuverts.back();
    m_sSortie.push_back('>');
  }
  m_aOuverts.pop_back();
}

void CEcritureXml::vFermeTout() {
  while (!m_aOuverts.empty()) vFerme();
}

}  // namespace klvm
