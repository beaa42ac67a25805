// An RTF document read into what a page shows of it: paragraphs with their alignment, each a
// list of runs of one character format (face, size, bold, italic, underline, colour).
//
// What it reads: groups and their formats, the font and colour tables, \plain, \pard, \par,
// \line, \tab, the alignments \ql \qc \qr \qj, \b \i \ul (and their off forms), \f, \fs, \cf,
// characters as \'hh in the document's code page (\ansicpg, 1252 by default) and as \u with the
// \uc count of stand-in characters skipped, the escaped symbols and the common typographic
// words. Destinations that hold no shown text (style sheet, document information, pictures,
// headers and footers, "\*" groups and the like) are skipped; every other control word is
// ignored. A value the document leaves unset (no face, no size, the automatic colour) is left
// to the caller.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/WinTypes.h"

namespace klvm {

struct STRunRtf {
  std::u16string sTexte;
  std::u16string sPolice;  // empty: the caller's face
  double dTaillePt = 0.0;  // 0: the caller's size
  bool bGras = false;
  bool bItalique = false;
  bool bSouligne = false;
  bool bCouleur = false;  // false: the automatic colour
  COLORREF nCouleur = 0;

  bool bMemeFormat(const STRunRtf& st) const {
    return sPolice == st.sPolice && dTaillePt == st.dTaillePt && bGras == st.bGras && bItalique == st.bItalique &&
           bSouligne == st.bSouligne && bCouleur == st.bCouleur && nCouleur == st.nCouleur;
  }
};

struct STParagrapheRtf {
  enum eCadrage { GAUCHE = 0, CENTRE = 1, DROITE = 2, JUSTIFIE = 3 };
  eCadrage eAlignement = GAUCHE;
  // Never empty: an empty paragraph holds one empty run, in the format of its end, which gives
  // its line height.
  std::vector<STRunRtf> aRuns;
};

class CTexteRtf {
 public:
  // Whether a text begins like an RTF document ("{\rtf").
  static bool bEstRtf(std::u16string_view s);
  // Reads the document; a text that is no RTF document gives no paragraph. A document cut short
  // gives what it held up to the cut; a last paragraph left open counts, an empty one after the
  // last \par does not.
  static CTexteRtf Lit(std::u16string_view s);

  const std::vector<STParagrapheRtf>& aGetParagraphes() const { return m_aParagraphes; }
  // The text shown, paragraphs separated by a line feed.
  std::u16string sTexte() const;

 private:
  class CLecteur;
  std::vector<STParagrapheRtf> m_aParagraphes;
};

}  // namespace klvm
