#include "platform/vm/lib/page/CDessinPdf.h"

#include "platform/vm/lib/painter/CImageHote.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <string.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/vm/lib/barcode/DessinCodeBarre.h"
#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/page/CFormatPagePdf.h"

namespace klvm {

namespace {

double dPt(double dMm) { return dMm * POINTS_PAR_MM; }

}  // namespace

// Layouts a document keeps: the distinct texts of a few pages of tables, that are not drawn from
// their glyphs (underlined, right to left, off the page).
constexpr size_t MISES_EN_PAGE_GARDEES = 4096;
// The glyphs of the plain texts: the distinct cells of a table whose columns repeat, a few
// thousand of them; the texts met once (amounts) push the oldest out. More would hold a long
// report's memory at some MB for a few per cent of its drawing.
constexpr size_t GLYPHES_TEXTES_GARDES = 2048;

CDessinPdf::CDessinPdf(FnSortie fnSortie)
    : m_fnSortie(std::move(fnSortie)),
      m_clMisesEnPage(MISES_EN_PAGE_GARDEES, size_t(4) << 20, [](PangoLayout*& p) { g_object_unref(p); }),
      m_pGlyphesTextes(std::make_shared<STGlyphesPartages>(GLYPHES_TEXTES_GARDES)),
      m_pMiseEnPageSeule(nullptr, &g_object_unref),
      m_pMiseEnPageLue(nullptr, &g_object_unref) {}

CDessinPdf::~CDessinPdf() {
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  bTermine();
}

void CDessinPdf::__LibereTextes() {
  // the kept layouts and glyphs go before the font map and the context they come from; glyphs
  // still held elsewhere keep their own references to cairo's fonts
  const std::lock_guard<std::mutex> verrou(m_verrouTextes);
  m_bTermine = true;
  m_clMisesEnPage.Vide();
  m_pGlyphesTextes.reset();  // let go with the last drawing that keeps them
  m_pMiseEnPageSeule.reset();
  m_pMiseEnPageLue.reset();
  m_pstDernierePolice = nullptr;
  m_mapPolices.clear();
  if (m_pContexte != nullptr) g_object_unref(m_pContexte);
  m_pContexte = nullptr;
  if (m_pCarte != nullptr) g_object_unref(m_pCarte);
  m_pCarte = nullptr;
}

cairo_status_t CDessinPdf::__Ecrit(void* pThis, const unsigned char* pData, unsigned int nTaille) {
  // cairo hands its output over in pieces of a few bytes to a few KB, a few dozen a page: they go
  // on together, so that the sink (a file) gets one write where it would get dozens
  constexpr size_t TAMPON_SORTIE = 64 * 1024;
  auto* pclThis = static_cast<CDessinPdf*>(pThis);
  pclThis->m_sTampon.append(reinterpret_cast<const char*>(pData), nTaille);
  if (pclThis->m_sTampon.size() >= TAMPON_SORTIE) pclThis->__VideTampon();
  return CAIRO_STATUS_SUCCESS;
}

void CDessinPdf::__VideTampon() {
  if (m_sTampon.empty()) return;
  m_fnSortie(m_sTampon);
  m_sTampon.clear();
}

void CDessinPdf::vNouvellePage(double dLargeurMm, double dHauteurMm) {
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  if (m_bTermine || !m_fnSortie) return;
  __Vide();
  if (m_pSurface == nullptr) {
    m_pSurface = cairo_pdf_surface_create_for_stream(&CDessinPdf::__Ecrit, this, dPt(dLargeurMm), dPt(dHauteurMm));
    m_pCairo = cairo_create(m_pSurface);
  } else {
    cairo_show_page(m_pCairo);
    cairo_pdf_surface_set_size(m_pSurface, dPt(dLargeurMm), dPt(dHauteurMm));
  }
  m_dHauteurPagePt = dPt(dHauteurMm);
  m_dLargeurPagePt = dPt(dLargeurMm);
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

void CDessinPdf::__PrepareContexte() {
  if (m_pContexte != nullptr) return;
  PrepareBibliothequesTexte();
  m_pCarte = pango_cairo_font_map_new();
  m_pContexte = pCreeContextePdf(m_pCarte);
}

uint32_t CDessinPdf::STGlyphesPartages::nNumero(const std::string& sReglages) {
  const std::lock_guard<std::mutex> verrou(mtxNumeros);
  return mapNumeros.try_emplace(sReglages, uint32_t(mapNumeros.size())).first->second;
}

CDessinPdf::STPolice& CDessinPdf::__Police(const STTextePdf& st) {
  const int32_t anCle[3] = {static_cast<int32_t>(std::lround(st.dTaillePt * PANGO_SCALE)), std::clamp(st.nGraisse, 100, 1000),
                            st.bItalique ? 1 : 0};
  // texts in a row mostly share their font: the last one is taken when all four settings are its
  // own (it is forgotten with the fonts at the document's end), else it is looked for
  if (m_pstDernierePolice != nullptr && std::memcmp(m_anDernierePolice, anCle, sizeof(anCle)) == 0 &&
      m_sDerniereFamille == st.sFamille) {
    return *m_pstDernierePolice;
  }
  std::string sCle = st.sFamille;
  sCle.push_back('\0');
  sCle.append(reinterpret_cast<const char*>(anCle), sizeof(anCle));
  auto it = m_mapPolices.find(sCle);
  if (it == m_mapPolices.end()) {
    PangoFontDescription* pPolice = pango_font_description_new();
    pango_font_description_set_family(pPolice, st.sFamille.c_str());
    pango_font_description_set_size(pPolice, anCle[0]);
    pango_font_description_set_weight(pPolice, static_cast<PangoWeight>(anCle[1]));
    pango_font_description_set_style(pPolice, st.bItalique ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // the font by its settings, not its description's address: drawings that share their glyphs
    // find each other's
    const uint32_t nNumero = m_pGlyphesTextes->nNumero(sCle);
    it = m_mapPolices.try_emplace(std::move(sCle), pPolice, nNumero).first;
  }
  m_pstDernierePolice = &it->second;
  std::memcpy(m_anDernierePolice, anCle, sizeof(anCle));
  m_sDerniereFamille = st.sFamille;
  return it->second;
}

std::string_view CDessinPdf::__sCle(double dLargeurMm, const STTextePdf& st, std::string_view sTexte, int* pnLargeur,
                                    STPolice** ppstPolice) {
  // a box is often exactly the measured width of its text, and its corners went through whole
  // thousandths of a millimetre: the slack keeps that rounding from pushing the last word over
  constexpr double JEU_PT = 0.01;
  const int nLargeur = dLargeurMm > 0.0 ? static_cast<int>(std::ceil((dPt(dLargeurMm) + JEU_PT) * PANGO_SCALE)) : -1;
  STPolice& stPolice = __Police(st);
  const int32_t anCle[3] = {int32_t(stPolice.nNumero), nLargeur, st.nCadrage};
  const char nDrapeaux = char((st.bCoupe ? 1 : 0) | (st.bSouligne ? 2 : 0));
  m_sCle.assign(reinterpret_cast<const char*>(anCle), sizeof(anCle));
  m_sCle.push_back(nDrapeaux);
  m_sCle.append(sTexte);
  *pnLargeur = nLargeur;
  *ppstPolice = &stPolice;
  return m_sCle;
}

PangoLayout* CDessinPdf::__pCreeMiseEnPage(const STTextePdf& st, std::string_view sTexte, int nLargeur,
                                           PangoFontDescription* pPolice) {
  __PrepareContexte();
  PangoLayout* pLayout = pango_layout_new(m_pContexte);
  __Prepare(pLayout, st, sTexte, nLargeur, pPolice);
  return pLayout;
}

PangoLayout* CDessinPdf::__pMiseEnPageLue(const STTextePdf& st, std::string_view sTexte, int nLargeur,
                                          PangoFontDescription* pPolice) {
  if (!m_pMiseEnPageLue) {
    m_pMiseEnPageLue.reset(__pCreeMiseEnPage(st, sTexte, nLargeur, pPolice));
  } else {
    __Prepare(m_pMiseEnPageLue.get(), st, sTexte, nLargeur, pPolice);
  }
  return m_pMiseEnPageLue.get();
}

void CDessinPdf::__Prepare(PangoLayout* pLayout, const STTextePdf& st, std::string_view sTexte, int nLargeur,
                           PangoFontDescription* pPolice) {
  // every setting is given, so that a layout used before lays the text out as a new one would
  pango_layout_set_font_description(pLayout, pPolice);
  if (st.bSouligne) {
    PangoAttrList* pAttributs = pango_attr_list_new();
    pango_attr_list_insert(pAttributs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(pLayout, pAttributs);
    pango_attr_list_unref(pAttributs);
  } else {
    pango_layout_set_attributes(pLayout, nullptr);
  }
  pango_layout_set_width(pLayout, nLargeur >= 0 ? nLargeur : -1);
  pango_layout_set_wrap(pLayout, nLargeur >= 0 ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
  pango_layout_set_ellipsize(pLayout, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_alignment(pLayout, st.nCadrage == 1   ? PANGO_ALIGN_CENTER
                                      : st.nCadrage == 2 ? PANGO_ALIGN_RIGHT
                                                         : PANGO_ALIGN_LEFT);
  pango_layout_set_text(pLayout, sTexte.data(), static_cast<int>(sTexte.size()));
}

PangoLayout* CDessinPdf::__pMiseEnPage(const STRectMm& rc, const STTextePdf& st, std::string_view sTexte) {
  int nLargeur = -1;
  STPolice* pstPolice = nullptr;
  const std::string_view sCle = __sCle(rc.dLargeur, st, sTexte, &nLargeur, &pstPolice);
  if (PangoLayout** pp = m_clMisesEnPage.pTrouve(sCle)) return *pp;
  PangoLayout* pLayout = __pCreeMiseEnPage(st, sTexte, nLargeur, pstPolice->pPolice.get());
  // the cache holds the layout (and lets it go when it drops it); a text too long to be kept
  // is drawn from a layout of its own, let go once drawn
  if (sCle.size() <= CCacheTextes<PangoLayout*>::CLE_MAX &&
      m_clMisesEnPage.bAjoute(std::string(sCle), static_cast<PangoLayout*>(g_object_ref(pLayout)))) {
    g_object_unref(pLayout);  // the cache's reference is the one left
    return pLayout;
  }
  m_pMiseEnPageSeule.reset(pLayout);
  return pLayout;
}

void CDessinPdf::__AjouteGlyphes(const STGlyphesTexte& stTexte, double dX, double dY, uint32_t nCouleur) {
  size_t nGlyphe = 0, nGrappe = 0, nOctet = 0;
  for (const STGlyphesTexte::STPartie& stPartie : stTexte.aParties) {
    if (stPartie.pPolice != m_stGlyphes.pPolice || nCouleur != m_stGlyphes.nCouleur) {
      __VideGlyphes();
      if (m_stGlyphes.pPolice != nullptr) cairo_scaled_font_destroy(m_stGlyphes.pPolice);
      m_stGlyphes.pPolice = cairo_scaled_font_reference(stPartie.pPolice);
      m_stGlyphes.nCouleur = nCouleur;
    }
    for (size_t i = nGlyphe; i < nGlyphe + stPartie.nGlyphes; ++i) {
      const STGlyphesTexte::STGlyphe& g = stTexte.aGlyphes[i];
      const double dBase = dY + double(g.nBase) / PANGO_SCALE;
      const double y = g.nDecalageY == 0 ? dBase : dBase + double(g.nDecalageY) / PANGO_SCALE;
      m_stGlyphes.aGlyphes.push_back({g.nIndice, dX + double(g.nX) / PANGO_SCALE, y});
    }
    m_stGlyphes.aGrappes.insert(m_stGlyphes.aGrappes.end(), stTexte.aGrappes.begin() + long(nGrappe),
                                stTexte.aGrappes.begin() + long(nGrappe + stPartie.nGrappes));
    m_stGlyphes.sTexte.append(stTexte.sTexte, nOctet, stPartie.nOctets);
    nGlyphe += stPartie.nGlyphes;
    nGrappe += stPartie.nGrappes;
    nOctet += stPartie.nOctets;
  }
}

void CDessinPdf::STBoitePt::Ajoute(double x0, double y0, double x1, double y1) {
  if (bVide) {
    *this = {x0, y0, x1, y1, false};
    return;
  }
  dX0 = std::min(dX0, x0);
  dY0 = std::min(dY0, y0);
  dX1 = std::max(dX1, x1);
  dY1 = std::max(dY1, y1);
}

void CDessinPdf::__VideGlyphes() {
  m_stBoiteGlyphes = {};
  if (m_stGlyphes.aGlyphes.empty() && m_stGlyphes.aGrappes.empty()) return;
  cairo_save(m_pCairo);
  __Couleur(m_stGlyphes.nCouleur);
  cairo_set_scaled_font(m_pCairo, m_stGlyphes.pPolice);
  cairo_show_text_glyphs(m_pCairo, m_stGlyphes.sTexte.data(), int(m_stGlyphes.sTexte.size()), m_stGlyphes.aGlyphes.data(),
                         int(m_stGlyphes.aGlyphes.size()), m_stGlyphes.aGrappes.data(), int(m_stGlyphes.aGrappes.size()),
                         cairo_text_cluster_flags_t(0));
  cairo_restore(m_pCairo);
  m_stGlyphes.aGlyphes.clear();
  m_stGlyphes.sTexte.clear();
  m_stGlyphes.aGrappes.clear();
}

void CDessinPdf::__PartiesVisibles(PangoLayout* pLayout, double dX, double dY) {
  // A text that runs past the edges of the page: only its runs on the page are drawn, each
  // where the whole layout would have put it, so that a long text costs what the page shows.
  const char* pszTexte = pango_layout_get_text(pLayout);
  PangoLayoutIter* pIter = pango_layout_get_iter(pLayout);
  do {
    PangoLayoutRun* pRun = pango_layout_iter_get_run_readonly(pIter);
    if (pRun == nullptr) continue;  // the end of a line
    PangoRectangle rc;
    pango_layout_iter_get_run_extents(pIter, nullptr, &rc);
    const double dHaut = dY + double(rc.y) / PANGO_SCALE, dGauche = dX + double(rc.x) / PANGO_SCALE;
    if (dHaut >= m_dHauteurPagePt) break;
    if (dHaut + double(rc.height) / PANGO_SCALE <= 0.0 || dGauche >= m_dLargeurPagePt ||
        dGauche + double(rc.width) / PANGO_SCALE <= 0.0) {
      continue;
    }
    cairo_move_to(m_pCairo, dGauche, dY + double(pango_layout_iter_get_baseline(pIter)) / PANGO_SCALE);
    pango_cairo_show_glyph_item(m_pCairo, pszTexte, pRun);
  } while (pango_layout_iter_next_run(pIter));
  pango_layout_iter_free(pIter);
}

PangoLayout* CDessinPdf::__pMiseEnPageSurLaPage(const STRectMm& rc, const STTextePdf& st, double dY) {
  // A long text is laid out only as far as the page shows it: a first part, doubled until its
  // last line starts below the foot of the page, so that every line on the page was broken
  // with the text after it at hand and is the line the whole text would have there.
  constexpr size_t PART_INITIALE = 16384;
  const std::string_view sTexte = st.sTexte;
  for (size_t nPart = PART_INITIALE; nPart < sTexte.size(); nPart *= 2) {
    while (nPart < sTexte.size() && (static_cast<unsigned char>(sTexte[nPart]) & 0xC0) == 0x80) ++nPart;  // whole characters
    PangoLayout* pLayout = __pMiseEnPage(rc, st, sTexte.substr(0, nPart));
    PangoLayoutIter* pIter = pango_layout_get_iter(pLayout);
    while (pango_layout_iter_next_line(pIter)) {
    }
    PangoRectangle rcLigne;
    pango_layout_iter_get_line_extents(pIter, nullptr, &rcLigne);
    pango_layout_iter_free(pIter);
    if (dY + double(rcLigne.y) / PANGO_SCALE >= m_dHauteurPagePt) return pLayout;
    m_pMiseEnPageSeule.reset();
  }
  return __pMiseEnPage(rc, st, sTexte);
}

bool CDessinPdf::__bEnvoieGlyphes(const STGlyphesTexte& stTexte, double dX, double dY, uint32_t nCouleur) {
  const PangoRectangle& rcLogique = stTexte.rcLogique;
  if (dY + double(rcLogique.y + rcLogique.height) / PANGO_SCALE > m_dHauteurPagePt ||
      dX + double(rcLogique.x + rcLogique.width) / PANGO_SCALE > m_dLargeurPagePt) {
    return false;  // past the edges of the page: drawn from its layout, as far as the page shows
  }
  // where the glyphs paint, with a margin for the smoothing of their edges
  constexpr double MARGE_PT = 1.0;
  const PangoRectangle& rcEncre = stTexte.rcEncre;
  const double x0 = dX + double(rcEncre.x) / PANGO_SCALE - MARGE_PT, y0 = dY + double(rcEncre.y) / PANGO_SCALE - MARGE_PT;
  const double x1 = x0 + double(rcEncre.width) / PANGO_SCALE + 2 * MARGE_PT;
  const double y1 = y0 + double(rcEncre.height) / PANGO_SCALE + 2 * MARGE_PT;
  if (m_stBoiteTraits.bCroise(x0, y0, x1, y1)) __VideTraits();
  __AjouteGlyphes(stTexte, dX, dY, nCouleur);
  m_stBoiteGlyphes.Ajoute(x0, y0, x1, y1);
  return true;
}

namespace {

// How far below the rectangle's top a text of the logical box given starts, by its vertical
// alignment; a text taller than the rectangle goes past its top when centred or at the bottom.
double dDecalageVertical(const STRectMm& rc, const STTextePdf& st, const PangoRectangle& rcLogique) {
  if (st.nCadrageVertical == 0 || rc.dHauteur <= 0.0) return 0.0;
  const double dReste = dPt(rc.dHauteur) - double(rcLogique.y + rcLogique.height) / PANGO_SCALE;
  return st.nCadrageVertical == 1 ? dReste / 2 : dReste;
}

}  // namespace

CDessinPdf::PtrGlyphesTexte CDessinPdf::pGlyphes(double dLargeurMm, const STTextePdf& st) {
  if (st.bSouligne || st.sTexte.empty() || st.sTexte.size() >= CCacheTextes<int>::CLE_MAX / 2) return nullptr;
  const std::lock_guard<std::mutex> verrou(m_verrouTextes);
  if (m_bTermine) return nullptr;
  int nLargeur = -1;
  STPolice* pstPolice = nullptr;
  const std::string_view sCle = __sCle(dLargeurMm, st, st.sTexte, &nLargeur, &pstPolice);
  CCacheTextes<PtrGlyphesTexte>& clGlyphes = m_pGlyphesTextes->clGlyphes;
  const size_t nHachage = CCacheTextes<PtrGlyphesTexte>::nHache(sCle);
  PtrGlyphesTexte pTrouve;
  if (clGlyphes.bCopie(sCle, nHachage, pTrouve)) return pTrouve;
  auto pNouveau = std::make_shared<STGlyphesTexte>();
  __PrepareContexte();
  PangoFontDescription* pPolice = pstPolice->pPolice.get();
  pNouveau->bSimple =
      pNouveau->bDepuisFaconnage(m_pContexte, pPolice, st.sTexte, nLargeur, st.nCadrage, &pstPolice->clItems) ||
      pNouveau->bDepuis(__pMiseEnPageLue(st, st.sTexte, nLargeur, pPolice));
  clGlyphes.bAjoute(std::string(sCle), nHachage, pNouveau);
  return pNouveau;
}

void CDessinPdf::vPartageGlyphes(CDessinPdf& clAutre) {
  if (&clAutre == this) return;
  const std::scoped_lock verrous(m_verrouTextes, clAutre.m_verrouTextes);
  if (m_bTermine || !clAutre.m_pGlyphesTextes) return;
  m_pGlyphesTextes = clAutre.m_pGlyphesTextes;
  // the numbers of the fonts are the other's from now on: what was kept under this drawing's own
  // goes
  m_clMisesEnPage.Vide();
  m_pstDernierePolice = nullptr;
  m_mapPolices.clear();
}

void CDessinPdf::vTexte(const STRectMm& rc, const STTextePdf& st, const STGlyphesTexte* pstGlyphes) {
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  if (m_pCairo == nullptr || st.sTexte.empty()) return;
  const double dX = dPt(rc.dX), dHaut = dPt(rc.dY);
  // a plain text is sent from its glyphs, shaped once while they are kept
  PtrGlyphesTexte pTrouve;
  if (pstGlyphes == nullptr) {
    pTrouve = pGlyphes(rc.dLargeur, st);
    pstGlyphes = pTrouve.get();
  }
  if (pstGlyphes != nullptr && pstGlyphes->bSimple &&
      __bEnvoieGlyphes(*pstGlyphes, dX, dHaut + dDecalageVertical(rc, st, pstGlyphes->rcLogique), st.nCouleur)) {
    return;
  }
  const std::lock_guard<std::mutex> verrouTextes(m_verrouTextes);
  // a text placed by its height is laid out whole, the page's foot or not
  PangoLayout* pLayout = st.nCadrageVertical == 0 ? __pMiseEnPageSurLaPage(rc, st, dHaut) : __pMiseEnPage(rc, st, st.sTexte);
  PangoRectangle rcLogique;
  pango_layout_get_extents(pLayout, nullptr, &rcLogique);
  const double dY = dHaut + dDecalageVertical(rc, st, rcLogique);
  __Vide();
  cairo_save(m_pCairo);
  __Couleur(st.nCouleur);
  // underlines are the renderer's: such a text is drawn whole
  if (st.bSouligne || (dY + double(rcLogique.y + rcLogique.height) / PANGO_SCALE <= m_dHauteurPagePt &&
                       dX + double(rcLogique.x + rcLogique.width) / PANGO_SCALE <= m_dLargeurPagePt)) {
    cairo_move_to(m_pCairo, dX, dY);
    pango_cairo_show_layout(m_pCairo, pLayout);
  } else {
    __PartiesVisibles(pLayout, dX, dY);
  }
  cairo_restore(m_pCairo);
  m_pMiseEnPageSeule.reset();
}

namespace {

bool bMemeTrait(const STTraitPdf& a, const STTraitPdf& b) {
  return a.dEpaisseurMm == b.dEpaisseurMm && a.nCouleur == b.nCouleur && a.eStyle == b.eStyle && a.eBout == b.eBout;
}

}  // namespace

void CDessinPdf::vLigne(double dX1, double dY1, double dX2, double dY2, const STTraitPdf& st) {
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  if (m_pCairo == nullptr || st.eStyle == eTraitPdf::Aucun) return;
  const double x1 = dPt(dX1), y1 = dPt(dY1), x2 = dPt(dX2), y2 = dPt(dY2);
  // a square or round end reaches half the width past the end point; smoothing a little more
  const double dMarge = std::max(dPt(st.dEpaisseurMm), 0.1) + 1.0;
  const double x0 = std::min(x1, x2) - dMarge, y0 = std::min(y1, y2) - dMarge;
  const double xN = std::max(x1, x2) + dMarge, yN = std::max(y1, y2) + dMarge;
  if (m_stBoiteGlyphes.bCroise(x0, y0, xN, yN)) __VideGlyphes();
  if (!m_adTraits.empty() && !bMemeTrait(m_stTraitEnCours, st)) __VideTraits();
  m_stTraitEnCours = st;
  m_adTraits.insert(m_adTraits.end(), {x1, y1, x2, y2});
  m_stBoiteTraits.Ajoute(x0, y0, xN, yN);
}

void CDessinPdf::__VideTraits() {
  m_stBoiteTraits = {};
  if (m_adTraits.empty()) return;
  cairo_save(m_pCairo);
  __Trait(m_stTraitEnCours);
  for (size_t i = 0; i + 3 < m_adTraits.size(); i += 4) {
    cairo_move_to(m_pCairo, m_adTraits[i], m_adTraits[i + 1]);
    cairo_line_to(m_pCairo, m_adTraits[i + 2], m_adTraits[i + 3]);
  }
  cairo_stroke(m_pCairo);
  cairo_restore(m_pCairo);
  m_adTraits.clear();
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
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  if (m_pCairo == nullptr) return;
  __Vide();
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
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  if (m_pCairo == nullptr || rc.dLargeur <= 0.0 || rc.dHauteur <= 0.0) return;
  __Vide();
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

void CDessinPdf::vDessineDirect(const std::function<void(cairo_t*)>& fnDessin) {
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  const auto verrouPeintre = VerrouPeintre();
  if (m_pCairo == nullptr || !fnDessin) return;
  __Vide();
  cairo_save(m_pCairo);
  fnDessin(m_pCairo);
  cairo_restore(m_pCairo);
}

void CDessinPdf::vImage(const STRectMm& rc, cairo_surface_t* pImage) {
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  const auto verrouPeintre = VerrouPeintre();  // the picture is the painter's
  if (m_pCairo == nullptr || pImage == nullptr) return;
  const int nLargeur = cairo_image_surface_get_width(pImage), nHauteur = cairo_image_surface_get_height(pImage);
  if (nLargeur <= 0 || nHauteur <= 0 || rc.dLargeur <= 0.0 || rc.dHauteur <= 0.0) return;
  __Vide();
  cairo_save(m_pCairo);
  cairo_rectangle(m_pCairo, dPt(rc.dX), dPt(rc.dY), dPt(rc.dLargeur), dPt(rc.dHauteur));
  cairo_clip(m_pCairo);
  cairo_translate(m_pCairo, dPt(rc.dX), dPt(rc.dY));
  cairo_scale(m_pCairo, dPt(rc.dLargeur) / nLargeur, dPt(rc.dHauteur) / nHauteur);
  cairo_set_source_surface(m_pCairo, pImage, 0, 0);
  cairo_paint(m_pCairo);
  cairo_restore(m_pCairo);
}

void CDessinPdf::vImageVectorielle(const STRectMm& rc, const CImageHote& clImage) {
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  const auto verrouPeintre = VerrouPeintre();  // the picture is the painter's
  if (m_pCairo == nullptr || rc.dLargeur <= 0.0 || rc.dHauteur <= 0.0) return;
  __Vide();
  cairo_save(m_pCairo);
  cairo_rectangle(m_pCairo, dPt(rc.dX), dPt(rc.dY), dPt(rc.dLargeur), dPt(rc.dHauteur));
  cairo_clip(m_pCairo);
  cairo_translate(m_pCairo, dPt(rc.dX), dPt(rc.dY));
  clImage.bDessineVecteur(m_pCairo, dPt(rc.dLargeur), dPt(rc.dHauteur));
  cairo_restore(m_pCairo);
}

bool CDessinPdf::bCodeBarre(const STRectMm& rc, int nSymbologie, std::string_view sValeur, uint32_t nCouleur,
                            bool bTexte, std::string* psErreur) {
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  const auto verrouPeintre = VerrouPeintre();  // zint, and its texts laid out as the painter's are
  if (m_pCairo == nullptr) return false;
  __Vide();
  return CODEBARRE_bDessine(m_pCairo, {dPt(rc.dX), dPt(rc.dY), dPt(rc.dLargeur), dPt(rc.dHauteur)}, nSymbologie, sValeur,
                            nCouleur, bTexte, psErreur);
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
  const std::lock_guard<CVerrouRecursif> verrou(m_verrou);
  if (m_bTermine) return m_bReussi;
  if (!m_fnSortie) {
    // a drawing that only shapes texts
    __LibereTextes();
    return m_bReussi = true;
  }
  if (m_pSurface == nullptr) vNouvellePage(210.0, 297.0);  // a document has at least one page
  __Vide();
  if (m_stGlyphes.pPolice != nullptr) cairo_scaled_font_destroy(m_stGlyphes.pPolice);
  m_stGlyphes.pPolice = nullptr;
  __LibereTextes();
  cairo_destroy(m_pCairo);
  m_pCairo = nullptr;
  cairo_surface_finish(m_pSurface);
  m_bReussi = cairo_surface_status(m_pSurface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(m_pSurface);
  m_pSurface = nullptr;
  __VideTampon();
  // a protected document's bytes are not left in freed memory unencrypted
  if (m_sTampon.capacity() > 0) explicit_bzero(m_sTampon.data(), m_sTampon.capacity());
  m_sTampon.shrink_to_fit();
  return m_bReussi;
}

}  // namespace klvm
