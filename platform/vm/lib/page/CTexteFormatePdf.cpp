/*
 * Lays out formatted paragraphs with Pango and draws them in a box of a PDF page. vDessine first
 * builds and measures a layout for each paragraph, since the vertical placement needs the total
 * height, then shows the lines one by one until the box is full. Each layout joins the texts of
 * its paragraph's runs and carries their formats as attributes over byte ranges. Lengths go from
 * millimetres to points, and to Pango units for the layouts.
 */
#include "platform/vm/lib/page/CTexteFormatePdf.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/fonts/STGlyphesTexte.h"
#include "platform/vm/lib/page/CFormatPagePdf.h"
#include "platform/vm/lib/page/TexteMarque.h"

namespace klvm {
namespace {

// A line may reach this far past the box's foot (rounding of the box's edges).
constexpr double JEU_PIED_PT = 0.5;

using PtrMiseEnPage = std::unique_ptr<PangoLayout, void (*)(gpointer)>;
using PtrContexte = std::unique_ptr<PangoContext, void (*)(gpointer)>;

// Multiplying by 257 spreads a byte over Pango's 16 bits: 255 gives 65535 and 0 stays 0.
guint16 nCanal(COLORREF n, int nDecalage) { return guint16(((n >> nDecalage) & 0xFF) * 257); }

// The bounds are byte offsets in the UTF-8 text, the end excluded. The list takes ownership of the
// attribute, so the caller must not free it.
void AjouteAttribut(PangoAttrList* pListe, PangoAttribute* pAttribut, guint nDebut, guint nFin) {
  pAttribut->start_index = nDebut;
  pAttribut->end_index = nFin;
  pango_attr_list_insert(pListe, pAttribut);
}

// The paragraph's layout at the width (pango units): its runs' text with their formats.
PtrMiseEnPage pMiseEnPage(PangoContext* pContexte, const STParagrapheRtf& stParagraphe, const STTextePdf& stDefaut,
                          int nLargeur) {
  PtrMiseEnPage pLayout(pango_layout_new(pContexte), g_object_unref);
  PangoFontDescription* pPolice = pango_font_description_new();
  pango_font_description_set_family(pPolice, stDefaut.sFamille.c_str());
  // An absolute size is not scaled again by the context's resolution: 12 points give 12 * 1024
  // units.
  pango_font_description_set_absolute_size(pPolice, stDefaut.dTaillePt * PANGO_SCALE);
  pango_layout_set_font_description(pLayout.get(), pPolice);
  pango_font_description_free(pPolice);
  std::string sTexte;
  PangoAttrList* pListe = pango_attr_list_new();
  for (const STRunRtf& st : stParagraphe.aRuns) {
    // Offsets are taken from the converted text, as a character may take several bytes: "é"
    // followed by "a" puts the "a" at 2.
    const guint nDebut = guint(sTexte.size());
    sTexte += TEXTE_sUtf8(st.sTexte);
    const guint nFin = guint(sTexte.size());
    // An empty run beside others is skipped: the open-ended range below would spread its format
    // over the runs that follow.
    if (nFin == nDebut && stParagraphe.aRuns.size() > 1) continue;
    // an empty paragraph still takes its size: its attributes cover the whole (empty) text
    const guint nFinAttribut = nFin == nDebut ? G_MAXUINT : nFin;
    if (!st.sPolice.empty()) AjouteAttribut(pListe, pango_attr_family_new(TEXTE_sUtf8(st.sPolice).c_str()), nDebut, nFinAttribut);
    // A run without a size of its own takes the default one, as it does for the colour when
    // bCouleur is false.
    const double dTaille = st.dTaillePt > 0.0 ? st.dTaillePt : stDefaut.dTaillePt;
    AjouteAttribut(pListe, pango_attr_size_new_absolute(int(dTaille * PANGO_SCALE)), nDebut, nFinAttribut);
    AjouteAttribut(pListe, pango_attr_weight_new(st.bGras ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL), nDebut, nFinAttribut);
    AjouteAttribut(pListe, pango_attr_style_new(st.bItalique ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL), nDebut, nFinAttribut);
    if (st.bSouligne) AjouteAttribut(pListe, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), nDebut, nFinAttribut);
    const COLORREF nCouleur = st.bCouleur ? st.nCouleur : stDefaut.nCouleur;
    AjouteAttribut(pListe, pango_attr_foreground_new(nCanal(nCouleur, 0), nCanal(nCouleur, 8), nCanal(nCouleur, 16)),
                   nDebut, nFinAttribut);
  }
  pango_layout_set_text(pLayout.get(), sTexte.data(), int(sTexte.size()));
  pango_layout_set_attributes(pLayout.get(), pListe);
  // The layout holds its own reference to the list, so this one is given back.
  pango_attr_list_unref(pListe);
  // A width of -1 turns wrapping off, and PANGO_WRAP_WORD_CHAR breaks inside a word only when the
  // word does not fit on a line.
  pango_layout_set_width(pLayout.get(), nLargeur > 0 ? nLargeur : -1);
  pango_layout_set_wrap(pLayout.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(pLayout.get(), stParagraphe.eAlignement == STParagrapheRtf::CENTRE   ? PANGO_ALIGN_CENTER
                                            : stParagraphe.eAlignement == STParagrapheRtf::DROITE ? PANGO_ALIGN_RIGHT
                                                                                                  : PANGO_ALIGN_LEFT);
  pango_layout_set_justify(pLayout.get(), stParagraphe.eAlignement == STParagrapheRtf::JUSTIFIE);
  return pLayout;
}

// Measures the logical rectangle, not the ink, so that an empty paragraph still counts for a
// line's height.
double dHauteurPt(PangoLayout* pLayout) {
  PangoRectangle rc;
  pango_layout_get_extents(pLayout, nullptr, &rc);
  return double(rc.height) / PANGO_SCALE;
}

}  // namespace

// Positions inside the box are kept in points from its top, dY being the top of the current
// paragraph; dX and dHaut are added only when a line is placed.
void CTexteFormatePdf::vDessine(CDessinPdf& clDessin, const STRectMm& rc) const {
  const std::vector<STParagrapheRtf>& aParagraphes = m_clTexte.aGetParagraphes();
  if (aParagraphes.empty()) return;
  const double dX = rc.dX * POINTS_PAR_MM, dHaut = rc.dY * POINTS_PAR_MM;
  const double dHauteurBoite = rc.dHauteur * POINTS_PAR_MM;
  clDessin.vDessineDirect([&](cairo_t* pCairo) {
    // the painter's lock is held: its font map serves
    PtrContexte pContexte(pango_font_map_create_context(pCarteTexte()), g_object_unref);
    pango_cairo_update_context(pCairo, pContexte.get());
    RegleContextePdf(pContexte.get());
    const int nLargeur = rc.dLargeur > 0.0 ? int(rc.dLargeur * POINTS_PAR_MM * PANGO_SCALE) : -1;
    std::vector<PtrMiseEnPage> aLayouts;
    double dTotal = 0.0;
    for (const STParagrapheRtf& st : aParagraphes) {
      aLayouts.push_back(pMiseEnPage(pContexte.get(), st, m_stDefaut, nLargeur));
      dTotal += dHauteurPt(aLayouts.back().get());
    }
    // Text taller than the box leaves 0 and starts at the top whatever the placement. With a box
    // of 100 and a text of 60, placement 1 starts at 20, placement 2 at 40, any other at 0.
    const double dReste = std::max(dHauteurBoite - dTotal, 0.0);
    double dY = m_stDefaut.nCadrageVertical == 1 ? dReste / 2 : m_stDefaut.nCadrageVertical == 2 ? dReste : 0.0;
    bool bPremiere = true;
    for (const PtrMiseEnPage& pLayout : aLayouts) {
      PangoLayoutIter* pIter = pango_layout_get_iter(pLayout.get());
      bool bPlein = false;
      do {
        PangoRectangle rcLigne;
        pango_layout_iter_get_line_extents(pIter, nullptr, &rcLigne);
        // The line's extents count from the top of its own layout, hence the paragraph's dY.
        const double dBas = dY + double(rcLigne.y + rcLigne.height) / PANGO_SCALE;
        // The very first line is drawn even when it passes the foot, so a box too low still shows
        // something. In a box of 30, a later line ending at 30.4 is drawn and one ending at 30.6
        // stops the text.
        if (!bPremiere && dBas > dHauteurBoite + JEU_PIED_PT) {
          bPlein = true;
          break;
        }
        bPremiere = false;
        // Pango shows a line from the left end of its baseline, not from its top. The x of the
        // extents carries the centring or right alignment.
        cairo_move_to(pCairo, dX + double(rcLigne.x) / PANGO_SCALE,
                      dHaut + dY + double(pango_layout_iter_get_baseline(pIter)) / PANGO_SCALE);
        pango_cairo_show_layout_line(pCairo, pango_layout_iter_get_line_readonly(pIter));
      } while (pango_layout_iter_next_line(pIter));
      pango_layout_iter_free(pIter);
      // The break above leaves only the loop over lines; this one drops the remaining paragraphs,
      // once the iterator is freed.
      if (bPlein) break;
      dY += dHauteurPt(pLayout.get());
    }
  });
}

}  // namespace klvm
