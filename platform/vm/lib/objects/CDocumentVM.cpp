/*
 * Holds a laid-out document as pages of elements, walks it for a visitor and draws its elements
 * with cairo and Pango. The Ajoute methods move each text zone, drawing or page number into a
 * shared constant record. nParcourt shows these to the visitor through small objects on the stack;
 * from them the visitor can obtain counted drawing objects, which share the record and so can
 * outlive the walk. Their Dessine methods find the cairo context behind the surface, work under
 * VerrouPeintre and leave the cairo state as they found it.
 */
#include "platform/vm/lib/objects/CDocumentVM.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/page/TexteMarque.h"
#include "platform/vm/lib/painter/DecodeurImage.h"
#include "platform/vm/lib/painter/ISurfaceCairoVM.h"

namespace klvm {
namespace {

// Red is in the low byte, then green, then blue: 0x0000FF is pure red. The top byte is ignored.
void Couleur(cairo_t* cr, uint32_t n) {
  cairo_set_source_rgb(cr, (n & 0xFF) / 255.0, ((n >> 8) & 0xFF) / 255.0, ((n >> 16) & 0xFF) / 255.0);
}

// The context of a surface of the stand-in host that draws, or null.
cairo_t* pCairoDe(ISurfaceHote* pclSurface) {
  // The cast also gives null for a surface of another kind, and the Dessine methods then draw
  // nothing.
  auto* pcl = dynamic_cast<ISurfaceCairoVM*>(pclSurface);
  return pcl != nullptr ? pcl->pGetCairo() : nullptr;
}

// One paragraph laid out in the width, one unit a pixel: its runs' fonts, sizes, weights,
// slants and colours as attributes over their bytes.
PangoLayout* pMiseEnPage(cairo_t* cr, const STParagrapheVM& stParagraphe, int nLargeur) {
  PrepareBibliothequesTexte();
  PangoLayout* pLayout = pango_cairo_create_layout(cr);
  PangoContext* pContexte = pango_layout_get_context(pLayout);
  // At 96 dots per inch a 12-point font is 16 pixels high, which matches the pixel units of the
  // rectangles.
  pango_cairo_context_set_resolution(pContexte, 96.0);
  cairo_font_options_t* pOptions = cairo_font_options_create();
  // Without hinting, glyph widths are not rounded to device pixels, so lines break at the same
  // places whatever the scale of the target.
  cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pContexte, pOptions);
  cairo_font_options_destroy(pOptions);
  // The layout must be told that its context has changed, or it could keep measures made with the
  // old settings.
  pango_layout_context_changed(pLayout);
  std::string sTexte;
  PangoAttrList* pAttributs = pango_attr_list_new();
  for (const STRunDocumentVM& stRun : stParagraphe.tabRuns) {
    // Pango counts attribute ranges in bytes of UTF-8, so the bounds are taken from the converted
    // text, not from the run's own length. A run "é" followed by a run "a" gives 0 to 2 and 2 to
    // 3.
    const auto nDebut = guint(sTexte.size());
    sTexte += TEXTE_sUtf8(stRun.sTexte);
    const auto nFin = guint(sTexte.size());
    PangoFontDescription* pPolice = pango_font_description_new();
    pango_font_description_set_family(pPolice, stRun.sPolice.c_str());
    pango_font_description_set_size(pPolice, int(stRun.dTaillePt * PANGO_SCALE));
    pango_font_description_set_weight(pPolice, stRun.bGras ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(pPolice, stRun.bItalique ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    for (PangoAttribute* pAttribut :
         {pango_attr_font_desc_new(pPolice),
          pango_attr_foreground_new(guint16((stRun.nCouleur & 0xFF) * 257), guint16(((stRun.nCouleur >> 8) & 0xFF) * 257),
                                    guint16(((stRun.nCouleur >> 16) & 0xFF) * 257))}) {
      pAttribut->start_index = nDebut;
      pAttribut->end_index = nFin;
      // The list takes ownership of the attribute, which must therefore not be destroyed here.
      pango_attr_list_insert(pAttributs, pAttribut);
    }
    pango_font_description_free(pPolice);
  }
  pango_layout_set_text(pLayout, sTexte.c_str(), int(sTexte.size()));
  pango_layout_set_attributes(pLayout, pAttributs);
  // The layout holds its own reference to the list.
  pango_attr_list_unref(pAttributs);
  pango_layout_set_width(pLayout, nLargeur * PANGO_SCALE);
  // Lines break between words, and inside a word only when it is wider than the line.
  pango_layout_set_wrap(pLayout, PANGO_WRAP_WORD_CHAR);
  switch (stParagraphe.eAlignement) {
    case eAlignementVM::Centre: pango_layout_set_alignment(pLayout, PANGO_ALIGN_CENTER); break;
    case eAlignementVM::Droite: pango_layout_set_alignment(pLayout, PANGO_ALIGN_RIGHT); break;
    // Justification is a separate setting in Pango; the alignment stays left, which places the
    // last line.
    case eAlignementVM::Justifie: pango_layout_set_justify(pLayout, TRUE); break;
    case eAlignementVM::Gauche: break;
  }
  // The caller owns the layout and must unref it.
  return pLayout;
}

// Paragraphs one under the other from the rectangle's top left corner.
void DessineParagraphes(cairo_t* cr, const STRectEntier& stRect, const std::vector<STParagrapheVM>& tab) {
  double y = stRect.y;
  for (const STParagrapheVM& st : tab) {
    PangoLayout* pLayout = pMiseEnPage(cr, st, stRect.nLargeur);
    // Pango draws from the current point, taken as the layout's top left corner.
    cairo_move_to(cr, stRect.x, y);
    pango_cairo_show_layout(cr, pLayout);
    int nLargeur = 0, nHauteur = 0;
    pango_layout_get_pixel_size(pLayout, &nLargeur, &nHauteur);
    y += nHauteur;
    g_object_unref(pLayout);
  }
}

// The objects that draw the elements: counted, each holding what it draws.
template <class I>
class CObjetDessinVM : public I {
 public:
  uint32_t AddRef() override { return m_nCompte.fetch_add(1) + 1; }
  uint32_t Release() override {
    // The count is judged by the value this call obtained, so a single caller sees zero and
    // deletes; the object must not be touched afterwards.
    const uint32_t n = m_nCompte.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
  }

 protected:
  virtual ~CObjetDessinVM() = default;

 private:
  std::atomic<uint32_t> m_nCompte{1};
};

// Keeps the zone alive through the shared pointer, so it can be used after the walk that produced
// it.
class CAnalyseTexteVM final : public CObjetDessinVM<IAnalyseTexteHote> {
 public:
  explicit CAnalyseTexteVM(std::shared_ptr<const STZoneTexteVM> pZone) : m_pZone(std::move(pZone)) {}
  void GetRect(STRectEntier* pstRect) override { *pstRect = m_pZone->stRect; }
  void Dessine(ISurfaceHote* pclSurface) override {
    cairo_t* cr = pCairoDe(pclSurface);
    if (cr == nullptr) return;
    // Held until the method returns, so the drawing below runs entirely under it.
    const auto verrou = VerrouPeintre();
    cairo_save(cr);
    DessineParagraphes(cr, m_pZone->stRect, m_pZone->tabParagraphes);
    cairo_restore(cr);
  }
  // The three counts go from coarse to fine: paragraphs, runs, then UTF-16 units of text.
  int nAnalyse1(int, int) override { return int(m_pZone->tabParagraphes.size()); }
  int nAnalyse2(int, int) override {
    size_t n = 0;
    for (const STParagrapheVM& st : m_pZone->tabParagraphes) n += st.tabRuns.size();
    return int(n);
  }
  int nAnalyse3(int, int) override {
    size_t n = 0;
    for (const STParagrapheVM& st : m_pZone->tabParagraphes)
      for (const STRunDocumentVM& stRun : st.tabRuns) n += stRun.sTexte.size();
    return int(n);
  }
  uint32_t nGetAnalyse4(int) override {
    // The first run found gives the colour, paragraphs without runs being passed over; a zone with
    // no run gives 0.
    for (const STParagrapheVM& st : m_pZone->tabParagraphes)
      if (!st.tabRuns.empty()) return st.tabRuns.front().nCouleur;
    return 0;
  }
  uint32_t nGetAnalyse5(int) override { return 0xFF000000u; }
  uint32_t nGetAnalyse6(int) override { return 0xFF000000u; }

 private:
  std::shared_ptr<const STZoneTexteVM> m_pZone;
};

// What a drawing covers: a line's pen too, so that a straight line has an extent both ways.
STRectEntier rcDessin(const STDessinVM& st) {
  if (st.eGenre != eDessinVM::Ligne) return st.stRect;
  const STRectEntier& r = st.stRect;
  // A line's width and height are signed offsets to its end point, so they are put in order first.
  // From x = 10 with a width of -4 and a pen of 2: left is 6 - 1 = 5 and the width 4 + 2 = 6. A
  // pen below 1 counts as 1, so the extent is not empty.
  const int e = std::max(st.nEpaisseur, 1);
  return {std::min(r.x, r.x + r.nLargeur) - e / 2, std::min(r.y, r.y + r.nHauteur) - e / 2, std::abs(r.nLargeur) + e,
          std::abs(r.nHauteur) + e};
}

class CDessinElementVM final : public CObjetDessinVM<IObjetDessinDocumentHote> {
 public:
  explicit CDessinElementVM(std::shared_ptr<const STDessinVM> pDessin) : m_pDessin(std::move(pDessin)) {}
  void GetRect(STRectEntier* pstRect) override { *pstRect = rcDessin(*m_pDessin); }
  void Dessine(ISurfaceHote* pclSurface) override;

 private:
  std::shared_ptr<const STDessinVM> m_pDessin;
};

void CDessinElementVM::Dessine(ISurfaceHote* pclSurface) {
  cairo_t* cr = pCairoDe(pclSurface);
  if (cr == nullptr) return;
  const auto verrou = VerrouPeintre();
  const STDessinVM& st = *m_pDessin;
  const STRectEntier& r = st.stRect;
  cairo_save(cr);
  switch (st.eGenre) {
    case eDessinVM::Ligne:
      cairo_move_to(cr, r.x, r.y);
      // The size gives the end point relative to the start, and may be negative.
      cairo_line_to(cr, r.x + r.nLargeur, r.y + r.nHauteur);
      cairo_set_line_width(cr, st.nEpaisseur);
      Couleur(cr, st.nCouleur);
      cairo_stroke(cr);
      break;
    case eDessinVM::Rectangle:
      cairo_rectangle(cr, r.x, r.y, r.nLargeur, r.nHauteur);
      // A fill colour with anything in its top byte means no fill.
      if ((st.nFond & 0xFF000000u) == 0) {
        Couleur(cr, st.nFond);
        // Filling comes before the stroke, or it would cover the inner half of the border; the
        // path is preserved for that stroke.
        cairo_fill_preserve(cr);
      }
      if (st.nEpaisseur > 0) {
        cairo_set_line_width(cr, st.nEpaisseur);
        Couleur(cr, st.nCouleur);
        cairo_stroke_preserve(cr);
      }
      // cairo_restore does not bring back the path, so one left here would join the next drawing
      // on the same context.
      cairo_new_path(cr);
      break;
    case eDessinVM::Image: {
      cairo_surface_t* pImage = st.pImage.get();
      const int nLargeur = pImage != nullptr ? cairo_image_surface_get_width(pImage) : 0;
      const int nHauteur = pImage != nullptr ? cairo_image_surface_get_height(pImage) : 0;
      // Leaves before the divisions below when the picture or the rectangle is empty; the break
      // still reaches cairo_restore.
      if (nLargeur <= 0 || nHauteur <= 0 || r.nLargeur <= 0 || r.nHauteur <= 0) break;
      cairo_rectangle(cr, r.x, r.y, r.nLargeur, r.nHauteur);
      // The clip is set in the rectangle's own coordinates, before the scale. It keeps the
      // picture's smoothed edges from spilling over.
      cairo_clip(cr);
      cairo_translate(cr, r.x, r.y);
      // A picture 200 pixels wide in a rectangle of 100 gets a factor of 0.5; the two directions
      // are independent, so proportions can change.
      cairo_scale(cr, double(r.nLargeur) / nLargeur, double(r.nHauteur) / nHauteur);
      // The source is placed by the matrix in force at this call, so the translation and scale
      // must come first.
      cairo_set_source_surface(cr, pImage, 0, 0);
      cairo_paint(cr);
      break;
    }
  }
  cairo_restore(cr);
}

// "%1/%2" on page 3 of 12 gives "3/12". A '%' followed by anything else is copied as it is. The
// inserted digits are not read again, and only one digit follows the '%', so "%12" is the page
// number and then a 2.
std::u16string sNumero(std::u16string_view sModele, int nPage, int nPages) {
  std::u16string r;
  for (size_t i = 0; i < sModele.size(); ++i) {
    if (sModele[i] == u'%' && i + 1 < sModele.size() && (sModele[i + 1] == u'1' || sModele[i + 1] == u'2')) {
      const std::string s = std::to_string(sModele[++i] == u'1' ? nPage : nPages);
      r.append(s.begin(), s.end());
    } else {
      r += sModele[i];
    }
  }
  return r;
}

// One record serves whichever pages show it; the page number and the total are fixed when the
// object is made.
class CDessinNumerotationVM final : public CObjetDessinVM<IObjetDessinDocumentHote> {
 public:
  CDessinNumerotationVM(std::shared_ptr<const STNumerotationVM> p, int nPage, int nPages)
      : m_pNumerotation(std::move(p)), m_nPage(nPage), m_nPages(nPages) {}
  void GetRect(STRectEntier* pstRect) override { *pstRect = m_pNumerotation->stRect; }
  void Dessine(ISurfaceHote* pclSurface) override {
    cairo_t* cr = pCairoDe(pclSurface);
    if (cr == nullptr) return;
    const auto verrou = VerrouPeintre();
    STParagrapheVM stParagraphe;
    stParagraphe.eAlignement = m_pNumerotation->eAlignement;
    // The run is copied for its format and its text then replaced, as the shared record is
    // constant.
    stParagraphe.tabRuns.push_back(m_pNumerotation->stFormat);
    stParagraphe.tabRuns.back().sTexte = sNumero(m_pNumerotation->sModele, m_nPage, m_nPages);
    cairo_save(cr);
    DessineParagraphes(cr, m_pNumerotation->stRect, {stParagraphe});
    cairo_restore(cr);
  }

 private:
  std::shared_ptr<const STNumerotationVM> m_pNumerotation;
  int m_nPage, m_nPages;
};

// The objects of a walk: they live on the walk's stack, the visitor takes no reference.
class CPageVisiteeVM final : public IPageDocumentHote {
 public:
  explicit CPageVisiteeVM(const STPageVM& st) : m_st(st) {}
  // The page size is in thousandths of a millimetre, 25400 to the inch: a width of 210000 gives
  // 793.7, rounded to 794 pixels.
  void GetRect(STRectEntier* p) override {
    *p = STRectEntier{0, 0, int32_t(std::lround(m_st.nLargeur * 96.0 / 25400.0)),
                      int32_t(std::lround(m_st.nHauteur * 96.0 / 25400.0))};
  }
  void GetMarges(STRectEntier* p) override { *p = m_st.stMarges; }
  void GetTaille(int32_t* pnLargeur, int32_t* pnHauteur) override {
    *pnLargeur = m_st.nLargeur;
    *pnHauteur = m_st.nHauteur;
  }
  int nGetOrientation() override { return m_st.bPortrait ? 1 : 0; }

 private:
  const STPageVM& m_st;
};

class CZoneVisiteeVM final : public IZoneTexteHote {
 public:
  explicit CZoneVisiteeVM(std::shared_ptr<const STZoneTexteVM> p) : m_p(std::move(p)) {}
  void GetRect(STRectEntier* pst) override { *pst = m_p->stRect; }
  int nGetMot3() override { return m_p->nMot3; }
  int nGetMot6() override { return m_p->nMot6; }
  // A new object on each call, with one reference that the visitor must release.
  IAnalyseTexteHote* pclGetAnalyse() override { return new CAnalyseTexteVM(m_p); }

 private:
  std::shared_ptr<const STZoneTexteVM> m_p;
};

class CDessinVisiteVM final : public IElementDessinHote {
 public:
  explicit CDessinVisiteVM(std::shared_ptr<const STDessinVM> p) : m_p(std::move(p)) {}
  int nGetVersion() override { return m_p->nVersion; }
  void GetRect(STRectEntier* pst) override { *pst = rcDessin(*m_p); }
  IObjetDessinDocumentHote* pclGetDessin() override { return new CDessinElementVM(m_p); }
  int nGetPlacement() override { return m_p->nPlacement; }

 private:
  std::shared_ptr<const STDessinVM> m_p;
};

class CNumerotationVisiteeVM final : public INumerotationHote {
 public:
  CNumerotationVisiteeVM(std::shared_ptr<const STNumerotationVM> p, int nPage, int nPages)
      : m_p(std::move(p)), m_nPage(nPage), m_nPages(nPages) {}
  void GetRect(STRectEntier* pst) override { *pst = m_p->stRect; }
  IObjetDessinDocumentHote* pclGetDessin() override { return new CDessinNumerotationVM(m_p, m_nPage, m_nPages); }

 private:
  std::shared_ptr<const STNumerotationVM> m_p;
  int m_nPage, m_nPages;
};

class CConteneurVisiteVM final : public IConteneurHote {
 public:
  explicit CConteneurVisiteVM(const STConteneurVM& st) : m_st(st) {}
  void GetRect(STRectEntier* pst) override { *pst = m_st.stRect; }

 private:
  const STConteneurVM& m_st;
};

// Elements are visited in the order they were added. eType tells which of the element's pointers
// is set, and only that one is used. A container is announced with 0, its elements follow by
// recursion with the same page numbers, and it is closed with 1. The visitor's answers are not
// looked at, so it cannot stop the walk.
void Parcourt(IVisiteurDessinDocTexteMDL* pclVisiteur, const std::vector<STElementPageVM>& tab, int nPage, int nPages) {
  for (const STElementPageVM& st : tab) {
    switch (st.eType) {
      case STElementPageVM::eGenre::Zone: {
        CZoneVisiteeVM cl(st.pZone);
        pclVisiteur->nVisiteZoneTexte(&cl);
        break;
      }
      case STElementPageVM::eGenre::Dessin: {
        CDessinVisiteVM cl(st.pDessin);
        pclVisiteur->nVisiteDessin(&cl);
        break;
      }
      case STElementPageVM::eGenre::Numerotation: {
        CNumerotationVisiteeVM cl(st.pNumerotation, nPage, nPages);
        pclVisiteur->nVisiteNumerotation(&cl);
        break;
      }
      case STElementPageVM::eGenre::Conteneur: {
        CConteneurVisiteVM cl(*st.pConteneur);
        pclVisiteur->nVisiteConteneur(&cl, 0);
        Parcourt(pclVisiteur, st.pConteneur->tabElements, nPage, nPages);
        pclVisiteur->nVisiteConteneur(&cl, 1);
        break;
      }
    }
  }
}

// Whether every picture drawing holds its picture: one whose file could not be decoded (damaged,
// or past the decoder's bound) leaves the document unprintable rather than printed without it.
bool bImagesPresentes(const std::vector<STElementPageVM>& tab) {
  // Containers are searched to any depth, and one missing picture is enough to answer false.
  for (const STElementPageVM& st : tab) {
    if (st.eType == STElementPageVM::eGenre::Dessin && st.pDessin->eGenre == eDessinVM::Image && !st.pDessin->pImage)
      return false;
    if (st.eType == STElementPageVM::eGenre::Conteneur && !bImagesPresentes(st.pConteneur->tabElements)) return false;
  }
  return true;
}

}  // namespace

STPageVM& CDocumentVM::AjoutePage() { return m_tabPages.emplace_back(); }

void CDocumentVM::AjouteZone(std::vector<STElementPageVM>& tab, STZoneTexteVM stZone) {
  STElementPageVM& st = tab.emplace_back();
  st.eType = STElementPageVM::eGenre::Zone;
  // The record is constant from here on, which lets the drawing objects share it without a copy.
  st.pZone = std::make_shared<const STZoneTexteVM>(std::move(stZone));
}

void CDocumentVM::AjouteDessin(std::vector<STElementPageVM>& tab, STDessinVM stDessin) {
  STElementPageVM& st = tab.emplace_back();
  st.eType = STElementPageVM::eGenre::Dessin;
  st.pDessin = std::make_shared<const STDessinVM>(std::move(stDessin));
}

void CDocumentVM::AjouteNumerotation(std::vector<STElementPageVM>& tab, STNumerotationVM stNumerotation) {
  STElementPageVM& st = tab.emplace_back();
  st.eType = STElementPageVM::eGenre::Numerotation;
  st.pNumerotation = std::make_shared<const STNumerotationVM>(std::move(stNumerotation));
}

// The reference leads to the container itself, not to its place in the vector, so it stays valid
// when more elements are added to tab. Nested elements go into its tabElements.
STConteneurVM& CDocumentVM::AjouteConteneur(std::vector<STElementPageVM>& tab, const STRectEntier& stRect) {
  STElementPageVM& st = tab.emplace_back();
  st.eType = STElementPageVM::eGenre::Conteneur;
  st.pConteneur = std::make_shared<STConteneurVM>();
  st.pConteneur->stRect = stRect;
  return *st.pConteneur;
}

// A picture whose decoded size passes the bound gives null with errno EFBIG (pDecodeImage).
std::shared_ptr<cairo_surface_t> CDocumentVM::pChargeImage(const std::string& sChemin) {
  std::ifstream f(sChemin, std::ios::binary);
  const std::vector<uint8_t> tab((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  eFormatImage eFormat = eFormatImage::Inconnu;
  // A file that cannot be opened reads as empty and gives null without reaching the decoder.
  cairo_surface_t* p = tab.empty() ? nullptr : pDecodeImage(tab.data(), tab.size(), &eFormat);
  if (p == nullptr) return nullptr;
  // The shared pointer takes over the surface's reference and gives it back when the last holder
  // goes.
  return std::shared_ptr<cairo_surface_t>(p, &cairo_surface_destroy);
}

int CDocumentVM::nParcourt(IVisiteurDessinDocTexteMDL* pclVisiteur, int /*nGenre*/) {
  if (pclVisiteur == nullptr) return 0;
  // The pages are checked before the first call to the visitor, so a refusal leaves it with
  // nothing begun: 0 means that it saw no page at all.
  for (const STPageVM& stPage : m_tabPages)
    if (!bImagesPresentes(stPage.tabElements)) return 0;
  // The total is taken before the walk because the first page may already have to print it.
  const int nPages = int(m_tabPages.size());
  for (int i = 0; i < nPages; ++i) {
    CPageVisiteeVM clPage(m_tabPages[size_t(i)]);
    // Each page is framed like a container, 0 before its elements and 1 after. clPage lasts for
    // one turn of the loop, so the visitor must not keep it.
    pclVisiteur->nVisitePage(&clPage, 0);
    Parcourt(pclVisiteur, m_tabPages[size_t(i)].tabElements, i + 1, nPages);
    pclVisiteur->nVisitePage(&clPage, 1);
  }
  // A document without pages also gives 1, with no visit made.
  return 1;
}

}  // namespace klvm
