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
// repeat (prices, dates), a few thousand of them; the texts met once (amounts) push the oldest
// out. More would hold a long report's memory at some MB for a few per cent of its measuring.
constexpr size_t MESURES_GARDEES = 2048;
// The first part of a long wrapped text laid out, in UTF-16 units.
constexpr size_t PART_INITIALE = 4096;
// The paragraphs of a long wrapped text laid out together, in UTF-16 units.
constexpr size_t GROUPE = 2048;

int nVersUnites(int nPango) { return static_cast<int>(std::ceil(double(nPango) / PANGO_SCALE)); }

// Texts of one line that a layout shapes as its items and nothing more: short, left to right
// (no script before Hebrew), and free of what the layout treats apart (controls, tabs and line
// breaks, soft hyphens, the invisible marks of direction and joining).
constexpr size_t UNE_LIGNE_MAX = 256;
bool bUneLigneSimple(std::u16string_view s) {
  if (s.empty() || s.size() > UNE_LIGNE_MAX) return false;
  for (const char16_t c : s) {
    const bool bSimple = (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x590 && c != 0xAD) || (c >= 0x2010 && c < 0x2028) ||
                         (c >= 0x2030 && c < 0x205F) || (c >= 0x20A0 && c < 0x20D0);
    if (!bSimple) return false;
  }
  return true;
}

// This host's surfaces draw the images they are given themselves, through no painter.
class CDessineurImageHote final : public CCompteHote<IDessineurImageHote> {
 public:
  IPeintreHote* pclGetPeintre() override { return nullptr; }
  // there is no painter to give back
  void vSetPeintre(IPeintreHote*) override {}
  BOOL bAccepte(IImageHote* pclImage) override {
    auto* pcl = dynamic_cast<CImageHote*>(pclImage);
    return pcl != nullptr && pcl->pGetSurface() != nullptr;
  }
};

}  // namespace

// --- CPoliceHote -------------------------------------------------------------------------------

CPoliceHote::CPoliceHote(PangoContext* pContexte) : m_pContexte(static_cast<PangoContext*>(g_object_ref(pContexte))) {}

CPoliceHote::~CPoliceHote() {
  const auto verrou = VerrouPeintre();
  if (m_pAttributs) pango_attr_list_unref(m_pAttributs);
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
  if (m_pAttributs) pango_attr_list_unref(m_pAttributs);
  m_pAttributs = pango_attr_list_new();
  pango_attr_list_insert(m_pAttributs, pango_attr_font_desc_new(m_pDescription));
  m_oMetriques.reset();
}

// --- CSurfaceHote ------------------------------------------------------------------------------

