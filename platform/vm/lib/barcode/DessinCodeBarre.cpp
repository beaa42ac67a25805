#include "platform/vm/lib/barcode/DessinCodeBarre.h"

#include <pango/pangocairo.h>
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/fonts/STGlyphesTexte.h"

namespace klvm {
namespace {

using PtrSymbole = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

void Couleur(cairo_t* pCairo, uint32_t n) {
  cairo_set_source_rgb(pCairo, (n & 0xFF) / 255.0, ((n >> 8) & 0xFF) / 255.0, ((n >> 16) & 0xFF) / 255.0);
}

// The bars, dots and hexagons, in the symbol's units (the context scaled to them).
void DessineModules(cairo_t* pCairo, const zint_vector& stVecteur) {
  for (const zint_vector_rect* p = stVecteur.rectangles; p != nullptr; p = p->next)
    if (p->colour == -1 || p->colour == 7) cairo_rectangle(pCairo, p->x, p->y, p->width, p->height);
  for (const zint_vector_circle* p = stVecteur.circles; p != nullptr; p = p->next) {
    cairo_new_sub_path(pCairo);
    cairo_arc(pCairo, p->x, p->y, p->diameter / 2, 0, 2 * M_PI);
  }
  for (const zint_vector_hexagon* p = stVecteur.hexagons; p != nullptr; p = p->next) {
    const double r = p->diameter / 2;
    for (int i = 0; i < 6; ++i) {
      const double a = M_PI / 3 * i + M_PI / 6 + p->rotation * M_PI / 180;
      (i == 0 ? cairo_move_to : cairo_line_to)(pCairo, p->x + r * std::cos(a), p->y + r * std::sin(a));
    }
    cairo_close_path(pCairo);
  }
  cairo_set_fill_rule(pCairo, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(pCairo);
}

// One string of the symbol, placed where zint puts it in the stretched symbol but drawn at one
// scale on both axes, the smaller of the two, so that the glyphs keep their shape and stay
// within the symbol's text band; narrowed further only to the width zint suggests.
void DessineChaine(cairo_t* pCairo, const zint_vector_string& st, double dEchelleX, double dEchelleY) {
  const double dEchelle = std::min(dEchelleX, dEchelleY);
  PangoLayout* pLayout = pango_cairo_create_layout(pCairo);
  RegleContextePdf(pango_layout_get_context(pLayout));
  pango_layout_context_changed(pLayout);
  PangoFontDescription* pPolice = pango_font_description_from_string("Liberation Sans");
  double dTaille = st.fsize * dEchelle;
  pango_font_description_set_absolute_size(pPolice, dTaille * PANGO_SCALE);
  pango_layout_set_font_description(pLayout, pPolice);
  pango_layout_set_text(pLayout, reinterpret_cast<const char*>(st.text), st.length);
  PangoRectangle stLogique{};
  pango_layout_get_extents(pLayout, nullptr, &stLogique);
  double dLargeur = stLogique.width / double(PANGO_SCALE);
  const double dPermise = st.width * dEchelleX;
  if (dPermise > 0.0 && dLargeur > dPermise) {
    dTaille *= dPermise / dLargeur;
    pango_font_description_set_absolute_size(pPolice, dTaille * PANGO_SCALE);
    pango_layout_set_font_description(pLayout, pPolice);
    pango_layout_get_extents(pLayout, nullptr, &stLogique);
    dLargeur = stLogique.width / double(PANGO_SCALE);
  }
  pango_font_description_free(pPolice);
  // zint places a string by its baseline, at its middle, start or end
  const double dX = st.x * dEchelleX;
  const double dGauche = st.halign == 1 ? dX : st.halign == 2 ? dX - dLargeur : dX - dLargeur / 2;
  const double dBase = pango_layout_get_baseline(pLayout) / double(PANGO_SCALE);
  cairo_move_to(pCairo, dGauche, st.y * dEchelleY - dBase);
  pango_cairo_show_layout(pCairo, pLayout);
  g_object_unref(pLayout);
}

}  // namespace

bool CODEBARRE_bDessine(cairo_t* pCairo, const STRectCodeBarre& rc, int nSymbologie, std::string_view sValeur,
                        uint32_t nCouleur, bool bTexte, std::string* psErreur) {
  if (pCairo == nullptr || sValeur.empty() || !(rc.dLargeur > 0.0) || !(rc.dHauteur > 0.0)) return false;
  PtrSymbole pSymbole(ZBarcode_Create(), &ZBarcode_Delete);
  if (!pSymbole) return false;
  pSymbole->symbology = nSymbologie;
  pSymbole->input_mode = UNICODE_MODE;
  pSymbole->show_hrt = bTexte ? 1 : 0;
  const int nErreur = ZBarcode_Encode_and_Buffer_Vector(
      pSymbole.get(), reinterpret_cast<const unsigned char*>(sValeur.data()), static_cast<int>(sValeur.size()), 0);
  const zint_vector* pVecteur = pSymbole->vector;
  if (nErreur >= ZINT_ERROR || pVecteur == nullptr || pVecteur->width <= 0 || pVecteur->height <= 0) {
    if (psErreur != nullptr) *psErreur = pSymbole->errtxt;
    return false;
  }
  PrepareBibliothequesTexte();
  const double dEchelleX = rc.dLargeur / pVecteur->width, dEchelleY = rc.dHauteur / pVecteur->height;
  cairo_save(pCairo);
  cairo_translate(pCairo, rc.dX, rc.dY);
  // the quiet zone stays clear whatever lies under the symbol, so that readers find its edges
  cairo_set_source_rgb(pCairo, 1, 1, 1);
  cairo_rectangle(pCairo, 0, 0, rc.dLargeur, rc.dHauteur);
  cairo_fill(pCairo);
  Couleur(pCairo, nCouleur);
  cairo_save(pCairo);
  cairo_scale(pCairo, dEchelleX, dEchelleY);
  DessineModules(pCairo, *pVecteur);
  cairo_restore(pCairo);
  for (const zint_vector_string* p = pVecteur->strings; p != nullptr; p = p->next)
    DessineChaine(pCairo, *p, dEchelleX, dEchelleY);
  cairo_restore(pCairo);
  return true;
}

}  // namespace klvm
