/*
 * Flattens text laid out by Pango into parts by font, positioned glyphs, clusters and the UTF-8
 * bytes they cover. bDepuis reads a finished layout, while bDepuisFaconnage itemizes and shapes a
 * short single line itself, without a layout; both pass their runs to __nAjouteRun. Each checks
 * the whole text before adding anything, so false leaves the glyphs, clusters and text as they
 * were and the caller has to draw another way. Results are appended, never cleared first, so an
 * object is meant to be filled once. Positions are in Pango units.
 */
#include "platform/vm/lib/fonts/STGlyphesTexte.h"

#include <cairo-pdf.h>

#include <algorithm>

#include "platform/vm/lib/fonts/CItemsAscii.h"

namespace klvm {

void RegleContextePdf(PangoContext* pContexte) {
  // At 72 dots per inch a point is one unit, so a 12-point font measures 12 units. Hinting and
  // rounding are turned off below so that advances keep their fractions.
  pango_cairo_context_set_resolution(pContexte, 72.0);
  cairo_font_options_t* pOptions = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pContexte, pOptions);
  cairo_font_options_destroy(pOptions);
  pango_context_set_round_glyph_positions(pContexte, FALSE);
}

PangoContext* pCreeContextePdf(PangoFontMap* pCarte) {
  // The caller owns the context returned. The surface and cairo_t made below only lend it their
  // settings and can go at once.
  PangoContext* pContexte = pango_font_map_create_context(pCarte);
  // the font options of a PDF surface, which the document's surface has too; nothing is written
  cairo_surface_t* pSurface = cairo_pdf_surface_create_for_stream(nullptr, nullptr, 1.0, 1.0);
  cairo_t* pCairo = cairo_create(pSurface);
  pango_cairo_update_context(pCairo, pContexte);
  cairo_destroy(pCairo);
  cairo_surface_destroy(pSurface);
  RegleContextePdf(pContexte);
  return pContexte;
}

STGlyphesTexte::~STGlyphesTexte() {
  // Each part holds one reference to its font, taken in __nAjouteRun.
  for (const STPartie& st : aParties) cairo_scaled_font_destroy(st.pPolice);
}

// Appends one run at nX on the baseline nBase and returns its advance, which the caller adds to nX
// for the next run.
int STGlyphesTexte::__nAjouteRun(PangoGlyphItem* pRun, const char* pszTexte, int nX, int nBase) {
  cairo_scaled_font_t* pPolice = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(pRun->item->analysis.font));
  // Neighbouring runs in the same font share a part: fonts A, A, B give two parts, but A, B, A
  // give three.
  if (aParties.empty() || aParties.back().pPolice != pPolice) {
    aParties.push_back({cairo_scaled_font_reference(pPolice), 0, 0, 0});
  }
  STPartie& stPartie = aParties.back();
  // the positions and clusters pango's cairo renderer gives the run
  const PangoGlyphString* pGlyphes = pRun->glyphs;
  int nPosition = 0;
  for (int i = 0; i < pGlyphes->num_glyphs; ++i) {
    const PangoGlyphInfo& gi = pGlyphes->glyphs[i];
    if (gi.glyph != PANGO_GLYPH_EMPTY) {
      aGlyphes.push_back({gi.glyph, nX + nPosition + gi.geometry.x_offset, nBase, gi.geometry.y_offset});
      ++stPartie.nGlyphes;
    }
    // Counted for an empty glyph too: it is not drawn, but its width still moves what follows.
    nPosition += gi.geometry.width;
  }
  PangoGlyphItemIter it;
  if (pango_glyph_item_iter_init_start(&it, pRun, pszTexte)) {
    do {
      // Empty glyphs were left out of aGlyphes, so they are taken off here as well; otherwise the
      // clusters would claim glyphs of their neighbours.
      int nGlyphes = it.end_glyph - it.start_glyph;
      for (int i = it.start_glyph; i < it.end_glyph; ++i)
        if (pGlyphes->glyphs[i].glyph == PANGO_GLYPH_EMPTY) --nGlyphes;
      // Bytes first, then glyphs: an "é" of two bytes drawn by one glyph gives {2, 1}.
      aGrappes.push_back({it.end_index - it.start_index, nGlyphes});
      ++stPartie.nGrappes;
    } while (pango_glyph_item_iter_next_cluster(&it));
  }
  // The item's offset counts from the start of pszTexte, so that pointer must be the whole text,
  // not the run's own.
  sTexte.append(pszTexte + pRun->item->offset, size_t(pRun->item->length));
  stPartie.nOctets += uint32_t(pRun->item->length);
  return nPosition;
}

