/*
 * Turns RTF source into paragraphs of uniformly formatted runs in one forward pass, without
 * building a tree. Lit checks the opening with bEstRtf and hands the text to a CLecteur, which
 * takes one token at a time: braces save and restore the current format, control words change it,
 * and characters join the paragraph being built. Bytes written as \'hh are held back and decoded
 * together before the next token of another kind. What becomes of a character depends on the
 * destination of its group: shown text, font table, colour table or nothing.
 */
#include "platform/vm/lib/htmlrtf/CTexteRtf.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/win/WinText.h"

namespace klvm {
namespace {

constexpr UINT PAGE_CODE_DEFAUT = 1252;
constexpr int UC_MAX = 16;  // stand-in characters after a \u: more is no document's

bool bLettre(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool bChiffre(char16_t c) { return c >= u'0' && c <= u'9'; }
int nHex(char16_t c) {
  if (bChiffre(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The destinations whose text is not shown, named by the first control word of their group.
bool bDestinationSansTexte(std::u16string_view s) {
  static constexpr std::u16string_view aNoms[] = {
      u"stylesheet", u"info",      u"pict",       u"header",   u"headerl",  u"headerr",   u"headerf",
      u"footer",     u"footerl",   u"footerr",    u"footerf",  u"footnote", u"fldinst",   u"object",
      u"themedata",  u"xmlnstbl",  u"listtable",  u"listoverridetable",     u"rsidtbl",   u"generator",
      u"filetbl",    u"revtbl",    u"pgdsctbl",   u"template", u"docvar",   u"userprops", u"nonshppict",
      u"private",    u"bkmkstart", u"bkmkend",    u"annotation", u"atnid",  u"atnauthor", u"xe",
      u"tc",         u"txe",       u"rxe",        u"colorschememapping",    u"latentstyles", u"datastore"};
  // Whole names are compared: "header" does not cover "headerl", so each variant needs its own
  // entry.
  return std::find(std::begin(aNoms), std::end(aNoms), s) != std::end(aNoms);
}

// The characters of the typographic control words.
std::optional<char16_t> cSymbole(std::u16string_view s) {
  // Tabs and \line become characters inside a run, so a line break does not end the paragraph.
  static constexpr struct {
    std::u16string_view sMot;
    char16_t c;
  } aSymboles[] = {{u"emdash", u'\u2014'},   {u"endash", u'\u2013'},    {u"bullet", u'\u2022'},
                   {u"lquote", u'\u2018'},   {u"rquote", u'\u2019'},    {u"ldblquote", u'\u201C'},
                   {u"rdblquote", u'\u201D'}, {u"emspace", u'\u2003'},  {u"enspace", u'\u2002'},
                   {u"qmspace", u'\u2005'},  {u"tab", u'\t'},           {u"line", u'\n'}};
  for (const auto& st : aSymboles)
    if (st.sMot == s) return st.c;
  return std::nullopt;
}

}  // namespace

// Reads one document once: Lit moves the finished paragraphs out. The text must begin with the
// brace that bEstRtf has checked. That brace is stepped over, not pushed, so m_nProfondeur is one
// more than the size of m_aPile.
class CTexteRtf::CLecteur {
 public:
  explicit CLecteur(std::u16string_view s) : m_s(s) {}

  std::vector<STParagrapheRtf> Lit() {
    m_i = 1;  // past the document's own brace
    while (m_i < m_s.size() && m_nProfondeur > 0) __Jeton();
    // Bytes at the very end of a document cut short have no later token to flush them.
    __VideOctets();
    if (m_bTexteParagraphe) __FinParagraphe();
    return std::move(m_aParagraphes);
  }

 private:
  enum class eDestination { Texte, Polices, Couleurs, Ignoree };
  // What a '{' copies and its '}' brings back: in {\b a}b the a alone is bold. The destination is
  // part of it, so a group nested in a skipped one is skipped too.
  struct STEtat {
    eDestination eDest = eDestination::Texte;
    int nPolice = -1;  // -1: the document's default
    double dTaillePt = 0.0;
    bool bGras = false, bItalique = false, bSouligne = false;
    int nCouleur = 0;  // 0: automatic
    int nUc = 1;
    STParagrapheRtf::eCadrage eAlignement = STParagrapheRtf::GAUCHE;
  };

  // Each path consumes at least one character, which is what makes the loop in Lit end. The
  // group-start flag is taken and cleared here, so a word further on in the group cannot turn it
  // into a skipped destination.
  void __Jeton() {
    const char16_t c = m_s[m_i];
    const bool bDebutGroupe = m_bDebutGroupe;
    m_bDebutGroupe = false;
    if (c == u'\\' && m_i + 1 < m_s.size() && m_s[m_i + 1] == u'\'') {
      ++m_i;
      __Octet();
      return;
    }
    // The pending bytes must become characters before this token acts, or a following \b0 or '}'
    // would give them the wrong format.
    __VideOctets();
    if (c == u'{') {
      ++m_i;
      m_aPile.push_back(m_etat);
      ++m_nProfondeur;
      m_bDebutGroupe = true;
      m_nSauter = 0;
      return;
    }
    if (c == u'}') {
      ++m_i;
      __FinGroupe();
      return;
    }
    if (c == u'\r' || c == u'\n') {
      ++m_i;
      return;
    }
    if (c == u'\\') {
      __Controle(bDebutGroupe);
      return;
    }
    ++m_i;
    __Caractere(c);
  }

  // A font name that lacks its ';' is still recorded here; after a ';' there is no font in
  // progress and nothing is stored. The outer group returns before the pop and so keeps its state
  // for the last paragraph, which Lit may still have to close.
  void __FinGroupe() {
    if (m_etat.eDest == eDestination::Polices) __FinPolice();
    m_nSauter = 0;
    --m_nProfondeur;
    if (m_aPile.empty()) return;  // the document's own group: the end
    const eDestination eAvant = m_etat.eDest;
    m_etat = m_aPile.back();
    m_aPile.pop_back();
    if (eAvant == eDestination::Couleurs && m_etat.eDest != eDestination::Couleurs) m_bTableCouleurs = false;
  }

  // A control word or symbol at the backslash.
  void __Controle(bool bDebutGroupe) {
    const size_t nDebut = ++m_i;
    if (m_i >= m_s.size()) return;
    if (!bLettre(m_s[m_i])) {
      ++m_i;
      if (m_s[nDebut] == u'*') {
        // the word after it still opens the group
        m_bEtoile = true;
        m_bDebutGroupe = bDebutGroupe;
        return;
      }
      __Symbole(m_s[nDebut]);
      return;
    }
    while (m_i < m_s.size() && bLettre(m_s[m_i])) ++m_i;
    const std::u16string_view sMot = m_s.substr(nDebut, m_i - nDebut);
    std::optional<int> nParam;
    if (m_i < m_s.size() && (m_s[m_i] == u'-' || bChiffre(m_s[m_i]))) {
      const bool bNegatif = m_s[m_i] == u'-';
      if (bNegatif) ++m_i;
      int64_t n = 0;
      while (m_i < m_s.size() && bChiffre(m_s[m_i])) {
        // The cap keeps a long string of digits within int, and its negative fits as well.
        n = std::min<int64_t>(n * 10 + (m_s[m_i] - u'0'), INT32_MAX);
        ++m_i;
      }
      nParam = int(bNegatif ? -n : n);
    }
    if (m_i < m_s.size() && m_s[m_i] == u' ') ++m_i;  // the delimiting blank belongs to the word
    const bool bEtoile = m_bEtoile;
    m_bEtoile = false;
    // Braces are still followed by __Jeton, so the end of the skipped group is found although its
    // words do nothing.
    if (m_etat.eDest == eDestination::Ignoree) return;
    // The change is made to this group's own state, so __FinGroupe brings the outer destination
    // back.
    if (bDebutGroupe && (bEtoile || bDestinationSansTexte(sMot))) {
      m_etat.eDest = eDestination::Ignoree;
      return;
    }
    if (sMot == u"u") {
      if (nParam) __Unicode(*nParam);
      return;
    }
    if (m_nSauter > 0) {
      --m_nSauter;
      return;
    }
    __Mot(sMot, nParam);
  }

  void __Symbole(char16_t c) {
    if (m_nSauter > 0 && m_etat.eDest == eDestination::Texte) {
      --m_nSauter;
      return;
    }
    switch (c) {
      case u'\\':
      case u'{':
      case u'}': __Caractere(c); break;
      case u'~': __Caractere(u'\u00A0'); break;
      case u'_': __Caractere(u'\u2011'); break;
      // A backslash before a line break acts as \par, unlike a bare line break, which __Jeton
      // drops.
      case u'\r':
      case u'\n':
        if (m_etat.eDest == eDestination::Texte) __FinParagraphe();
        break;
      default: break;  // optional hyphens, index marks and the like show nothing
    }
  }

  void __Mot(std::u16string_view sMot, std::optional<int> nParam) {
    // A missing parameter reads as 1: \b switches bold on, \b0 off.
    const int n = nParam.value_or(1);
    switch (m_etat.eDest) {
      case eDestination::Polices:
        // \f also closes the entry before it, so a table without inner groups can be read.
        if (sMot == u"f") {
          __FinPolice();
          m_nPoliceEnCours = n;
        }
        return;
      case eDestination::Couleurs:
        // Keeping the low byte stops a large value from spilling into the next component when
        // __FinCouleur packs them.
        if (sMot == u"red") m_nRouge = n & 0xFF;
        else if (sMot == u"green") m_nVert = n & 0xFF;
        else if (sMot == u"blue") m_nBleu = n & 0xFF;
        else return;
        m_bCouleurDonnee = true;
        return;
      case eDestination::Ignoree: return;
      case eDestination::Texte: break;
    }
    if (sMot == u"fonttbl") {
      m_etat.eDest = eDestination::Polices;
      m_nPoliceEnCours = -1;
      m_sNomPolice.clear();
    } else if (sMot == u"colortbl") {
      m_etat.eDest = eDestination::Couleurs;
      m_aCouleurs.clear();
      m_bTableCouleurs = true;
    } else if (sMot == u"par" || sMot == u"sect" || sMot == u"page") {
      __FinParagraphe();
    } else if (const std::optional<char16_t> c = cSymbole(sMot)) {
      __Caractere(*c);
    } else if (sMot == u"pard") {
      m_etat.eAlignement = STParagrapheRtf::GAUCHE;
    } else if (sMot == u"plain") {
      const STEtat stDefaut;
      m_etat.nPolice = stDefaut.nPolice;
      m_etat.dTaillePt = stDefaut.dTaillePt;
      m_etat.bGras = m_etat.bItalique = m_etat.bSouligne = false;
      m_etat.nCouleur = 0;
    } else if (sMot == u"b") {
      m_etat.bGras = n != 0;
    } else if (sMot == u"i") {
      m_etat.bItalique = n != 0;
    } else if (sMot == u"ulnone") {
      // Tested ahead of the "ul" prefix below, which would match this word too and switch the
      // underline on.
      m_etat.bSouligne = false;
    } else if (sMot.starts_with(u"ul") && sMot != u"ulc") {
      m_etat.bSouligne = n != 0;  // every kind of underline is drawn as a single one
    } else if (sMot == u"f") {
      m_etat.nPolice = n;
    } else if (sMot == u"fs") {
      // The parameter is in half points: \fs21 gives 10.5.
      if (n > 0) m_etat.dTaillePt = n / 2.0;
    } else if (sMot == u"cf") {
      m_etat.nCouleur = n;
    } else if (sMot == u"ql") {
      m_etat.eAlignement = STParagrapheRtf::GAUCHE;
    } else if (sMot == u"qc") {
      m_etat.eAlignement = STParagrapheRtf::CENTRE;
    } else if (sMot == u"qr") {
      m_etat.eAlignement = STParagrapheRtf::DROITE;
    } else if (sMot == u"qj") {
      m_etat.eAlignement = STParagrapheRtf::JUSTIFIE;
    } else if (sMot == u"uc") {
      m_etat.nUc = std::clamp(n, 0, UC_MAX);
    } else if (sMot == u"deff") {
      m_nPoliceDefaut = n;
    } else if (sMot == u"ansicpg") {
      if (n > 0) m_nPageCode = UINT(n);
    }
  }

  // Parameters are signed 16-bit values: -3913 becomes 65536 - 3913 = 61623, U+F0B7. The count is
  // set after the character is added; set before, it would make __Caractere skip the character
  // itself.
  void __Unicode(int n) {
    if (n < 0) n += 0x10000;
    if (n >= 0 && n <= 0xFFFF) __Caractere(char16_t(n));
    m_nSauter = m_etat.nUc;
  }

  void __Octet() {
    // at the quote: two hex digits follow
    ++m_i;
    int n = 0;
    // \'e9 gives 14 * 16 + 9 = 233.
    for (int k = 0; k < 2 && m_i < m_s.size() && nHex(m_s[m_i]) >= 0; ++k, ++m_i) n = n * 16 + nHex(m_s[m_i]);
    if (m_etat.eDest == eDestination::Ignoree) return;
    if (m_nSauter > 0) {
      --m_nSauter;
      return;
    }
    m_sOctets.push_back(char(n));
  }

  // The bytes gathered from \'hh, as characters of the document's code page.
  void __VideOctets() {
    if (m_sOctets.empty()) return;
    std::u16string s(m_sOctets.size(), u'\0');
    int n = MultiByteToWideChar(m_nPageCode, 0, m_sOctets.data(), int(m_sOctets.size()), s.data(), int(s.size()));
    if (n <= 0) {
      // a code page that cannot be read: the bytes as Latin-1
      n = int(m_sOctets.size());
      for (size_t k = 0; k < m_sOctets.size(); ++k) s[k] = char16_t(uint8_t(m_sOctets[k]));
    }
    m_sOctets.clear();
    // A double-byte code page gives fewer characters than bytes, so n bounds the loop, not the
    // size of s.
    for (int k = 0; k < n; ++k) __Caractere(s[size_t(k)]);
  }

  void __Caractere(char16_t c) {
    switch (m_etat.eDest) {
      case eDestination::Texte: break;
      case eDestination::Polices:
        if (c == u';') __FinPolice();
        else m_sNomPolice.push_back(c);
        return;
      case eDestination::Couleurs:
        if (c == u';') __FinCouleur();
        return;
      case eDestination::Ignoree: return;
    }
    if (m_nSauter > 0) {
      --m_nSauter;
      return;
    }
    STRunRtf stFormat = __Format();
    std::vector<STRunRtf>& aRuns = m_stParagraphe.aRuns;
    // A run grows while the format stays equal: "\b a\b0\b b" makes one bold run "ab".
    if (aRuns.empty() || !aRuns.back().bMemeFormat(stFormat)) aRuns.push_back(std::move(stFormat));
    aRuns.back().sTexte.push_back(c);
    m_bTexteParagraphe = true;
  }

  STRunRtf __Format() const {
    STRunRtf st;
    // The group's own font comes first, then the one of \deff; a number absent from the table
    // leaves the face empty.
    const int nPolice = m_etat.nPolice >= 0 ? m_etat.nPolice : m_nPoliceDefaut;
    if (const auto it = m_mapPolices.find(nPolice); it != m_mapPolices.end()) st.sPolice = it->second;
    st.dTaillePt = m_etat.dTaillePt;
    st.bGras = m_etat.bGras;
    st.bItalique = m_etat.bItalique;
    st.bSouligne = m_etat.bSouligne;
    // entry 0 and the entries left empty are the automatic colour
    if (m_etat.nCouleur > 0 && size_t(m_etat.nCouleur) < m_aCouleurs.size() && m_aCouleurs[size_t(m_etat.nCouleur)]) {
      st.bCouleur = true;
      st.nCouleur = *m_aCouleurs[size_t(m_etat.nCouleur)];
    }
    return st;
  }

  void __FinParagraphe() {
    // The alignment is the one in force at the paragraph's end, so a \qc after the text still
    // centres it.
    m_stParagraphe.eAlignement = m_etat.eAlignement;
    if (m_stParagraphe.aRuns.empty()) m_stParagraphe.aRuns.push_back(__Format());
    m_aParagraphes.push_back(std::move(m_stParagraphe));
    m_stParagraphe = STParagrapheRtf();
    m_bTexteParagraphe = false;
  }

  // Blanks around the name are trimmed and an empty name is not stored: {\f0\fswiss Arial;} maps 0
  // to "Arial".
  void __FinPolice() {
    if (m_nPoliceEnCours >= 0) {
      const size_t nDebut = m_sNomPolice.find_first_not_of(u' ');
      const size_t nFin = m_sNomPolice.find_last_not_of(u' ');
      const std::u16string sNom = nDebut == std::u16string::npos ? u"" : m_sNomPolice.substr(nDebut, nFin - nDebut + 1);
      if (!sNom.empty()) m_mapPolices[m_nPoliceEnCours] = sNom;
    }
    m_nPoliceEnCours = -1;
    m_sNomPolice.clear();
  }

  // Each ';' closes one entry. "\colortbl;\red255\green128\blue0;" gives an empty entry 0, then
  // 255 | 128 << 8 = 0x80FF as entry 1. m_bCouleurDonnee tells an explicit black from an empty
  // entry.
  void __FinCouleur() {
    if (!m_bTableCouleurs) return;
    m_aCouleurs.push_back(m_bCouleurDonnee ? std::optional<COLORREF>(COLORREF(m_nRouge | m_nVert << 8 | m_nBleu << 16))
                                           : std::nullopt);
    m_nRouge = m_nVert = m_nBleu = 0;
    m_bCouleurDonnee = false;
  }

  std::u16string_view m_s;
  size_t m_i = 0;
  int m_nProfondeur = 1;
  STEtat m_etat;
  std::vector<STEtat> m_aPile;
  bool m_bDebutGroupe = false;
  bool m_bEtoile = false;
  int m_nSauter = 0;  // stand-in characters of a \u still to skip
  std::string m_sOctets;
  UINT m_nPageCode = PAGE_CODE_DEFAUT;
  int m_nPoliceDefaut = -1;
  std::map<int, std::u16string> m_mapPolices;
  int m_nPoliceEnCours = -1;
  std::u16string m_sNomPolice;
  std::vector<std::optional<COLORREF>> m_aCouleurs;
  bool m_bTableCouleurs = false;
  uint32_t m_nRouge = 0, m_nVert = 0, m_nBleu = 0;
  bool m_bCouleurDonnee = false;
  STParagrapheRtf m_stParagraphe;
  bool m_bTexteParagraphe = false;
  std::vector<STParagrapheRtf> m_aParagraphes;
};

bool CTexteRtf::bEstRtf(std::u16string_view s) { return s.starts_with(u"{\\rtf"); }

CTexteRtf CTexteRtf::Lit(std::u16string_view s) {
  CTexteRtf cl;
  if (bEstRtf(s)) cl.m_aParagraphes = CLecteur(s).Lit();
  return cl;
}

// A \line inside a paragraph is a line feed too, so the two kinds of break look alike in the
// result.
std::u16string CTexteRtf::sTexte() const {
  std::u16string s;
  for (size_t i = 0; i < m_aParagraphes.size(); ++i) {
    if (i > 0) s.push_back(u'\n');
    for (const STRunRtf& st : m_aParagraphes[i].aRuns) s += st.sTexte;
  }
  return s;
}

}  // namespace klvm
