#include "platform/vm/lib/painter/CSurfaceHote.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/STAttributTexte.h"
#include "platform/vm/api/STParamMesure.h"
#include "platform/vm/api/STRectEntier.h"
#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/fonts/CServicePolice.h"
#include "platform/vm/lib/painter/CImageHote.h"

namespace klvm {
namespace {

// Height of a font whose LOGFONTW asks for none, in device units.
constexpr int HAUTEUR_DEFAUT = 16;

// UTF-8 of a UTF-16 text, with for each byte offset the UTF-16 index it starts at.
struct STTexteUtf8 {
  std::string s;
  std::vector<int> anIndices;  // size s.size() + 1

  explicit STTexteUtf8(std::u16string_view psz) {
    s.reserve(psz.size());
    anIndices.reserve(psz.size() + 1);
    int i = 0;
    for (; size_t(i) < psz.size(); ++i) {
      uint32_t c = psz[i];
      const int nDebut = i;
      if (c >= 0xD800 && c < 0xDC00 && size_t(i) + 1 < psz.size() && psz[i + 1] >= 0xDC00 && psz[i + 1] < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (psz[i + 1] - 0xDC00);
        ++i;
      } else if (c >= 0xD800 && c < 0xE000) {
        c = 0xFFFD;  // a lone surrogate
      }
      Ajoute(c, nDebut);
    }
    anIndices.push_back(i);
  }
  int nUnites(int nOctet) const { return anIndices[size_t(std::clamp<int>(nOctet, 0, int(s.size())))]; }

