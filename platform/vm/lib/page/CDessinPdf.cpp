#include "platform/vm/lib/page/CDessinPdf.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/page/CFormatPagePdf.h"

namespace klvm {

namespace {

double dPt(double dMm) { return dMm * POINTS_PAR_MM; }

using PtrSymbole = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

}  // namespace

CDessinPdf::CDessinPdf(FnSortie fnSortie) : m_fnSortie(std::move(fnSortie)) {}

CDessinPdf::~CDessinPdf() { bTermine(); }

cairo_status_t CDessinPdf::__Ecrit(void* pThis, const unsigned char* pData, unsigned int nTaille) {
  static_cast<CDessinPdf*>(pThis)->m_fnSortie(std::string_view(reinterpret_cast<const char*>(pData), nTaille));
  return CAIRO_STATUS_SUCCESS;
}

void CDessinPdf::vNouvellePage(double dLargeurMm, double dHauteurMm) {
  if (m_bTermine) return;
  const auto verrou = VerrouPeintre();  // a finished page hands its fonts to the document
  if (m_pSurface == nullptr) {
    m_pSurface = cairo_pdf_surface_create_for_stream(&CDessinPdf::__Ecrit, this, dPt(dLargeurMm), dPt(dHauteurMm));
    m_pCairo = cairo_create(m_pSurface);
  } else {
    cairo_show_page(m_pCairo);
    cairo_pdf_surface_set_size(m_pSurface, dPt(dLargeurMm), dPt(dHauteurMm));
  }
  m_dHauteurPagePt = dPt(dHauteurMm);
  ++m_nPages;
}

void CDessinPdf::__Couleur(uint32_t n) {
  cairo_set_source_rgb(m_pCairo, (n & 0xFF) / 255.0, ((n >> 8) & 0xFF) / 255.0, ((n >> 16) & 0xFF) / 255.0);
}

void CDessinPdf::__Trait(const STTraitPdf& st) {
  const double dLargeur = std::max(dPt(st.dEpaisseurMm), 0.1);
  cairo_set_line_width(m_pCairo, dLargeur);
  __Couleur(st.nCouleur);
  cairo_set_line_cap(m_pCairo, st.eBout == eBoutPdf::Carre  ? CAIRO_LINE_CAP_SQUARE
                               : st.eBout == eBoutPdf::Rond ? CAIRO_LINE_CAP_ROUND
                                                            : CAIRO_LINE_CAP_BUTT);
  const double d = dLargeur;
  const double aTirets[] = {3 * d, d};
  const double aPoints[] = {d, d};
  const double aTiretPoint[] = {3 * d, d, d, d};
  const double aTiretPointPoint[] = {3 * d, d, d, d, d, d};
  switch (st.eStyle) {
    case eTraitPdf::Tirets: cairo_set_dash(m_pCairo, aTirets, 2, 0); break;
    case eTraitPdf::Points: cairo_set_dash(m_pCairo, aPoints, 2, 0); break;
    case eTraitPdf::TiretPoint: cairo_set_dash(m_pCairo, aTiretPoint, 4, 0); break;
    case eTraitPdf::TiretPointPoint: cairo_set_dash(m_pCairo, aTiretPointPoint, 6, 0); break;
    default: cairo_set_dash(m_pCairo, nullptr, 0, 0); break;
  }
}

namespace {

// A text layout on the page: one user unit is one point on the PDF surface, so font sizes in
// points are taken as they are; glyphs keep their own advances (no hinting, no rounding to whole
// points), as the text was measured when the page was laid out.
PangoLayout* pCreeMiseEnPage(cairo_t* pCairo) {
  PrepareBibliothequesTexte();
  PangoLayout* pLayout = pango_cairo_create_layout(pCairo);
  PangoContext* pContexte = pango_layout_get_context(pLayout);
  pango_cairo_context_set_resolution(pContexte, 72.0);
  cairo_font_options_t* pOptions = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pContexte, pOptions);
  cairo_font_options_destroy(pOptions);
  pango_context_set_round_glyph_positions(pContexte, FALSE);
  pango_layout_context_changed(pLayout);
  return pLayout;
}

}  // namespace