bool STGlyphesTexte::bDepuis(PangoLayout* pLayout) {
  const char* pszTexte = pango_layout_get_text(pLayout);
  // the layouts that pango's renderer draws as plain glyph runs
  for (GSList* pLignes = pango_layout_get_lines_readonly(pLayout); pLignes != nullptr; pLignes = pLignes->next) {
    for (GSList* p = static_cast<PangoLayoutLine*>(pLignes->data)->runs; p != nullptr; p = p->next) {
      const auto* pRun = static_cast<const PangoGlyphItem*>(p->data);
      // An odd level means right to left. Shifted runs, extra attributes and fonts that are not
      // cairo's need more than a plain list of glyphs can say.
      if ((pRun->item->analysis.level & 1) != 0 || pRun->y_offset != 0 || pRun->start_x_offset != 0 ||
          pRun->end_x_offset != 0 || pRun->item->analysis.extra_attrs != nullptr ||
          !PANGO_IS_CAIRO_FONT(pRun->item->analysis.font)) {
        return false;
      }
      for (int i = 0; i < pRun->glyphs->num_glyphs; ++i)
        if ((pRun->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) return false;
    }
  }
  pango_layout_get_extents(pLayout, &rcEncre, &rcLogique);
  PangoLayoutIter* pIter = pango_layout_get_iter(pLayout);
  do {
    PangoRectangle rcLigne;
    pango_layout_iter_get_line_extents(pIter, nullptr, &rcLigne);
    const int nBase = pango_layout_iter_get_baseline(pIter);
    // The line's x already includes the layout's alignment, so the runs are simply placed side by
    // side from it.
    int nX = rcLigne.x;
    for (GSList* p = pango_layout_iter_get_line_readonly(pIter)->runs; p != nullptr; p = p->next) {
      nX += __nAjouteRun(static_cast<PangoGlyphItem*>(p->data), pszTexte, nX, nBase);
    }
  } while (pango_layout_iter_next_line(pIter));
  pango_layout_iter_free(pIter);
  aGlyphes.shrink_to_fit();
  aGrappes.shrink_to_fit();
  return true;
}

namespace {

// Short texts of one line that a layout shapes as its items and nothing more: left to right (no
// script before Hebrew), without what the layout treats apart (controls, tabs and line breaks,
// soft hyphens, the invisible marks of direction and joining).
bool bUneLigneSimple(std::string_view s) {
  constexpr size_t UNE_LIGNE_MAX = 512;
  if (s.empty() || s.size() > UNE_LIGNE_MAX) return false;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Four-byte sequences and stray continuation bytes give 0 and are refused. The length test
    // that follows keeps a cut-off sequence from being read past the end.
    const int nOctets = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0;
    if (nOctets == 0 || i + size_t(nOctets) > s.size()) return false;
    uint32_t c = nOctets == 1 ? b : nOctets == 2 ? (b & 0x1Fu) : (b & 0x0Fu);
    for (int k = 1; k < nOctets; ++k) {
      const auto n = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((n & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9, "é".
      c = (c << 6) | (n & 0x3Fu);
    }
    i += size_t(nOctets);
    // The gaps matter as much as the ranges: U+2028 and U+2029 break lines, and U+200B to U+200F
    // and U+202A to U+202E are invisible. The last range lets the euro sign, U+20AC, through.
    const bool bSimple = (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x590 && c != 0xAD) || (c >= 0x2010 && c < 0x2028) ||
                         (c >= 0x2030 && c < 0x205F) || (c >= 0x20A0 && c < 0x20D0);
    if (!bSimple) return false;
  }
  return true;
}

// Where a layout puts a line of the width given in a box of the width given, by its alignment
// (pango units): a centred line goes to a whole unit when both widths are whole ones.
int nDecalageCadrage(int nLargeurBoite, int nLargeurLigne, int nCadrage) {
  if (nCadrage == 2) return nLargeurBoite - nLargeurLigne;
  if (nCadrage != 1) return 0;
  const int nDecalage = (nLargeurBoite - nLargeurLigne) / 2;
  // A box of 10240 and a line of 7168 are both whole, so half the difference, 1536, rounds to
  // 2048. With a line of 7169 the half is 1535 and stays so.
  return ((nLargeurBoite | nLargeurLigne) & (PANGO_SCALE - 1)) == 0 ? PANGO_UNITS_ROUND(nDecalage) : nDecalage;
}

}  // namespace

bool STGlyphesTexte::bDepuisFaconnage(PangoContext* pContexte, PangoFontDescription* pPolice, std::string_view sSource,
                                      int nLargeur, int nCadrage, CItemsAscii* pclItems) {
  // A negative width means no box, which leaves nothing to align against; only alignment 0 is then
  // accepted.
  if ((nCadrage != 0 && nLargeur < 0) || !bUneLigneSimple(sSource)) return false;
  const int nOctets = int(sSource.size());
  PangoItem* pItemGarde = pclItems != nullptr ? pclItems->pItem(pContexte, pPolice, sSource) : nullptr;
  // Wraps the kept item in a one-node list on the stack, so that the loop below treats it like the
  // result of pango_itemize.
  GList stItemGarde{pItemGarde, nullptr, nullptr};
  GList* pItems = &stItemGarde;
  if (pItemGarde == nullptr) {
    PangoAttrList* pAttributs = pango_attr_list_new();
    pango_attr_list_insert(pAttributs, pango_attr_font_desc_new(pPolice));
    pItems = pango_itemize(pContexte, sSource.data(), 0, nOctets, pAttributs, nullptr);
    pango_attr_list_unref(pAttributs);
  }
  struct STRun {
    PangoGlyphItem stItem;
    PangoRectangle rcEncre, rcLogique;
  };
  std::vector<STRun> aRuns;
  bool bSimple = true;
  int nLigne = 0, nHaut = 0, nBas = 0;
  for (GList* p = pItems; p != nullptr; p = p->next) {
    auto* pItem = static_cast<PangoItem*>(p->data);
    const STRun stRun{{pItem, pango_glyph_string_new(), 0, 0, 0}, {}, {}};
    // Stored before anything can be refused, so that the clean-up at the end finds each glyph
    // string made.
    aRuns.push_back(stRun);
    // The whole text goes along with the item's part, so that shaping can take account of the
    // characters around it.
    pango_shape_with_flags(sSource.data() + pItem->offset, pItem->length, sSource.data(), nOctets, &pItem->analysis,
                           stRun.stItem.glyphs, PANGO_SHAPE_NONE);
    pango_glyph_string_extents(stRun.stItem.glyphs, pItem->analysis.font, &aRuns.back().rcEncre, &aRuns.back().rcLogique);
    const PangoRectangle& rc = aRuns.back().rcLogique;
    nLigne += rc.width;
    nHaut = std::min(nHaut, rc.y);
    nBas = std::max(nBas, rc.y + rc.height);
    bSimple = bSimple && (pItem->analysis.level & 1) == 0 && pItem->analysis.extra_attrs == nullptr &&
              PANGO_IS_CAIRO_FONT(pItem->analysis.font);
    for (int i = 0; bSimple && i < stRun.stItem.glyphs->num_glyphs; ++i)
      bSimple = (stRun.stItem.glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0;
  }
  // A line wider than its box is refused, as a layout might wrap it.
  bSimple = bSimple && !aRuns.empty() && (nLargeur < 0 || nLigne <= nLargeur);
  if (bSimple) {
    // the line at the top of the layout, its baseline under the highest run; the ink of the runs
    // that have some, side by side
    const int nBase = -nHaut;
    const int nDecalage = nDecalageCadrage(nLargeur, nLigne, nCadrage);
    rcLogique = {nDecalage, 0, nLigne, nBas - nHaut};
    rcEncre = {};
    // room for all of it at once: the glyphs shown, and a cluster where a glyph's character changes
    size_t nGlyphes = 0, nGrappes = 0;
    for (const STRun& stRun : aRuns) {
      const PangoGlyphString* pGlyphes = stRun.stItem.glyphs;
      for (int i = 0; i < pGlyphes->num_glyphs; ++i) {
        nGlyphes += pGlyphes->glyphs[i].glyph != PANGO_GLYPH_EMPTY ? 1 : 0;
        // Counts changes of cluster: log_clusters of 0, 0, 1 make two.
        nGrappes += i == 0 || pGlyphes->log_clusters[i] != pGlyphes->log_clusters[i - 1] ? 1 : 0;
      }
    }
    aParties.reserve(aRuns.size());
    aGlyphes.reserve(nGlyphes);
    aGrappes.reserve(nGrappes);
    sTexte.reserve(sSource.size());
    int nX = nDecalage;
    for (STRun& stRun : aRuns) {
      const PangoRectangle& rc = stRun.rcEncre;
      // A run without ink, such as spaces, must not stretch the ink rectangle, though it still
      // advances nX.
      if (rc.width != 0 && rc.height != 0) {
        const PangoRectangle rcRun{nX + rc.x, nBase + rc.y, rc.width, rc.height};
        if (rcEncre.width == 0 || rcEncre.height == 0) {
          rcEncre = rcRun;
        } else {
          const int x0 = std::min(rcEncre.x, rcRun.x), y0 = std::min(rcEncre.y, rcRun.y);
          // Union of the two: ink from 0 to 10 and from 12 to 20 gives x 0 and width 20.
          rcEncre = {x0, y0, std::max(rcEncre.x + rcEncre.width, rcRun.x + rcRun.width) - x0,
                     std::max(rcEncre.y + rcEncre.height, rcRun.y + rcRun.height) - y0};
        }
      }
      // Comes after the ink, which needs the run's starting position. The scaled font is
      // referenced here, so it survives the freeing of the items below.
      nX += __nAjouteRun(&stRun.stItem, sSource.data(), nX, nBase);
    }
    aGlyphes.shrink_to_fit();
    aGrappes.shrink_to_fit();
  }
  for (STRun& stRun : aRuns) pango_glyph_string_free(stRun.stItem.glyphs);
  // Only a list from pango_itemize is freed. The kept item belongs to pclItems and its node is on
  // the stack.
  if (pItemGarde == nullptr) g_list_free_full(pItems, reinterpret_cast<GDestroyNotify>(pango_item_free));
  return bSimple;
}

}  // namespace klvm
