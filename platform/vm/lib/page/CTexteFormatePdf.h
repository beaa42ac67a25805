// A formatted (RTF) text drawn in its box on a PDF page: each paragraph laid out by pango at the
// box's width with its own alignment, each run with its face, size, weight, slant, underline and
// colour; what the document leaves unset comes from the element's own text settings. The
// paragraphs follow each other from the box's top (or are centred or put at its bottom as the
// element says); a line that would pass the box's foot is not drawn, as a field shows no more
// than its box holds.
#pragma once
#include <string_view>

#include "platform/vm/lib/htmlrtf/CTexteRtf.h"
#include "platform/vm/lib/page/CDessinPdf.h"

namespace klvm {

class CTexteFormatePdf {
 public:
  CTexteFormatePdf(CTexteRtf clTexte, const STTextePdf& stDefaut) : m_clTexte(std::move(clTexte)), m_stDefaut(stDefaut) {}

  // Whether an element's text is a formatted text that this class draws.
  static bool bEstFormate(std::u16string_view sTexte) { return CTexteRtf::bEstRtf(sTexte); }

  // Draws the text in the box (mm from the page's corner).
  void vDessine(CDessinPdf& clDessin, const STRectMm& rc) const;

 private:
  CTexteRtf m_clTexte;
  STTextePdf m_stDefaut;
};

}  // namespace klvm