CSurfaceHote::CSurfaceHote(int nLargeur, int nHauteur, eFondSurface eFond)
    : m_nLargeur(std::max(nLargeur, 0)),
      m_nHauteur(std::max(nHauteur, 0)),
      m_eFond(eFond),
      m_pSurface(eFond == eFondSurface::Mesure ? nullptr
                                              : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_nLargeur, m_nHauteur)),
      m_clMesures(MESURES_GARDEES) {
  const auto verrou = VerrouPeintre();
  m_pCairo = m_pSurface ? cairo_create(m_pSurface) : nullptr;
  // a new image surface is all transparent already
  if (m_pCairo && m_eFond == eFondSurface::Blanc) vEfface();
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
  if (m_pGlyphes) pango_glyph_string_free(m_pGlyphes);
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

size_t CSurfaceHote::__nPartInitiale(CPoliceHote& clPolice, const STRectEntier& stRect) {
  // what the rectangle may hold, from the font's average width and line height, with room to
  // spare: a first part that holds more than the rectangle is seldom laid out again
  double ad[NB_METRIQUES];
  if (!bGetMetriques(&clPolice, ad) || ad[0] < 1.0 || ad[5] < 1.0) return PART_INITIALE;
  const double dLignes = std::max(stRect.nHauteur, 0) / ad[0] + 1.0;
  const double dParLigne = std::max(stRect.nLargeur, 0) / ad[5] + 1.0;
  return size_t(std::clamp(dLignes * dParLigne, double(PART_INITIALE), 1e8));
}

CSurfaceHote::STMesure CSurfaceHote::__stPlace(CPoliceHote& clPolice, bool bMultiligne, const STRectEntier& stRect,
                                              std::u16string_view sTexte) {
  if (m_pCairo == nullptr) {
    if (const std::optional<STMesure> o = __oPlaceUneLigne(clPolice, bMultiligne, stRect, sTexte)) return *o;
  }
  const STPlacement st = m_pCairo == nullptr && bMultiligne && sTexte.size() > GROUPE
                             ? __stPlaceParGroupes(clPolice, stRect, sTexte)
                             : __stPlaceTexte(clPolice, bMultiligne, stRect, stRect.nHauteur * PANGO_SCALE, sTexte);
  STMesure stMesure;
  stMesure.anTaille[0] = nVersUnites(st.nLargeur);
  stMesure.anTaille[1] = nVersUnites(st.nHauteur);
  stMesure.nPlaces = st.nPlaces;
  return stMesure;
}

CSurfaceHote::STPlacement CSurfaceHote::__stPlaceTexte(CPoliceHote& clPolice, bool bMultiligne, const STRectEntier& stRect,
                                                       int nHauteurMax, std::u16string_view sTexte) {
  // A wrapped text is laid out only as far as the rectangle can hold: a first part, doubled
  // while the lines placed could still depend on what follows it, so that a long text costs
  // what the rectangle shows and not its whole length.
  size_t nPart = bMultiligne ? std::min(sTexte.size(), __nPartInitiale(clPolice, stRect)) : sTexte.size();
  for (;; nPart = std::min(sTexte.size(), 2 * nPart)) {
    // a surrogate pair is never cut
    if (nPart > 0 && nPart < sTexte.size() && sTexte[nPart - 1] >= 0xD800 && sTexte[nPart - 1] < 0xDC00) ++nPart;
    const bool bEntier = nPart == sTexte.size();
    const STPlacement st = __stPlacePartie(clPolice, bMultiligne, stRect, nHauteurMax, sTexte.substr(0, nPart), bEntier);
    if (bEntier || st.bDecide) return st;
  }
}

namespace {

// Where the first paragraph that ends from nDebut on (before nMax) ends, at its delimiter (CR,
// LF, CR LF or the paragraph separator), and where the next one begins; false when none does.
bool bFinParagraphe(std::u16string_view s, size_t nDebut, size_t nMax, size_t* pnFin, size_t* pnSuite) {
  for (size_t i = nDebut; i < std::min(s.size(), nMax); ++i) {
    if (s[i] == u'\r' || s[i] == u'\n' || s[i] == u'\u2029') {
      *pnFin = i;
      *pnSuite = i + (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n' ? 2 : 1);
      return true;
    }
  }
  return false;
}

bool bSautDeLigne(char16_t c) { return c == u'\r' || c == u'\n'; }

}  // namespace

CSurfaceHote::STPlacement CSurfaceHote::__stPlaceParGroupes(CPoliceHote& clPolice, const STRectEntier& stRect,
                                                            std::u16string_view sTexte) {
  // Each paragraph is broken into lines on its own: a long text is laid out a group of whole
  // paragraphs at a time, each below the one before, as long as the rectangle has room. A
  // layout of many paragraphs costs more than the sum of their layouts.
  STPlacement stTotal;
  stTotal.bTout = true;
  int nReste = stRect.nHauteur * PANGO_SCALE;
  size_t nDebut = 0;
  for (;;) {
    // the group ends with the last paragraph that ends within GROUPE units (the first one past
    // them when none does; the rest of the text when its paragraph runs on)
    size_t nFin = sTexte.size(), nSuite = sTexte.size();
    for (size_t nF, nS, i = nDebut; bFinParagraphe(sTexte, i, nDebut + GROUPE, &nF, &nS); i = nS) {
      nFin = nF;
      nSuite = nS;
    }
    if (nFin == sTexte.size() && !bFinParagraphe(sTexte, nDebut + GROUPE, nDebut + 8 * GROUPE, &nFin, &nSuite)) {
      nFin = nSuite = sTexte.size();
    }
    const STPlacement st = __stPlaceTexte(clPolice, true, stRect, nReste, sTexte.substr(nDebut, nFin - nDebut));
    stTotal.nLargeur = std::max(stTotal.nLargeur, st.nLargeur);
    stTotal.nHauteur += st.nHauteur;
    nReste -= st.nHauteur;
    stTotal.nPlaces = int32_t(nDebut) + st.nPlaces;
    if (!st.bTout) {
      stTotal.bTout = false;
      break;
    }
    if (nSuite == nFin) break;  // the text's end
    // the paragraph's delimiter belongs to its last line; what follows it (nothing, when the
    // text ends with one) begins a line of its own
    stTotal.nPlaces = int32_t(nSuite);
    nDebut = nSuite;
  }
  // a line break that ends a placed line belongs to it
  while (size_t(stTotal.nPlaces) < sTexte.size() && bSautDeLigne(sTexte[size_t(stTotal.nPlaces)]) && stTotal.nHauteur > 0) {
    ++stTotal.nPlaces;
  }
  return stTotal;
}

CSurfaceHote::STItemsPolice::STItemsPolice(const PangoFontDescription* pDescription) : pAttributs(pango_attr_list_new()) {
  pango_attr_list_insert(pAttributs, pango_attr_font_desc_new(pDescription));
}

CItemsAscii* CSurfaceHote::__pclItemsAscii(const CPoliceHote& clPolice) {
  if (!m_bItemsGardes || clPolice.pGetDescription() == nullptr) return nullptr;
  // items found with the context's former settings or fonts are of no use
  const guint nSerie = pango_context_get_serial(m_pContexte);
  if (nSerie != m_nSerieContexte) {
    m_tabItems.clear();
    m_nSerieContexte = nSerie;
  }
  PangoAttrList* pAttributs = clPolice.pGetAttributs();
  for (auto it = m_tabItems.begin(); it != m_tabItems.end(); ++it) {
    if (pango_attr_list_equal(pAttributs, (*it)->pAttributs)) {
      std::rotate(m_tabItems.begin(), it, it + 1);
      return &m_tabItems.front()->clItems;
    }
  }
  // the kept items are those of the description alone: a font whose attributes are more than
  // that is itemized
  auto p = std::make_unique<STItemsPolice>(clPolice.pGetDescription());
  if (!pango_attr_list_equal(pAttributs, p->pAttributs)) return nullptr;
  if (m_tabItems.size() == ITEMS_MAX) m_tabItems.pop_back();
  m_tabItems.insert(m_tabItems.begin(), std::move(p));
  return &m_tabItems.front()->clItems;
}

std::optional<CSurfaceHote::STMesure> CSurfaceHote::__oPlaceUneLigne(const CPoliceHote& clPolice, bool bMultiligne,
                                                                    const STRectEntier& stRect,
                                                                    std::u16string_view sTexte) {
  if (!bUneLigneSimple(sTexte)) return std::nullopt;
  const STTexteUtf8 texte(sTexte);
  const int nOctets = int(texte.s.size());
  // a text that is proven to itemize to the kept item is shaped from it
  CItemsAscii* pclItems = __pclItemsAscii(clPolice);
  PangoItem* pGarde = pclItems != nullptr ? pclItems->pItem(m_pContexte, clPolice.pGetDescription(), texte.s) : nullptr;
  GList stGarde{pGarde, nullptr, nullptr};
  GList* pItems =
      pGarde != nullptr ? nullptr : pango_itemize(m_pContexte, texte.s.data(), 0, nOctets, clPolice.pGetAttributs(), nullptr);
  if (m_pGlyphes == nullptr) m_pGlyphes = pango_glyph_string_new();
  // the line's box as the layout makes it: the runs side by side, from the top of the highest
  // to the foot of the lowest, the baseline included
  int nLargeur = 0, nHaut = 0, nBas = 0;
  bool bDroite = false;
  for (GList* p = pGarde != nullptr ? &stGarde : pItems; p != nullptr; p = p->next) {
    auto* pItem = static_cast<PangoItem*>(p->data);
    bDroite = bDroite || (pItem->analysis.level & 1) != 0;
    pango_shape_with_flags(texte.s.data() + pItem->offset, pItem->length, texte.s.data(), nOctets, &pItem->analysis,
                           m_pGlyphes, PANGO_SHAPE_NONE);
    PangoRectangle rc;
    pango_glyph_string_extents(m_pGlyphes, pItem->analysis.font, nullptr, &rc);
    nLargeur += rc.width;
    nHaut = std::min(nHaut, rc.y);
    nBas = std::max(nBas, rc.y + rc.height);
  }
  g_list_free_full(pItems, reinterpret_cast<GDestroyNotify>(pango_item_free));
  if (bDroite || (bMultiligne && nLargeur > std::max(stRect.nLargeur, 0) * PANGO_SCALE)) return std::nullopt;
  STMesure st;
  if (nBas - nHaut > stRect.nHauteur * PANGO_SCALE) return st;  // the line does not fit: nothing is placed
  st.anTaille[0] = nVersUnites(nLargeur);
  st.anTaille[1] = nVersUnites(nBas - nHaut);
  st.nPlaces = int32_t(sTexte.size());
  return st;
}

CSurfaceHote::STPlacement CSurfaceHote::__stPlacePartie(const CPoliceHote& clPolice, bool bMultiligne,
                                                        const STRectEntier& stRect, int nHauteurMax,
                                                        std::u16string_view sTexte, bool bEntier) {
  STPlacement stPlacement;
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
  bool bTout = true;
  PangoLayoutIter* pIter = pango_layout_get_iter(pLayout);
  do {
    PangoRectangle rc;
    pango_layout_iter_get_line_extents(pIter, nullptr, &rc);
    if (nHauteur + rc.height > nHauteurMax) {
      // the first line that does not fit was followed by another: every line placed was
      // broken with the text that came after it at hand
      stPlacement.bDecide = !pango_layout_iter_at_last_line(pIter);
      bTout = false;
      break;
    }
    nHauteur += rc.height;
    nLargeur = std::max(nLargeur, rc.width);
    PangoLayoutLine* pLigne = pango_layout_iter_get_line_readonly(pIter);
    nFinOctets = pLigne->start_index + pLigne->length;
  } while (pango_layout_iter_next_line(pIter));
  pango_layout_iter_free(pIter);
  if (!bEntier && !stPlacement.bDecide) return stPlacement;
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
  stPlacement.nLargeur = nLargeur;
  stPlacement.nHauteur = nHauteur;
  stPlacement.nPlaces = texte.nUnites(nFinOctets);
  stPlacement.bTout = bTout;
  return stPlacement;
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

void CSurfaceHote::vEfface() {
  const auto verrou = VerrouPeintre();
  if (m_pCairo == nullptr) return;
  cairo_save(m_pCairo);
  cairo_reset_clip(m_pCairo);
  cairo_set_operator(m_pCairo, CAIRO_OPERATOR_SOURCE);
  if (m_eFond == eFondSurface::Blanc)
    cairo_set_source_rgb(m_pCairo, 1, 1, 1);
  else
    cairo_set_source_rgba(m_pCairo, 0, 0, 0, 0);
  cairo_paint(m_pCairo);
  cairo_restore(m_pCairo);
}

IDessineurImageHote* CSurfaceHote::pclGetDessineurImage() { return new CDessineurImageHote; }

IBitmapHote* CSurfaceHote::pGetBitmap() {
  const auto verrou = VerrouPeintre();
  if (m_pSurface == nullptr) return nullptr;
  cairo_surface_flush(m_pSurface);
  return new CBitmapHote(m_pSurface);
}


// --- the transformation, for the objects that draw themselves ----------------------------------------

void CSurfaceHote::vSauveEtat() {
  const auto verrou = VerrouPeintre();
  if (m_pCairo != nullptr) cairo_save(m_pCairo);
}

void CSurfaceHote::vRestaureEtat() {
  const auto verrou = VerrouPeintre();
  if (m_pCairo != nullptr) cairo_restore(m_pCairo);
}

void CSurfaceHote::vAppliqueMatrice(const double adMatrice[9]) {
  const auto verrou = VerrouPeintre();
  if (m_pCairo == nullptr || adMatrice == nullptr) return;
  const cairo_matrix_t st = CAIRO_stMatrice(adMatrice);
  cairo_transform(m_pCairo, &st);
}

void CSurfaceHote::vRestreint(const RECT& rc, int nMode) {
  const auto verrou = VerrouPeintre();
  if (m_pCairo == nullptr || nMode != RESTREINT_INTERSECTION) return;
  cairo_rectangle(m_pCairo, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  cairo_clip(m_pCairo);
}

}  // namespace klvm