void CDessinPdf::vTexte(const STRectMm& rc, const STTextePdf& st) {
  if (m_pCairo == nullptr || st.sTexte.empty()) return;
  const auto verrou = VerrouPeintre();
  cairo_save(m_pCairo);
  PangoLayout* pLayout = pCreeMiseEnPage(m_pCairo);
  PangoFontDescription* pPolice = pango_font_description_new();
  pango_font_description_set_family(pPolice, st.sFamille.c_str());
  pango_font_description_set_size(pPolice, static_cast<int>(std::lround(st.dTaillePt * PANGO_SCALE)));
  pango_font_description_set_weight(pPolice, static_cast<PangoWeight>(std::clamp(st.nGraisse, 100, 1000)));
  pango_font_description_set_style(pPolice, st.bItalique ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(pLayout, pPolice);
  pango_font_description_free(pPolice);
  if (st.bSouligne) {
    PangoAttrList* pAttributs = pango_attr_list_new();
    pango_attr_list_insert(pAttributs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(pLayout, pAttributs);
    pango_attr_list_unref(pAttributs);
  }
  if (rc.dLargeur > 0.0) {
    // a box is often exactly the measured width of its text, and its corners went through whole
    // thousandths of a millimetre: the slack keeps that rounding from pushing the last word over
    constexpr double JEU_PT = 0.01;
    pango_layout_set_width(pLayout, static_cast<int>(std::ceil((dPt(rc.dLargeur) + JEU_PT) * PANGO_SCALE)));
    pango_layout_set_wrap(pLayout, PANGO_WRAP_WORD_CHAR);
    if (!st.bCoupe) pango_layout_set_ellipsize(pLayout, PANGO_ELLIPSIZE_NONE);
  }
  pango_layout_set_alignment(pLayout, st.nCadrage == 1   ? PANGO_ALIGN_CENTER
                                      : st.nCadrage == 2 ? PANGO_ALIGN_RIGHT
                                                         : PANGO_ALIGN_LEFT);
  pango_layout_set_text(pLayout, st.sTexte.data(), static_cast<int>(st.sTexte.size()));
  __Couleur(st.nCouleur);
  cairo_move_to(m_pCairo, dPt(rc.dX), dPt(rc.dY));
  pango_cairo_show_layout(m_pCairo, pLayout);
  g_object_unref(pLayout);
  cairo_restore(m_pCairo);
}

void CDessinPdf::vLigne(double dX1, double dY1, double dX2, double dY2, const STTraitPdf& st) {
  const auto verrou = VerrouPeintre();
  if (m_pCairo == nullptr || st.eStyle == eTraitPdf::Aucun) return;
  cairo_save(m_pCairo);
  __Trait(st);
  cairo_move_to(m_pCairo, dPt(dX1), dPt(dY1));
  cairo_line_to(m_pCairo, dPt(dX2), dPt(dY2));
  cairo_stroke(m_pCairo);
  cairo_restore(m_pCairo);
}

void CDessinPdf::__Remplit(const uint32_t* pnFond, const STTraitPdf* pstCadre) {
  if (pnFond != nullptr) {
    __Couleur(*pnFond);
    cairo_fill_preserve(m_pCairo);
  }
  if (pstCadre != nullptr && pstCadre->eStyle != eTraitPdf::Aucun) {
    __Trait(*pstCadre);
    cairo_stroke_preserve(m_pCairo);
  }
  cairo_new_path(m_pCairo);
}

void CDessinPdf::vRectangle(const STRectMm& rc, const STTraitPdf* pstCadre, const uint32_t* pnFond, double dRayonXMm,
                            double dRayonYMm) {
  const auto verrou = VerrouPeintre();
  if (m_pCairo == nullptr) return;
  cairo_save(m_pCairo);
  const double x = dPt(rc.dX), y = dPt(rc.dY), w = dPt(rc.dLargeur), h = dPt(rc.dHauteur);
  const double rx = std::min(dPt(dRayonXMm), w / 2), ry = std::min(dPt(dRayonYMm), h / 2);
  if (rx > 0.0 && ry > 0.0) {
    // each corner is a quarter of an ellipse of the two radii
    const auto coin = [&](double cx, double cy, double a1) {
      cairo_save(m_pCairo);
      cairo_translate(m_pCairo, cx, cy);
      cairo_scale(m_pCairo, rx, ry);
      cairo_arc(m_pCairo, 0, 0, 1, a1, a1 + M_PI / 2);
      cairo_restore(m_pCairo);
    };
    cairo_new_sub_path(m_pCairo);
    coin(x + w - rx, y + ry, -M_PI / 2);
    coin(x + w - rx, y + h - ry, 0);
    coin(x + rx, y + h - ry, M_PI / 2);
    coin(x + rx, y + ry, M_PI);
    cairo_close_path(m_pCairo);
  } else {
    cairo_rectangle(m_pCairo, x, y, w, h);
  }
  __Remplit(pnFond, pstCadre);
  cairo_restore(m_pCairo);
}

void CDessinPdf::vEllipse(const STRectMm& rc, const STTraitPdf* pstCadre, const uint32_t* pnFond) {
  const auto verrou = VerrouPeintre();
  if (m_pCairo == nullptr || rc.dLargeur <= 0.0 || rc.dHauteur <= 0.0) return;
  cairo_save(m_pCairo);
  cairo_save(m_pCairo);
  cairo_translate(m_pCairo, dPt(rc.dX + rc.dLargeur / 2), dPt(rc.dY + rc.dHauteur / 2));
  cairo_scale(m_pCairo, dPt(rc.dLargeur / 2), dPt(rc.dHauteur / 2));
  cairo_new_sub_path(m_pCairo);
  cairo_arc(m_pCairo, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(m_pCairo);  // the pen is not stretched with the path
  __Remplit(pnFond, pstCadre);
  cairo_restore(m_pCairo);
}

void CDessinPdf::vImage(const STRectMm& rc, cairo_surface_t* pImage) {
  const auto verrou = VerrouPeintre();
  if (m_pCairo == nullptr || pImage == nullptr) return;
  const int nLargeur = cairo_image_surface_get_width(pImage), nHauteur = cairo_image_surface_get_height(pImage);
  if (nLargeur <= 0 || nHauteur <= 0 || rc.dLargeur <= 0.0 || rc.dHauteur <= 0.0) return;
  cairo_save(m_pCairo);
  cairo_rectangle(m_pCairo, dPt(rc.dX), dPt(rc.dY), dPt(rc.dLargeur), dPt(rc.dHauteur));
  cairo_clip(m_pCairo);
  cairo_translate(m_pCairo, dPt(rc.dX), dPt(rc.dY));
  cairo_scale(m_pCairo, dPt(rc.dLargeur) / nLargeur, dPt(rc.dHauteur) / nHauteur);
  cairo_set_source_surface(m_pCairo, pImage, 0, 0);
  cairo_paint(m_pCairo);
  cairo_restore(m_pCairo);
}

bool CDessinPdf::bCodeBarre(const STRectMm& rc, int nSymbologie, std::string_view sValeur, uint32_t nCouleur,
                            bool bTexte, std::string* psErreur) {
  const auto verrou = VerrouPeintre();
  if (m_pCairo == nullptr || sValeur.empty() || rc.dLargeur <= 0.0 || rc.dHauteur <= 0.0) return false;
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
  cairo_save(m_pCairo);
  cairo_translate(m_pCairo, dPt(rc.dX), dPt(rc.dY));
  cairo_scale(m_pCairo, dPt(rc.dLargeur) / pVecteur->width, dPt(rc.dHauteur) / pVecteur->height);
  // the quiet zone stays clear whatever lies under the symbol, so that readers find its edges
  cairo_set_source_rgb(m_pCairo, 1, 1, 1);
  cairo_rectangle(m_pCairo, 0, 0, pVecteur->width, pVecteur->height);
  cairo_fill(m_pCairo);
  __Couleur(nCouleur);
  for (const zint_vector_rect* p = pVecteur->rectangles; p != nullptr; p = p->next)
    if (p->colour == -1 || p->colour == 7) cairo_rectangle(m_pCairo, p->x, p->y, p->width, p->height);
  for (const zint_vector_circle* p = pVecteur->circles; p != nullptr; p = p->next) {
    cairo_new_sub_path(m_pCairo);
    cairo_arc(m_pCairo, p->x, p->y, p->diameter / 2, 0, 2 * M_PI);
  }
  for (const zint_vector_hexagon* p = pVecteur->hexagons; p != nullptr; p = p->next) {
    const double r = p->diameter / 2;
    for (int i = 0; i < 6; ++i) {
      const double a = M_PI / 3 * i + M_PI / 6 + p->rotation * M_PI / 180;
      (i == 0 ? cairo_move_to : cairo_line_to)(m_pCairo, p->x + r * std::cos(a), p->y + r * std::sin(a));
    }
    cairo_close_path(m_pCairo);
  }
  cairo_set_fill_rule(m_pCairo, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(m_pCairo);
  for (const zint_vector_string* p = pVecteur->strings; p != nullptr; p = p->next) {
    PangoLayout* pLayout = pCreeMiseEnPage(m_pCairo);
    PangoFontDescription* pPolice = pango_font_description_from_string("Liberation Sans");
    pango_font_description_set_absolute_size(pPolice, p->fsize * PANGO_SCALE);
    pango_layout_set_font_description(pLayout, pPolice);
    pango_font_description_free(pPolice);
    pango_layout_set_text(pLayout, reinterpret_cast<const char*>(p->text), p->length);
    int nL = 0, nH = 0;
    pango_layout_get_pixel_size(pLayout, &nL, &nH);
    // zint places a string by the middle of its baseline
    const double dBase = pango_layout_get_baseline(pLayout) / double(PANGO_SCALE);
    cairo_move_to(m_pCairo, p->x - nL / 2.0, p->y - dBase);
    pango_cairo_show_layout(m_pCairo, pLayout);
    g_object_unref(pLayout);
  }
  cairo_restore(m_pCairo);
  return true;
}

void CDessinPdf::vLien(const STRectMm& rc, std::string_view sAdresse) {
  if (m_pCairo == nullptr || sAdresse.empty()) return;
  STLienPdf st;
  st.nPage = m_nPages - 1;
  st.adRect[0] = dPt(rc.dX);
  st.adRect[1] = m_dHauteurPagePt - dPt(rc.dY + rc.dHauteur);
  st.adRect[2] = dPt(rc.dX + rc.dLargeur);
  st.adRect[3] = m_dHauteurPagePt - dPt(rc.dY);
  st.sAdresse = sAdresse;
  m_aLiens.push_back(std::move(st));
}

bool CDessinPdf::bTermine() {
  if (m_bTermine) return m_bReussi;
  if (m_pSurface == nullptr) vNouvellePage(210.0, 297.0);  // a document has at least one page
  m_bTermine = true;
  const auto verrou = VerrouPeintre();  // the fonts the document used are embedded now
  cairo_destroy(m_pCairo);
  m_pCairo = nullptr;
  cairo_surface_finish(m_pSurface);
  m_bReussi = cairo_surface_status(m_pSurface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(m_pSurface);
  m_pSurface = nullptr;
  return m_bReussi;
}

}  // namespace klvm
