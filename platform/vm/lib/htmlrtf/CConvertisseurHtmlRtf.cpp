/*
 * Converts HTML text to an RTF document in one pass and hands the result to a host string.
 * CConvertisseur walks the source: tags push and pop a stack of open elements, each holding its
 * complete resolved style, while characters and decoded references go to one writer that collapses
 * white space, escapes them and emits style changes. The body is built first and the header last,
 * because the colour table is known only once the whole text has been read. The free functions
 * before the class parse numbers, colours, sizes and CSS declarations. At the end, the exported
 * class wraps the conversion, and a registration function makes it available to the host.
 */
#include "platform/vm/lib/htmlrtf/CConvertisseurHtmlRtf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/vm/api/IVMMemoire.h"
#include "platform/vm/lib/CVMPrincipal.h"

namespace klvm {
namespace {

constexpr int GENRE = 1;
constexpr int MODULE = 5;
constexpr const WCHAR* CLASSE = u"ConvertisseurHtmlRtf";

// Sizes are in half points, as RTF writes them; 0 is "not given" (the reader's default).
constexpr int DEMI_POINTS_DEFAUT = 24;
// Upper bound applied to computed sizes, which makes 1638 points the largest size written.
constexpr int DEMI_POINTS_MAX = 3276;

using Vue = std::u16string_view;

char16_t cMinuscule(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
// The no-break space is left out on purpose: it must not collapse, and __Caractere writes it as
// its own control symbol.
bool bEspace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }
bool bLettre(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool bChiffre(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string sMinuscules(Vue s) {
  std::u16string r(s);
  std::transform(r.begin(), r.end(), r.begin(), cMinuscule);
  return r;
}

Vue sSansEspaces(Vue s) {
  while (!s.empty() && bEspace(s.front())) s.remove_prefix(1);
  while (!s.empty() && bEspace(s.back())) s.remove_suffix(1);
  return s;
}

bool bParmi(Vue s, std::initializer_list<Vue> l) { return std::find(l.begin(), l.end(), s) != l.end(); }

// A number at the start of the text (digits with an optional fraction); the text moves past it.
std::optional<double> dNombre(Vue& s) {
  // Reads no sign and no exponent. "1.5em" gives 1.5 and leaves "em", ".5" gives 0.5, and "12."
  // gives 12 with the point consumed. A lone "." has no digit, so the answer is empty and the text
  // stays where it was, since the prefix is removed only on success.
  size_t i = 0;
  double d = 0.0;
  bool bChiffres = false;
  for (; i < s.size() && bChiffre(s[i]); ++i, bChiffres = true) d = d * 10 + (s[i] - u'0');
  if (i < s.size() && s[i] == u'.') {
    double dPas = 0.1;
    for (++i; i < s.size() && bChiffre(s[i]); ++i, dPas /= 10, bChiffres = true) d += (s[i] - u'0') * dPas;
  }
  if (!bChiffres) return std::nullopt;
  s.remove_prefix(i);
  return d;
}

struct STCouleur {
  uint8_t r, g, b;
  bool operator==(const STCouleur&) const = default;
};

struct STCouleurNommee {
  Vue sNom;
  STCouleur c;
};

// Names are in lower case because CouleurDepuis lowers its input before comparing.
constexpr STCouleurNommee s_aCouleurs[] = {
    {u"black", {0, 0, 0}},         {u"white", {255, 255, 255}},  {u"red", {255, 0, 0}},
    {u"lime", {0, 255, 0}},        {u"green", {0, 128, 0}},      {u"blue", {0, 0, 255}},
    {u"yellow", {255, 255, 0}},    {u"aqua", {0, 255, 255}},     {u"cyan", {0, 255, 255}},
    {u"fuchsia", {255, 0, 255}},   {u"magenta", {255, 0, 255}},  {u"gray", {128, 128, 128}},
    {u"grey", {128, 128, 128}},    {u"silver", {192, 192, 192}}, {u"maroon", {128, 0, 0}},
    {u"olive", {128, 128, 0}},     {u"navy", {0, 0, 128}},       {u"purple", {128, 0, 128}},
    {u"teal", {0, 128, 128}},      {u"orange", {255, 165, 0}},
};

int nHex(char16_t c) {
  if (bChiffre(c)) return c - u'0';
  c = cMinuscule(c);
  return c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
}

// "#rgb", "#rrggbb", "rgb(r, g, b)" or a colour name.
std::optional<STCouleur> CouleurDepuis(Vue sValeur) {
  const std::u16string s = sMinuscules(sSansEspaces(sValeur));
  if (!s.empty() && s[0] == u'#') {
    std::vector<int> an;
    for (size_t i = 1; i < s.size(); ++i) {
      const int n = nHex(s[i]);
      if (n < 0) return std::nullopt;
      an.push_back(n);
    }
    // A short digit stands for itself doubled: 8 becomes 8 * 17 = 136, which is 0x88, and f
    // becomes 255.
    if (an.size() == 3) return STCouleur{uint8_t(an[0] * 17), uint8_t(an[1] * 17), uint8_t(an[2] * 17)};
    if (an.size() == 6)
      return STCouleur{uint8_t(an[0] * 16 + an[1]), uint8_t(an[2] * 16 + an[3]), uint8_t(an[4] * 16 + an[5])};
    return std::nullopt;
  }
  if (s.starts_with(u"rgb(") && s.ends_with(u")")) {
    // Drops the four characters of "rgb(" and the closing parenthesis: "rgb(1,2,3)" has 10
    // characters, so 5 are kept from offset 4, "1,2,3".
    Vue v = Vue(s).substr(4, s.size() - 5);
    int an[3];
    for (int i = 0; i < 3; ++i) {
      v = sSansEspaces(v);
      const auto d = dNombre(v);
      if (!d) return std::nullopt;
      // Values out of range are brought back rather than refused: 300 becomes 255. A percentage is
      // refused, because the "%" left behind is neither the comma expected nor the end of the
      // text.
      an[i] = std::clamp(int(std::lround(*d)), 0, 255);
      v = sSansEspaces(v);
      if (i < 2) {
        if (v.empty() || v[0] != u',') return std::nullopt;
        v.remove_prefix(1);
      }
    }
    if (!v.empty()) return std::nullopt;
    return STCouleur{uint8_t(an[0]), uint8_t(an[1]), uint8_t(an[2])};
  }
  for (const auto& st : s_aCouleurs)
    if (st.sNom == s) return st.c;
  return std::nullopt;
}

// The complete character style at one point of the text, inherited values included. Since each
// open element keeps its own copy, closing one restores the former style without undoing anything.
// The default value means plain text in the reader's size and colour, and the comparison decides
// whether control words are needed.
struct STStyle {
  bool bGras = false;
  bool bItalique = false;
  bool bSouligne = false;
  int nDemiPoints = 0;
  std::optional<STCouleur> couleur;
  bool operator==(const STStyle&) const = default;

  int nDemiPointsEffectifs() const { return nDemiPoints ? nDemiPoints : DEMI_POINTS_DEFAUT; }
};

// Rounds to whole half points. The floor of 2 (one point) also keeps a size that was given apart
// from 0, which means that none was: "0px" becomes 2.
int nBorneDemiPoints(double d) { return std::clamp(int(std::lround(d)), 2, DEMI_POINTS_MAX); }

// The sizes 1 to 7 of the font tag, in points.
constexpr int s_anTaillesFont[7] = {8, 10, 12, 14, 18, 24, 36};

// A CSS font size relative to the inherited size in half points; nothing when unreadable.
std::optional<int> nTailleCss(Vue sValeur, int nHerite) {
  const std::u16string s = sMinuscules(sSansEspaces(sValeur));
  struct STMot {
    Vue sNom;
    int nPoints;
  };
  static constexpr STMot s_aMots[] = {{u"xx-small", 7}, {u"x-small", 8}, {u"small", 10}, {u"medium", 12},
                                       {u"large", 14},   {u"x-large", 18}, {u"xx-large", 24}};
  // Keyword sizes do not depend on the inherited one; the table is in points, hence the doubling:
  // "medium" gives 24.
  for (const auto& st : s_aMots)
    if (st.sNom == s) return st.nPoints * 2;
  // With 24 inherited, "larger" gives 28.8, rounded to 29, and "smaller" gives 20.
  if (s == u"larger") return nBorneDemiPoints(nHerite * 1.2);
  if (s == u"smaller") return nBorneDemiPoints(nHerite / 1.2);
  Vue v = s;
  // The number is cut off the front, so that v holds the unit alone. "16px" gives 24, and "1.5em"
  // on an inherited 24 gives 36. A bare number or another unit falls through to the empty answer,
  // and the caller keeps the size it had.
  const auto d = dNombre(v);
  if (!d) return std::nullopt;
  if (v == u"pt") return nBorneDemiPoints(*d * 2);
  if (v == u"px") return nBorneDemiPoints(*d * 1.5);  // 96 px to the inch, 72 pt
  if (v == u"em") return nBorneDemiPoints(*d * nHerite);
  if (v == u"%") return nBorneDemiPoints(*d * nHerite / 100);
  return std::nullopt;
}

// The size attribute of the font tag: 1 to 7, or relative to 3 with a sign.
std::optional<int> nTailleFont(Vue sValeur) {
  Vue v = sSansEspaces(sValeur);
  int nSigne = 0;
  if (!v.empty() && (v[0] == u'+' || v[0] == u'-')) {
    nSigne = v[0] == u'+' ? 1 : -1;
    v.remove_prefix(1);
  }
  const auto d = dNombre(v);
  if (!d || !v.empty()) return std::nullopt;
  // "+2" gives 3 + 2 = 5, the fifth size, 18 points, returned as 36; "-5" gives -2, brought up to
  // 1, hence 16. The clamp also keeps the table index within 0 to 6.
  const int n = std::clamp(nSigne ? 3 + nSigne * int(*d) : int(*d), 1, 7);
  return s_anTaillesFont[n - 1] * 2;
}

// One "name: value" declaration of a style attribute.
void AppliqueDeclaration(Vue sNom, Vue sValeur, STStyle& st) {
  // Weight, slant and underline are assigned whatever the value, so that "normal" or "none"
  // switches off what was inherited. Size and colour change only when their value can be read, and
  // otherwise stay as they were. Other properties are ignored.
  const std::u16string sN = sMinuscules(sSansEspaces(sNom));
  const std::u16string sV = sMinuscules(sSansEspaces(sValeur));
  if (sN == u"font-weight") {
    Vue v = sV;
    const auto d = dNombre(v);
    // A numeric weight is bold from 600 up: "700" is bold and "400" is not.
    st.bGras = d ? *d >= 600 : bParmi(sV, {u"bold", u"bolder"});
  } else if (sN == u"font-style") {
    st.bItalique = bParmi(sV, {u"italic", u"oblique"});
  } else if (sN == u"text-decoration" || sN == u"text-decoration-line") {
    // Searched for within the value, since the property may list several words, as in "underline
    // dotted".
    st.bSouligne = sV.find(u"underline") != std::u16string::npos;
  } else if (sN == u"font-size") {
    if (const auto n = nTailleCss(sV, st.nDemiPointsEffectifs())) st.nDemiPoints = *n;
  } else if (sN == u"color") {
    if (const auto c = CouleurDepuis(sV)) st.couleur = c;
  }
}

void AppliqueStyleCss(Vue sStyle, STStyle& st) {
  while (!sStyle.empty()) {
    // Without a semicolon, find answers npos and the minimum makes the rest one declaration. The
    // same guard below stops the removal at the end of the text. A piece without a colon, such as
    // the empty one after a final semicolon, is skipped.
    const size_t nFin = std::min(sStyle.find(u';'), sStyle.size());
    const Vue sDecl = sStyle.substr(0, nFin);
    const size_t nDeux = sDecl.find(u':');
    if (nDeux != Vue::npos) AppliqueDeclaration(sDecl.substr(0, nDeux), sDecl.substr(nDeux + 1), st);
    sStyle.remove_prefix(std::min(nFin + 1, sStyle.size()));
  }
}

struct STAttribut {
  std::u16string sNom;  // lower case
  std::u16string sValeur;
};

struct STBalise {
  std::u16string sNom;  // lower case
  bool bFermante = false;
  std::vector<STAttribut> aAttributs;

  // The first of several attributes with the same name wins. The pointer refers into aAttributs
  // and holds only as long as the tag is unchanged. The name asked for must be in lower case.
  const std::u16string* pAttribut(Vue sNomAttribut) const {
    for (const auto& a : aAttributs)
      if (a.sNom == sNomAttribut) return &a.sValeur;
    return nullptr;
  }
};

// Elements that end the current paragraph both when they open and when they close. Table cells are
// not among them, so the cells of a row run on in one paragraph and the row ends it.
bool bBlocParagraphe(Vue s) {
  return bParmi(s, {u"p", u"div", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"li", u"ul", u"ol", u"dl", u"dt",
                    u"dd", u"blockquote", u"pre", u"table", u"tr", u"address", u"center", u"section",
                    u"article", u"header", u"footer", u"nav", u"aside", u"hr", u"body", u"html", u"form",
                    u"fieldset", u"figure", u"main"});
}

// Elements without an end tag. They must not be pushed on the stack, where nothing would close
// them and they would stay until an outer element closed.
bool bVide(Vue s) {
  return bParmi(s, {u"br", u"img", u"hr", u"meta", u"link", u"input", u"area", u"base", u"col", u"embed",
                    u"param", u"source", u"track", u"wbr"});
}

// Elements whose content is not text to show.
bool bContenuIgnore(Vue s) { return bParmi(s, {u"script", u"style", u"title"}); }

struct STEntite {
  Vue sNom;
  char16_t c;
};

constexpr STEntite s_aEntites[] = {
    {u"amp", u'&'},      {u"lt", u'<'},       {u"gt", u'>'},       {u"quot", u'"'},     {u"apos", u'\''},
    {u"nbsp", 0x00A0},   {u"copy", 0x00A9},   {u"reg", 0x00AE},    {u"euro", 0x20AC},   {u"laquo", 0x00AB},
    {u"raquo", 0x00BB},  {u"hellip", 0x2026}, {u"ndash", 0x2013},  {u"mdash", 0x2014},  {u"eacute", 0x00E9},
    {u"egrave", 0x00E8}, {u"ecirc", 0x00EA},  {u"agrave", 0x00E0}, {u"ccedil", 0x00E7}, {u"ugrave", 0x00F9},
    {u"deg", 0x00B0},
};

// Converts one source, once: position, stack and body are not reset. The source is held as a view,
// so its characters must outlive the object.
class CConvertisseur {
 public:
  explicit CConvertisseur(Vue sHtml) : m_s(sHtml) {}

  std::u16string sConvertit() {
    while (m_i < m_s.size()) {
      const char16_t c = m_s[m_i];
      // A '<' that does not begin a tag, as in "a < b", is left unread by __bBalise and goes on as
      // an ordinary character.
      if (c == u'<' && __bBalise()) continue;
      if (c == u'&') {
        // A decoded character goes straight to the writer and is not scanned again, so "&lt;b&gt;"
        // shows "<b>" instead of opening an element.
        __Caractere(__cEntite());
        continue;
      }
      ++m_i;
      __Caractere(c);
    }
    return __sDocument();
  }

 private:
  struct STOuvert {
    std::u16string sNom;
    STStyle style;
  };

  const STStyle& __Style() const { return m_aPile.empty() ? m_styleBase : m_aPile.back().style; }
  bool __bDansPre() const {
    return std::any_of(m_aPile.begin(), m_aPile.end(), [](const STOuvert& o) { return o.sNom == u"pre"; });
  }

  // --- text ------------------------------------------------------------------------------------
  void __Caractere(char32_t c) {
    if (m_nIgnore > 0) return;
    const bool bPre = __bDansPre();
    if (c < 0x80 && bEspace(char16_t(c))) {
      if (!bPre) {
        // "a", three spaces, "b" leaves one pending space, written when "b" arrives. If a
        // paragraph or line ends first, it is dropped, so trailing spaces vanish as leading ones
        // do.
        m_bEspaceEnAttente = m_bEspaceEnAttente || m_bApresCaractere;  // collapsed; none at a line's start
        return;
      }
      // Dropped so that a CR LF pair in preformatted text makes one line break, from its LF.
      if (c == u'\r') return;
      if (c == u'\n') {
        __SauteLigne();
        return;
      }
    }
    if ((c < 0x20 && c != u'\t') || c == 0x7F) return;  // control characters: a NUL would cut the RTF short
    if (m_bEspaceEnAttente) {
      // written before the style changes, so that it keeps the style of the text before it
      m_bEspaceEnAttente = false;
      m_sCorps += u' ';
    }
    // Done only when a character is really written, so elements that hold no text leave no control
    // words in the body.
    __SynchroniseStyle();
    m_bTexte = true;
    m_bApresCaractere = true;
    // These three have a meaning in RTF; unescaped, they would open or close a group or start a
    // control word.
    if (c == u'\\' || c == u'{' || c == u'}') {
      m_sCorps += u'\\';
      m_sCorps += char16_t(c);
    } else if (c == u'\t') {
      m_sCorps += u"\\tab ";
    } else if (c == 0x00A0) {
      m_sCorps += u"\\~";
    } else if (c < 0x80) {
      m_sCorps += char16_t(c);
    } else {
      // one escape per UTF-16 unit, each a signed 16-bit number followed by its ANSI stand-in
      char16_t a[2];
      const int n = c >= 0x10000 ? 2 : 1;
      if (n == 2) {
        a[0] = char16_t(0xD800 + ((c - 0x10000) >> 10));
        a[1] = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        a[0] = char16_t(c);
      }
      for (int i = 0; i < n; ++i) __Ecrit(u"\\u" + __sNombre(int16_t(a[i])) + u"?");
    }
  }

  void __Ecrit(const std::u16string& s) { m_sCorps += s; }

  static std::u16string __sNombre(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }

  // The control words that take the text from the style written last to the current one.
  void __SynchroniseStyle() {
    const STStyle& st = __Style();
    // m_styleEcrit is what the RTF reader has in force at this point of the body. Only the
    // differences from it are written, and it must be updated with every write or later changes
    // would be lost.
    if (st == m_styleEcrit) return;
    std::u16string s;
    if (st.bGras != m_styleEcrit.bGras) s += st.bGras ? u"\\b" : u"\\b0";
    if (st.bItalique != m_styleEcrit.bItalique) s += st.bItalique ? u"\\i" : u"\\i0";
    if (st.bSouligne != m_styleEcrit.bSouligne) s += st.bSouligne ? u"\\ul" : u"\\ulnone";
    if (st.nDemiPoints != m_styleEcrit.nDemiPoints) s += u"\\fs" + __sNombre(st.nDemiPointsEffectifs());
    // Index 0 is the empty first entry of the colour table, the reader's automatic colour, so it
    // undoes an earlier colour.
    if (st.couleur != m_styleEcrit.couleur) s += u"\\cf" + __sNombre(st.couleur ? __nIndexCouleur(*st.couleur) : 0);
    // The space ends the last control word and is not shown. Without it, bold text starting with
    // "12" would read as "\b12".
    m_sCorps += s + u" ";
    m_styleEcrit = st;
  }

  int __nIndexCouleur(const STCouleur& c) {
    const auto it = std::find(m_aCouleurs.begin(), m_aCouleurs.end(), c);
    // Numbers start at 1, after the empty entry. The order of first use is the order in which
    // __sDocument writes the table, so entries must not be moved or removed.
    if (it != m_aCouleurs.end()) return int(it - m_aCouleurs.begin()) + 1;
    m_aCouleurs.push_back(c);
    return int(m_aCouleurs.size());
  }

  void __FinParagraphe() {
    m_bEspaceEnAttente = false;
    m_bApresCaractere = false;
    // Nothing is written without text since the last end, so "</p></div>" ends one paragraph and
    // empty blocks leave no blank line.
    if (!m_bTexte || m_nIgnore > 0) return;
    m_sCorps += u"\\par\r\n";
    m_bTexte = false;
  }

  void __SauteLigne() {
    if (m_nIgnore > 0) return;
    m_bEspaceEnAttente = false;
    m_bApresCaractere = false;
    m_sCorps += u"\\line\r\n";
    m_bTexte = true;  // a paragraph that ends after it still ends
  }

  // --- character references -----------------------------------------------------------------
  char32_t __cEntite() {
    // Reads a reference at '&'. When it is not one, or its name is unknown, only the '&' is
    // consumed and returned, and the rest is read as ordinary text: "R&D" and "&foo;" appear as
    // written. Names are compared with their case and span at most 10 characters, the '#'
    // included.
    const size_t nDebut = m_i + 1;
    size_t j = nDebut;
    while (j < m_s.size() && j - nDebut < 10 && (bLettre(m_s[j]) || bChiffre(m_s[j]) || m_s[j] == u'#')) ++j;
    if (j >= m_s.size() || m_s[j] != u';' || j == nDebut) {
      ++m_i;
      return u'&';
    }
    const Vue sNom = m_s.substr(nDebut, j - nDebut);
    std::optional<char32_t> c;
    if (sNom[0] == u'#') {
      const bool bHex = sNom.size() > 1 && cMinuscule(sNom[1]) == u'x';
      uint32_t n = 0;
      bool bValide = sNom.size() > (bHex ? 2u : 1u);
      for (size_t k = bHex ? 2 : 1; k < sNom.size() && bValide; ++k) {
        const int d = bHex ? nHex(sNom[k]) : (bChiffre(sNom[k]) ? sNom[k] - u'0' : -1);
        // The bound is tested before multiplying, so n stays far below the 32-bit limit; a bad
        // digit (-1) clears the flag, and the value is then unused.
        bValide = d >= 0 && n <= 0x10FFFF;
        n = n * (bHex ? 16 : 10) + uint32_t(d);
      }
      // Zero, surrogates and values past the Unicode range become the replacement character:
      // "&#xD800;" shows U+FFFD.
      if (bValide) c = (n == 0 || n > 0x10FFFF || (n >= 0xD800 && n < 0xE000)) ? U'\uFFFD' : char32_t(n);
    } else {
      for (const auto& st : s_aEntites)
        if (st.sNom == sNom) c = st.c;
    }
    if (!c) {
      ++m_i;
      return u'&';
    }
    m_i = j + 1;
    return *c;
  }

  // --- tags ------------------------------------------------------------------------------------
  // Reads a tag, comment or declaration at '<'; false (nothing read) when the '<' is text.
  bool __bBalise() {
    const Vue sReste = m_s.substr(m_i);
    if (sReste.starts_with(u"<!--")) {
      // The search starts after the four opening characters. A comment that is never closed takes
      // the rest of the source with it.
      const size_t nFin = sReste.find(u"-->", 4);
      m_i = nFin == Vue::npos ? m_s.size() : m_i + nFin + 3;
      return true;
    }
    if (sReste.size() < 2) return false;
    if (sReste[1] == u'!' || sReste[1] == u'?') {
      const size_t nFin = sReste.find(u'>');
      m_i = nFin == Vue::npos ? m_s.size() : m_i + nFin + 1;
      return true;
    }
    const bool bFermante = sReste[1] == u'/';
    const size_t nNom = bFermante ? 2 : 1;
    // Requires a letter after '<' or "</", so that "<3" stays text.
    if (nNom >= sReste.size() || !bLettre(sReste[nNom])) return false;
    STBalise b;
    b.bFermante = bFermante;
    size_t j = nNom;
    while (j < sReste.size() && !bEspace(sReste[j]) && sReste[j] != u'>' && sReste[j] != u'/')
      b.sNom += cMinuscule(sReste[j++]);
    j = __nLitAttributs(sReste, j, b);
    // The position must be past the tag before __Traite runs, because __SauteContenuBrut searches
    // from it.
    m_i += j;
    __Traite(b);
    return true;
  }

  // Reads the attributes up to and past '>'; answers the offset after the tag.
  static size_t __nLitAttributs(Vue s, size_t j, STBalise& b) {
    while (j < s.size()) {
      while (j < s.size() && (bEspace(s[j]) || s[j] == u'/')) ++j;
      if (j >= s.size()) break;
      if (s[j] == u'>') return j + 1;
      STAttribut a;
      while (j < s.size() && !bEspace(s[j]) && s[j] != u'>' && s[j] != u'=' && s[j] != u'/')
        a.sNom += cMinuscule(s[j++]);
      while (j < s.size() && bEspace(s[j])) ++j;
      if (j < s.size() && s[j] == u'=') {
        ++j;
        while (j < s.size() && bEspace(s[j])) ++j;
        if (j < s.size() && (s[j] == u'"' || s[j] == u'\'')) {
          const char16_t q = s[j++];
          // Within quotes a '>' belongs to the value. If the closing quote is absent, the value
          // runs to the end of the source.
          const size_t nFin = s.find(q, j);
          const size_t nStop = nFin == Vue::npos ? s.size() : nFin;
          a.sValeur = s.substr(j, nStop - j);
          j = nFin == Vue::npos ? s.size() : nFin + 1;
        } else {
          while (j < s.size() && !bEspace(s[j]) && s[j] != u'>') a.sValeur += s[j++];
        }
      }
      if (a.sNom.empty()) ++j;  // a stray character
      else b.aAttributs.push_back(std::move(a));
    }
    return s.size();
  }

  void __Traite(const STBalise& b) {
    if (b.bFermante) {
      __Ferme(b.sNom);
      return;
    }
    if (b.sNom == u"br") {
      __SauteLigne();
      return;
    }
    if (bBlocParagraphe(b.sNom)) {
      // a new block closes an open paragraph, and a list item the item before it
      if (b.sNom != u"li") __FermeSiOuvert(u"p");
      else __FermeSiOuvert(u"li");
      __FinParagraphe();
    }
    // A rule line is both a block and empty: it ends the paragraph above and is then done.
    if (bVide(b.sNom)) return;
    // Starts from a copy of the enclosing style, which the tag then modifies.
    STStyle st = __Style();
    __AppliqueBalise(b, st);
    m_aPile.push_back({b.sNom, st});
    if (bContenuIgnore(b.sNom)) {
      ++m_nIgnore;
      __SauteContenuBrut(b.sNom);
    }
  }

  // Scripts and styles end at their own end tag only.
  void __SauteContenuBrut(const std::u16string& sNom) {
    const std::u16string sFin = u"</" + sNom;
    const std::u16string sMin = sMinuscules(m_s.substr(m_i));
    const size_t n = sMin.find(sFin);
    // Stops at the end tag without consuming it, so that the main loop reads it and __Ferme takes
    // the element off the stack and lowers m_nIgnore. Without an end tag, the rest of the source
    // is dropped.
    m_i = n == std::u16string::npos ? m_s.size() : m_i + n;
  }

  static void __AppliqueBalise(const STBalise& b, STStyle& st) {
    const Vue s = b.sNom;
    if (bParmi(s, {u"b", u"strong"})) st.bGras = true;
    if (bParmi(s, {u"i", u"em", u"cite", u"var", u"dfn"})) st.bItalique = true;
    if (bParmi(s, {u"u", u"ins"})) st.bSouligne = true;
    if (s.size() == 2 && s[0] == u'h' && s[1] >= u'1' && s[1] <= u'6') {
      static constexpr int s_anPoints[6] = {24, 18, 14, 12, 10, 8};
      st.bGras = true;
      st.nDemiPoints = s_anPoints[s[1] - u'1'] * 2;
    }
    if (s == u"font") {
      if (const auto* p = b.pAttribut(u"size"))
        if (const auto n = nTailleFont(*p)) st.nDemiPoints = *n;
      if (const auto* p = b.pAttribut(u"color"))
        if (const auto c = CouleurDepuis(*p)) st.couleur = c;
    }
    // Applied last, so that it overrides the tag itself: a heading with "font-weight: normal" is
    // not bold.
    if (const auto* p = b.pAttribut(u"style")) AppliqueStyleCss(*p, st);
  }

  void __FermeSiOuvert(Vue sNom) {
    for (auto it = m_aPile.rbegin(); it != m_aPile.rend(); ++it) {
      if (it->sNom == sNom) {
        __Depile(size_t(m_aPile.rend() - it) - 1);
        return;
      }
      // In "<li>a<ul><li>b", the search for an open item meets the list first and stops, so the
      // outer item stays open around the nested one.
      if (bBlocParagraphe(it->sNom)) return;  // not across another block
    }
  }

  void __Ferme(const std::u16string& sNom) {
    // Unlike __FermeSiOuvert, this looks through the whole stack, blocks included. "<b><i>x</b>y"
    // closes both elements, so "y" is plain; an end tag that matches nothing closes nothing.
    for (size_t i = m_aPile.size(); i-- > 0;) {
      if (m_aPile[i].sNom == sNom) {
        __Depile(i);
        break;
      }
    }
    // Tested on the tag's name even when no such element was open.
    if (bBlocParagraphe(sNom)) __FinParagraphe();
  }

  // Closes the open element at the index and every element opened after it.
  void __Depile(size_t nIndice) {
    // m_nIgnore must fall for each dropped element that raised it, or the text that follows would
    // stay hidden.
    for (size_t i = nIndice; i < m_aPile.size(); ++i)
      if (bContenuIgnore(m_aPile[i].sNom)) --m_nIgnore;
    m_aPile.resize(nIndice);
  }

  // --- the document ----------------------------------------------------------------------------
  std::u16string __sDocument() const {
    std::u16string s = u"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}";
    // Written before the body because readers need the table before the "\cf" words that refer to
    // it. The lone semicolon is entry 0.
    if (!m_aCouleurs.empty()) {
      s += u"{\\colortbl;";
      for (const auto& c : m_aCouleurs)
        s += u"\\red" + __sNombre(c.r) + u"\\green" + __sNombre(c.g) + u"\\blue" + __sNombre(c.b) + u";";
      s += u"}";
    }
    // "\plain" puts the reader in its default character style, which is what m_styleEcrit holds
    // when the conversion starts.
    s += u"\r\n\\pard\\plain\\f0 ";
    s += m_sCorps;
    s += u"}";
    return s;
  }

  Vue m_s;
  size_t m_i = 0;
  std::vector<STOuvert> m_aPile;
  STStyle m_styleBase;
  // Style in force at the end of m_sCorps, which may lag behind __Style() until the next visible
  // character.
  STStyle m_styleEcrit;
  std::vector<STCouleur> m_aCouleurs;
  std::u16string m_sCorps;
  bool m_bTexte = false;           // text since the last paragraph end
  bool m_bApresCaractere = false;   // a character since the last line or paragraph end
  bool m_bEspaceEnAttente = false;  // collapsed white space, written before the next character
  // Equals the number of stack entries that bContenuIgnore accepts.
  int m_nIgnore = 0;               // open elements whose content is dropped
};

// Replaces the content of a host string with the text, in a buffer of the host's allocator.
// The string is one pointer to its characters, its header before them.
bool bEcritChaineHote(IVMMemoire& clMemoire, CXYString<WCHAR>* pclChaine, const std::u16string& s) {
  const uint64_t nOctets = uint64_t(s.size()) * sizeof(WCHAR);
  // The limit is checked on 64 bits before the size is narrowed to 32 bits for the allocator.
  if (nOctets >= uint64_t(VM_LONGUEUR_CHAINE_MAX) * sizeof(WCHAR)) return false;
  void* p = nullptr;
  // The new buffer is obtained and filled before the old one is let go, so a failure leaves the
  // host's string untouched.
  if (clMemoire.nAlloue(&p, uint32_t(nOctets), 0) != 0 || p == nullptr) return false;
  std::memcpy(p, s.data(), size_t(nOctets));
  static_cast<WCHAR*>(p)[s.size()] = 0;
  // The header counts bytes, not characters.
  VM_pEnteteChaine(p)->nLongueur = uint32_t(nOctets);
  WCHAR*& pAncien = *reinterpret_cast<WCHAR**>(pclChaine);
  // The old buffer may be shared with other strings; it is freed only when this was its last
  // reference.
  if (pAncien != nullptr && VM_pEnteteChaine(pAncien)->nCompteur.fetch_sub(1, std::memory_order_acq_rel) == 1)
    clMemoire.Libere(pAncien);
  pAncien = static_cast<WCHAR*>(p);
  return true;
}

}  // namespace

std::u16string HTMLRTF_sConvertit(std::u16string_view sHtml) { return CConvertisseur(sHtml).sConvertit(); }

void CConvertisseurHtmlRtf::Release() {
  // fetch_sub answers the count before the decrement, so 1 means that the last reference has just
  // gone.
  if (m_nCompte.fetch_sub(1, std::memory_order_acq_rel) <= 1) delete this;
}

// A negative length means that the text ends at its terminating zero. The DWORD argument is
// ignored. The result is complete before the target string is replaced, so the source may be that
// string's own buffer. Answers 0 on a null pointer or when the result cannot be stored.
BOOL CConvertisseurHtmlRtf::bConvertit(const WCHAR* pszHtml, int nLongueur, DWORD, CXYString<WCHAR>* pResultat) {
  if (pszHtml == nullptr || pResultat == nullptr) return 0;
  const std::u16string_view sHtml =
      nLongueur < 0 ? std::u16string_view(pszHtml) : std::u16string_view(pszHtml, size_t(nLongueur));
  return bEcritChaineHote(m_clMemoire, pResultat, HTMLRTF_sConvertit(sHtml)) ? 1 : 0;
}

void EnregistreConvertisseurHtmlRtf(CVMPrincipal& clPrincipal, IVMMemoire& clMemoire) {
  // The allocator is captured by reference and passed to the objects made here, so it must outlive
  // the registration.
  clPrincipal.EnregistreClasse(CLASSE, MODULE, [&clMemoire](int nGenre, CXError*) -> void* {
    if (nGenre != GENRE) return nullptr;
    // The cast fixes which base address the void pointer carries; the receiver must convert it
    // back to that same interface.
    return static_cast<IConvertisseurHtmlRtf*>(new CConvertisseurHtmlRtf(clMemoire));
  });
}

}  // namespace klvm
