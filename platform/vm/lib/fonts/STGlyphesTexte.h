// What a text's layout shows, as pango's cairo renderer would send it, from the layout's top left
// corner: its glyphs, the text and the clusters that tie the two, in runs of one font each, and
// its boxes. Kept for the texts that repeat: a few hundred bytes where their layout takes some KB.
// Once taken it is only read, so that one thread may take it and another draw it (the scaled
// fonts it holds a reference to are cairo's, which guards them itself).
#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace klvm {

class CItemsAscii;

// Lays texts out as a PDF page shows them: one user unit is one point on the PDF surface, so font
// sizes in points are taken as they are; glyphs keep their own advances (no hinting, no rounding
// to whole points), as the text was measured when the page was laid out.
void RegleContextePdf(PangoContext* pContexte);
// A context of that kind on the font map given, as one made for a PDF page without a
// transformation, so that the layouts it makes may be drawn on every page of a document; made
// on any thread (no page is needed).
PangoContext* pCreeContextePdf(PangoFontMap* pCarte);

struct STGlyphesTexte {
  struct STPartie {
    cairo_scaled_font_t* pPolice;  // one reference
    uint32_t nGlyphes, nGrappes, nOctets;
  };
  // a glyph where the renderer puts it: x from the left, its line's baseline from the top and
  // its own shift from that line, in pango units
  struct STGlyphe {
    uint32_t nIndice;
    int32_t nX, nBase, nDecalageY;
  };
  std::vector<STPartie> aParties;
  std::vector<STGlyphe> aGlyphes;
  std::vector<cairo_text_cluster_t> aGrappes;
  std::string sTexte;
  PangoRectangle rcEncre{}, rcLogique{};
  bool bSimple = false;  // false: the layout is drawn by pango's renderer (see bDepuis)

  STGlyphesTexte() = default;
  STGlyphesTexte(const STGlyphesTexte&) = delete;
  STGlyphesTexte& operator=(const STGlyphesTexte&) = delete;
  ~STGlyphesTexte();

  // Takes what a plain layout shows (left to right, every glyph known, no decoration); false,
  // and nothing taken, for another one.
  bool bDepuis(PangoLayout* pLayout);
  // Takes what a plain text of one line shows from its shaping alone, as its layout would put it
  // in a box of the width given (pango units, -1: none) with the alignment given (0 left, 1
  // centred, 2 right; the layout aligns a line without a width by its own width, so that only
  // the left one is taken then): itemized and shaped as the layout does, without the layout's
  // line breaking. False, and nothing taken, when the text is not short, plain and left to right,
  // or does not fit the width: it then goes through its layout. The items kept for the context and
  // the font (null: none) spare itemizing the texts they prove to be one item.
  bool bDepuisFaconnage(PangoContext* pContexte, PangoFontDescription* pPolice, std::string_view sTexte, int nLargeur,
                        int nCadrage, CItemsAscii* pclItems = nullptr);

 private:
  // Adds a run of glyphs whose origin is at x on the baseline given; its width.
  int __nAjouteRun(PangoGlyphItem* pRun, const char* pszTexte, int nX, int nBase);
};

}  // namespace klvm