 private:
  void Ajoute(uint32_t c, int nIndice) {
    char ab[4];
    int n = 0;
    if (c < 0x80) {
      ab[n++] = char(c);
    } else if (c < 0x800) {
      ab[n++] = char(0xC0 | c >> 6);
      ab[n++] = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      ab[n++] = char(0xE0 | c >> 12);
      ab[n++] = char(0x80 | ((c >> 6) & 0x3F));
      ab[n++] = char(0x80 | (c & 0x3F));
    } else {
      ab[n++] = char(0xF0 | c >> 18);
      ab[n++] = char(0x80 | ((c >> 12) & 0x3F));
      ab[n++] = char(0x80 | ((c >> 6) & 0x3F));
      ab[n++] = char(0x80 | (c & 0x3F));
    }
    s.append(ab, size_t(n));
    anIndices.insert(anIndices.end(), size_t(n), nIndice);
  }
};

std::string sFace(const WCHAR* psz) {
  WCHAR sz[LF_FACESIZE + 1] = {};
  std::copy_n(psz, LF_FACESIZE, sz);
  return STTexteUtf8(sz).s;
}

// Measures a surface that only measures keeps: the distinct cells of a table whose columns
// repeat over some thousands of rows (prices, dates), however many texts met once (amounts)
// come between two of their rows.
constexpr size_t MESURES_GARDEES = 22528;
// The first part of a long wrapped text laid out, in UTF-16 units.
constexpr size_t PART_INITIALE = 4096;

int nVersUnites(int nPango) { return static_cast<int>(std::ceil(double(nPango) / PANGO_SCALE)); }

}  // namespace

// --- CPoliceHote -------------------------------------------------------------------------------

CPoliceHote::CPoliceHote(PangoContext* pContexte) : m_pContexte(static_cast<PangoContext*>(g_object_ref(pContexte))) {}

CPoliceHote::~CPoliceHote() {
  const auto verrou = VerrouPeintre();
  if (m_pDescription) pango_font_description_free(m_pDescription);
  g_object_unref(m_pContexte);
}

void CPoliceHote::vSetLogFont(const LOGFONTW* plf) {
  if (plf == nullptr) return;
  const auto verrou = VerrouPeintre();
  m_lf = *plf;
  m_oFaceObtenue.reset();
  if (m_pDescription) pango_font_description_free(m_pDescription);
  m_pDescription = pango_font_description_new();
  const std::string sNom = sFace(plf->lfFaceName);
  pango_font_description_set_family(m_pDescription, sNom.empty() ? "Arial" : sNom.c_str());
  pango_font_description_set_weight(m_pDescription, plf->lfWeight >= 700 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(m_pDescription, plf->lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  __Realise();
}

const WCHAR* CPoliceHote::pszGetFaceObtenue() {
  if (m_pDescription == nullptr) return nullptr;
  if (!m_oFaceObtenue) {
    size_t n = 0;
    while (n < LF_FACESIZE && m_lf.lfFaceName[n] != 0) ++n;
    // pango draws with the process's current configuration: the same one answers
    m_oFaceObtenue = CServicePolice::sFaceRealisee(nullptr, std::u16string(m_lf.lfFaceName, n), m_lf.lfWeight,
                                                   m_lf.lfItalic != 0);
  }
  return m_oFaceObtenue->c_str();
}

void CPoliceHote::vSetEchelle(double dEchelle) {
  const auto verrou = VerrouPeintre();
  m_dEchelle = dEchelle > 0.0 ? dEchelle : 1.0;
  if (m_pDescription) __Realise();
}

void CPoliceHote::__Realise() {
  // a negative height is the character height (the em), a positive one the cell height
  const int nHauteur = m_lf.lfHeight;
  const double dEm = (nHauteur < 0 ? -nHauteur : (nHauteur == 0 ? HAUTEUR_DEFAUT : nHauteur)) * m_dEchelle;
  pango_font_description_set_absolute_size(m_pDescription, dEm * PANGO_SCALE);
  if (nHauteur > 0) {
    PangoFontMetrics* pMetriques = pango_context_get_metrics(m_pContexte, m_pDescription, nullptr);
    const int nCellule = pango_font_metrics_get_ascent(pMetriques) + pango_font_metrics_get_descent(pMetriques);
    pango_font_metrics_unref(pMetriques);
    if (nCellule > 0) pango_font_description_set_absolute_size(m_pDescription, dEm * PANGO_SCALE * dEm * PANGO_SCALE / nCellule);
  }
  char* psz = pango_font_description_to_string(m_pDescription);
  m_sCle = psz;
  g_free(psz);
  if (bSouligne()) m_sCle += "|u";
  if (bBarre()) m_sCle += "|s";
  m_oMetriques.reset();
}

// --- CSurfaceHote ------------------------------------------------------------------------------

CSurfaceHote::CSurfaceHote(int nLargeur, int nHauteur, bool bMesureSeule)
    : m_nLargeur(std::max(nLargeur, 0)),
      m_nHauteur(std::max(nHauteur, 0)),
      m_pSurface(bMesureSeule ? nullptr : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_nLargeur, m_nHauteur)),
      m_clMesures(MESURES_GARDEES) {
  const auto verrou = VerrouPeintre();
  m_pCairo = m_pSurface ? cairo_create(m_pSurface) : nullptr;
  if (m_pCairo) {
    cairo_set_source_rgb(m_pCairo, 1, 1, 1);
    cairo_paint(m_pCairo);
  }
  // measures follow the fonts' own advances: no hinting, no rounding of glyph positions. The
  // surfaces share the painter's font map, not the creating thread's default one: a print job's
  // worker draws on surfaces the host's thread made while that thread goes on.
  m_pContexte = pango_font_map_create_context(pCarteTexte());
  cairo_font_options_t* pOptions = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(m_pContexte, pOptions);
  cairo_font_options_destroy(pOptions);
  pango_context_set_round_glyph_positions(m_pContexte, FALSE);
}

CSurfaceHote::~CSurfaceHote() {
  const auto verrou = VerrouPeintre();
  if (m_pclCourante) m_pclCourante->vLibere();
  m_clMesures.Vide();
  if (m_pLayout) g_object_unref(m_pLayout);
  g_object_unref(m_pContexte);
  if (m_pCairo) cairo_destroy(m_pCairo);
  if (m_pSurface) cairo_surface_destroy(m_pSurface);
}

IPoliceHote* CSurfaceHote::pCreePolice() { return new CPoliceHote(m_pContexte); }

void CSurfaceHote::vSelectionnePolice(IPoliceHote* pclPolice) {
  auto* pcl = dynamic_cast<CPoliceHote*>(pclPolice);
  if (pcl) pcl->AddRef();
  if (m_pclCourante) m_pclCourante->vLibere();
  m_pclCourante = pcl;
}

CPoliceHote* CSurfaceHote::__pPolice(IPoliceHote* pclPolice) const {
  auto* pcl = pclPolice ? dynamic_cast<CPoliceHote*>(pclPolice) : m_pclCourante;
  return pcl && pcl->pGetDescription() ? pcl : nullptr;
}

PangoLayout* CSurfaceHote::__pCreeLayout(const CPoliceHote& clPolice, const char* pszTexte, int nOctets) const {
  PangoLayout* pLayout = pango_layout_new(m_pContexte);
  __Prepare(pLayout, clPolice, pszTexte, nOctets);
  return pLayout;
}

void CSurfaceHote::__Prepare(PangoLayout* pLayout, const CPoliceHote& clPolice, const char* pszTexte, int nOctets) {
  pango_layout_set_font_description(pLayout, clPolice.pGetDescription());
  if (clPolice.bSouligne() || clPolice.bBarre()) {
    PangoAttrList* pAttributs = pango_attr_list_new();
    if (clPolice.bSouligne()) pango_attr_list_insert(pAttributs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (clPolice.bBarre()) pango_attr_list_insert(pAttributs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(pLayout, pAttributs);
    pango_attr_list_unref(pAttributs);
  } else {
    pango_layout_set_attributes(pLayout, nullptr);
  }
  pango_layout_set_text(pLayout, pszTexte, nOctets);
}

BOOL CSurfaceHote::bGetMetriques(IPoliceHote* pclPoliceDonnee, double ad[NB_METRIQUES]) {
  const auto verrou = VerrouPeintre();
  CPoliceHote* pcl = __pPolice(pclPoliceDonnee);
  if (pcl == nullptr) return 0;
  if (pcl->GetMetriques()) {
    std::copy_n(pcl->GetMetriques()->begin(), NB_METRIQUES, ad);
    return 1;
  }
  PangoFontMetrics* pMetriques = pango_context_get_metrics(m_pContexte, pcl->pGetDescription(), nullptr);
  const double dAscent = double(pango_font_metrics_get_ascent(pMetriques)) / PANGO_SCALE;
  const double dDescent = double(pango_font_metrics_get_descent(pMetriques)) / PANGO_SCALE;
  pango_font_metrics_unref(pMetriques);
  // the average width of a font is that of its "x"; the widest letter stands for the maximum
  auto dLargeur = [&](const char* psz) {
    PangoLayout* pLayout = __pCreeLayout(*pcl, psz);
    PangoRectangle rc;
    pango_layout_get_extents(pLayout, nullptr, &rc);
    g_object_unref(pLayout);
    return double(rc.width) / PANGO_SCALE;
  };
  const double dEm = double(pango_font_description_get_size(pcl->pGetDescription())) / PANGO_SCALE;
  const double adValeurs[NB_METRIQUES] = {std::ceil(dAscent) + std::ceil(dDescent), std::ceil(dAscent), std::ceil(dDescent),
                                          std::max(0.0, std::round(dAscent + dDescent - dEm)), 0.0,
                                          std::round(dLargeur("x")), std::round(dLargeur("W")),
                                          double(pcl->nGetPoids() ? pcl->nGetPoids() : 400), 0.0, 0.0, 0.0};
  std::copy_n(adValeurs, NB_METRIQUES, ad);
  pcl->GetMetriques().emplace();
  std::copy_n(adValeurs, NB_METRIQUES, pcl->GetMetriques()->begin());
  return 1;
}

void CSurfaceHote::DessineTexte(IPoliceHote* pclPoliceDonnee, const STAttributTexte* pstAttributs,
                                const STRectEntier* pstRect, const WCHAR* pszTexte, int32_t anTaille[2],
                                int32_t* pnPlaces) {
  anTaille[0] = anTaille[1] = 0;
  if (pnPlaces) *pnPlaces = 0;
  CPoliceHote* pcl = __pPolice(pclPoliceDonnee);
  if (pcl == nullptr || pstRect == nullptr || pszTexte == nullptr) return;
  const bool bMultiligne = pstAttributs && pstAttributs->n12 != 0;
  const std::u16string_view sTexte(pszTexte);
  // a surface that draws must lay every text out; one that only measures gives a text it has
  // measured in the same font and rectangle size what it gave before
  std::string sCle;
  if (m_pCairo == nullptr && sTexte.size() * sizeof(char16_t) < CCacheTextes<STMesure>::CLE_MAX) {
    const int32_t anCle[3] = {bMultiligne ? 1 : 0, pstRect->nLargeur, pstRect->nHauteur};
    sCle.reserve(pcl->sGetCle().size() + sizeof(anCle) + sTexte.size() * sizeof(char16_t) + 1);
    sCle.append(pcl->sGetCle()).push_back('\0');
    sCle.append(reinterpret_cast<const char*>(anCle), sizeof(anCle));
    sCle.append(reinterpret_cast<const char*>(sTexte.data()), sTexte.size() * sizeof(char16_t));
    STMesure st;
    if (m_clMesures.bCopie(sCle, st)) {
      anTaille[0] = st.anTaille[0];
      anTaille[1] = st.anTaille[1];
      if (pnPlaces) *pnPlaces = st.nPlaces;
      return;
    }
  }
  // a measure found again needs none of the libraries: the painter is locked only to lay out
  const STMesure st = [&] {
    const auto verrou = VerrouPeintre();
    const STMesure stPlace = __stPlace(*pcl, bMultiligne, *pstRect, sTexte);
    // the layout kept for the next text lets a long one go with its lines
    if (sTexte.size() > CCacheTextes<STMesure>::CLE_MAX && m_pLayout != nullptr) {
      g_object_unref(m_pLayout);
      m_pLayout = nullptr;
    }
    return stPlace;
  }();
  if (!sCle.empty()) m_clMesures.bAjoute(std::move(sCle), st);
  anTaille[0] = st.anTaille[0];
  anTaille[1] = st.anTaille[1];
  if (pnPlaces) *pnPlaces = st.nPlaces;
}

CSurfaceHote::STMesure CSurfaceHote::__stPlace(const CPoliceHote& clPolice, bool bMultiligne, const STRectEntier& stRect,
                                              std::u16string_view sTexte) {
  // A wrapped text is laid out only as far as the rectangle can hold: a first part, doubled
  // while the lines placed could still depend on what follows it, so that a long text costs
  // what the rectangle shows and not its whole length.
  size_t nPart = bMultiligne ? std::min(sTexte.size(), PART_INITIALE) : sTexte.size();
  for (;; nPart = std::min(sTexte.size(), 2 * nPart)) {
    // a surrogate pair is never cut
    if (nPart > 0 && nPart < sTexte.size() && sTexte[nPart - 1] >= 0xD800 && sTexte[nPart - 1] < 0xDC00) ++nPart;
    const bool bEntier = nPart == sTexte.size();
    bool bDecide = false;
    const STMesure st = __stPlacePartie(clPolice, bMultiligne, stRect, sTexte.substr(0, nPart), bEntier, &bDecide);
    if (bEntier || bDecide) return st;
  }
}

CSurfaceHote::STMesure CSurfaceHote::__stPlacePartie(const CPoliceHote& clPolice, bool bMultiligne,
                                                    const STRectEntier& stRect, std::u16string_view sTexte, bool bEntier,
                                                    bool* pbDecide) {
  STMesure stMesure;
  const STTexteUtf8 texte(sTexte);
  // one layout, set again for each text: making one costs about a fifth of laying a short text out
  if (m_pLayout == nullptr) m_pLayout = pango_layout_new(m_pContexte);
  PangoLayout* pLayout = m_pLayout;
  __Prepare(pLayout, clPolice, texte.s.data(), int(texte.s.size()));
  pango_layout_set_width(pLayout, bMultiligne ? std::max(stRect.nLargeur, 0) * PANGO_SCALE : -1);
  pango_layout_set_wrap(pLayout, bMultiligne ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
  pango_layout_set_single_paragraph_mode(pLayout, bMultiligne ? FALSE : TRUE);
  // the lines that fit in the height, whole
  int nHauteur = 0, nLargeur = 0, nFinOctets = 0;
  const int nHauteurMax = stRect.nHauteur * PANGO_SCALE;
  PangoLayoutIter* pIter = pango_layout_get_iter(pLayout);
  do {
    PangoRectangle rc;
    pango_layout_iter_get_line_extents(pIter, nullptr, &rc);
    if (nHauteur + rc.height > nHauteurMax) {
      // the first line that does not fit was followed by another: every line placed was
      // broken with the text that came after it at hand
      *pbDecide = !pango_layout_iter_at_last_line(pIter);
      break;
    }
    nHauteur += rc.height;
    nLargeur = std::max(nLargeur, rc.width);
    PangoLayoutLine* pLigne = pango_layout_iter_get_line_readonly(pIter);
    nFinOctets = pLigne->start_index + pLigne->length;
  } while (pango_layout_iter_next_line(pIter));
  pango_layout_iter_free(pIter);
  if (!bEntier && !*pbDecide) return stMesure;
  // a line break that ends a placed line belongs to it
  while (nFinOctets < int(texte.s.size()) && (texte.s[size_t(nFinOctets)] == '\r' || texte.s[size_t(nFinOctets)] == '\n') &&
         nHauteur > 0) {
    ++nFinOctets;
  }
  if (nHauteur > 0 && m_pCairo) {
    cairo_save(m_pCairo);
    cairo_rectangle(m_pCairo, stRect.x, stRect.y, stRect.nLargeur, stRect.nHauteur);
    cairo_clip(m_pCairo);
    cairo_set_source_rgb(m_pCairo, 0, 0, 0);
    cairo_move_to(m_pCairo, stRect.x, stRect.y);
    pango_cairo_show_layout(m_pCairo, pLayout);
    cairo_restore(m_pCairo);
  }
  stMesure.anTaille[0] = nVersUnites(nLargeur);
  stMesure.anTaille[1] = nVersUnites(nHauteur);
  stMesure.nPlaces = texte.nUnites(nFinOctets);
  return stMesure;
}

void CSurfaceHote::vRemplitRectangle(const RECT& rc, const CBrosse& clBrosse) {
  vDessineRectangle(rc, &clBrosse, nullptr);
}

void CSurfaceHote::vDessinePolyligne(const POINT* apt, int nPoints, const STParamMesure& stPlume) {
  const auto verrou = VerrouPeintre();
  if (m_pCairo == nullptr || apt == nullptr || nPoints < 2 || stPlume.nTaille != STParamMesure::TAILLE) return;
  cairo_save(m_pCairo);
  cairo_move_to(m_pCairo, apt[0].x, apt[0].y);
  for (int i = 1; i < nPoints; ++i) cairo_line_to(m_pCairo, apt[i].x, apt[i].y);
  __Trace(stPlume);
  cairo_restore(m_pCairo);
}

void CSurfaceHote::vDessineRectangle(const RECT& rc, const CBrosse* pclBrosse, const STParamMesure* pstPlume) {
  const auto verrou = VerrouPeintre();
  if (m_pCairo == nullptr) return;
  cairo_save(m_pCairo);
  cairo_rectangle(m_pCairo, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  if (pclBrosse != nullptr) {
    __Source(pclBrosse->m_nCouleur);
    cairo_fill_preserve(m_pCairo);
  }
  if (pstPlume != nullptr && pstPlume->nTaille == STParamMesure::TAILLE) __Trace(*pstPlume);
  cairo_new_path(m_pCairo);  // a rectangle without a pen leaves no path behind
  cairo_restore(m_pCairo);
}

void CSurfaceHote::__Source(COLORREF c) {
  cairo_set_source_rgb(m_pCairo, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

void CSurfaceHote::__Trace(const STParamMesure& stPlume) {
  __Source(stPlume.nCouleur);
  cairo_set_line_width(m_pCairo, stPlume.nEpaisseur < 1 ? 1.0 : double(stPlume.nEpaisseur));
  switch (stPlume.nExtremites) {
    case STParamMesure::EXTREMITE_RONDE: cairo_set_line_cap(m_pCairo, CAIRO_LINE_CAP_ROUND); break;
    case STParamMesure::EXTREMITE_CARREE: cairo_set_line_cap(m_pCairo, CAIRO_LINE_CAP_SQUARE); break;
    default: cairo_set_line_cap(m_pCairo, CAIRO_LINE_CAP_BUTT); break;
  }
  switch (stPlume.nJointures) {
    case STParamMesure::JOINTURE_RONDE: cairo_set_line_join(m_pCairo, CAIRO_LINE_JOIN_ROUND); break;
    case STParamMesure::JOINTURE_BISEAU: cairo_set_line_join(m_pCairo, CAIRO_LINE_JOIN_BEVEL); break;
    default: cairo_set_line_join(m_pCairo, CAIRO_LINE_JOIN_MITER); break;
  }
  cairo_stroke(m_pCairo);
}

void CSurfaceHote::vDessineImage(IImageHote* pclImage, const IStyleImage*) {
  vDessineImageDans(pclImage, RECT{0, 0, m_nLargeur, m_nHauteur});
}

void CSurfaceHote::vDessineImageDans(IImageHote* pclImage, const RECT& rc) {
  auto* pcl = dynamic_cast<CImageHote*>(pclImage);
  cairo_surface_t* pSource = pcl ? pcl->pGetSurface() : nullptr;
  if (pSource == nullptr) return;
  vDessinePartieImage(pclImage,
                      RECT{0, 0, cairo_image_surface_get_width(pSource), cairo_image_surface_get_height(pSource)}, rc);
}

void CSurfaceHote::vDessinePartieImage(IImageHote* pclImage, const RECT& rcSource, const RECT& rc) {
  const auto verrou = VerrouPeintre();
  auto* pcl = dynamic_cast<CImageHote*>(pclImage);
  cairo_surface_t* pSource = pcl ? pcl->pGetSurface() : nullptr;
  const LONG nLargeur = rc.right - rc.left, nHauteur = rc.bottom - rc.top;
  const LONG nL = rcSource.right - rcSource.left, nH = rcSource.bottom - rcSource.top;
  if (pSource == nullptr || m_pCairo == nullptr || nLargeur <= 0 || nHauteur <= 0 || nL <= 0 || nH <= 0) return;
  cairo_save(m_pCairo);
  // only the destination is painted, whatever part of the picture is asked for
  cairo_rectangle(m_pCairo, rc.left, rc.top, nLargeur, nHauteur);
  cairo_clip(m_pCairo);
  cairo_translate(m_pCairo, rc.left, rc.top);
  cairo_scale(m_pCairo, double(nLargeur) / nL, double(nHauteur) / nH);
  cairo_set_source_surface(m_pCairo, pSource, -rcSource.left, -rcSource.top);
  cairo_paint(m_pCairo);
  cairo_restore(m_pCairo);
}

IBitmapHote* CSurfaceHote::pGetBitmap() {
  const auto verrou = VerrouPeintre();
  if (m_pSurface == nullptr) return nullptr;
  cairo_surface_flush(m_pSurface);
  return new CBitmapHote(m_pSurface);
}

}  // namespace klvm
