// Draws the pages of a PDF document on cairo's PDF surface: texts laid out by pango (the fonts
// are embedded and the text stays extractable), lines, boxes, ellipses, images, barcodes drawn
// as vectors from zint's symbol, and links as link annotations. Lengths are millimetres from the
// top left corner of the page; colours are COLORREF words (0x00BBGGRR).
//
// A document's texts are laid out in a context of its own on a font map of its own, which no
// measuring surface shares: its drawing takes the document's lock, not the painter's, so that the
// worker writing pages and the caller's thread measuring go on side by side. Pictures and
// barcodes, which come from or go through the painter, take both. The texts' glyphs may be
// shaped on another thread than the one drawing (pGlyphes), under a lock of the texts' own.
#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vm/lib/fonts/CCacheTextes.h"
#include "platform/vm/lib/fonts/CItemsAscii.h"
#include "platform/vm/lib/fonts/STGlyphesTexte.h"
#include "platform/win/CVerrouRecursif.h"

namespace klvm {

class CImageHote;

struct STRectMm {
  double dX = 0.0, dY = 0.0, dLargeur = 0.0, dHauteur = 0.0;
};

// Dash patterns of lines (the pen styles of the drawing surfaces).
enum class eTraitPdf { Plein = 0, Tirets = 1, Points = 2, TiretPoint = 3, TiretPointPoint = 4, Aucun = 5 };

// Ends of lines: cut at the end point, squared or rounded half the width beyond it.
enum class eBoutPdf { Plat = 0, Carre = 1, Rond = 2 };

struct STTextePdf {
  std::string sTexte;               // UTF-8
  std::string sFamille = "Arial";
  double dTaillePt = 10.0;
  int nGraisse = 400;               // 100 .. 900
  bool bItalique = false;
  bool bSouligne = false;
  uint32_t nCouleur = 0;
  int nCadrage = 0;                 // 0 left, 1 centred, 2 right
  int nCadrageVertical = 0;         // in the rectangle's height: 0 top, 1 centred, 2 bottom
  bool bCoupe = true;               // wraps at the rectangle's width (when it has one)
};

struct STTraitPdf {
  double dEpaisseurMm = 0.25;
  uint32_t nCouleur = 0;
  eTraitPdf eStyle = eTraitPdf::Plein;
  eBoutPdf eBout = eBoutPdf::Plat;
};

// A link annotation to add to the finished document (cairo's own link tags leave a dangling
// structure reference in the file): page from 0, rectangle in PDF points from the bottom left.
struct STLienPdf {
  int nPage = 0;
  double adRect[4] = {0, 0, 0, 0};  // left, bottom, right, top
  std::string sAdresse;
};

class CDessinPdf {
 public:
  // The document's bytes go to the sink as cairo makes them, gathered in pieces of some KB; what
  // is left goes with the document's end (bTermine). Without a sink the drawing only shapes
  // texts (pGlyphes): it makes no document.
  using FnSortie = std::function<void(std::string_view)>;
  explicit CDessinPdf(FnSortie fnSortie);
  CDessinPdf(const CDessinPdf&) = delete;
  CDessinPdf& operator=(const CDessinPdf&) = delete;
  ~CDessinPdf();

  // Ends the page being drawn (if any) and begins one of the size given.
  void vNouvellePage(double dLargeurMm, double dHauteurMm);
  // What a text is drawn from that does not depend on the page or on what was drawn before it:
  // its glyphs, shaped for a box of the width given (mm, 0: none) unless the document keeps them
  // from an earlier text; null when the text is drawn from its layout (underlined, too long to
  // keep). Made on any thread while the pages are drawn, so that the texts of the next pages are
  // shaped ahead; null once the document has ended.
  using PtrGlyphesTexte = std::shared_ptr<const STGlyphesTexte>;
  PtrGlyphesTexte pGlyphes(double dLargeurMm, const STTextePdf& stTexte);
  // Keeps the glyphs it shapes with the other drawing's, from then on: each finds what either
  // shaped (the same glyphs: their fonts are the same files), while each shapes on its own font
  // map, beside the other. Given before the first text.
  void vPartageGlyphes(CDessinPdf& clAutre);
  // The text in its box: from the glyphs given (pGlyphes of its width and settings), or those
  // it finds itself when none are given.
  void vTexte(const STRectMm& rc, const STTextePdf& stTexte, const STGlyphesTexte* pstGlyphes = nullptr);
  void vLigne(double dX1, double dY1, double dX2, double dY2, const STTraitPdf& stTrait);
  // A box framed with the line (null: none) and filled with the colour (null: none); rounded
  // corners of the radii given.
  void vRectangle(const STRectMm& rc, const STTraitPdf* pstCadre, const uint32_t* pnFond, double dRayonXMm = 0.0,
                  double dRayonYMm = 0.0);
  void vEllipse(const STRectMm& rc, const STTraitPdf* pstCadre, const uint32_t* pnFond);
  // The picture stretched over the rectangle (embedded in the file).
  void vImage(const STRectMm& rc, cairo_surface_t* pImage);
  // A vector picture stretched over the box, drawn as vectors.
  void vImageVectorielle(const STRectMm& rc, const CImageHote& clImage);
  // The barcode of the value (UTF-8) in zint's symbology, scaled to the rectangle; false with
  // the reason when zint cannot encode it (nothing is drawn).
  bool bCodeBarre(const STRectMm& rc, int nSymbologie, std::string_view sValeur, uint32_t nCouleur, bool bTexte,
                  std::string* psErreur = nullptr);
  // A link over the rectangle to an address; the links are kept for the finishing of the
  // document (CFinitionPdf), which makes them link annotations.
  void vLien(const STRectMm& rc, std::string_view sAdresse);
  const std::vector<STLienPdf>& GetLiens() const { return m_aLiens; }

  // Lets the function draw on the page's context itself, after what waits to be drawn, with the
  // painter's lock held; the context's state is given back as it was. Nothing before a page.
  void vDessineDirect(const std::function<void(cairo_t*)>& fnDessin);

  // Ends the document; false when cairo could not make it (the sink has what was made).
  bool bTermine();
  int nGetNombrePages() const { return m_nPages; }
  // The size of the page being drawn, in points.
  double dGetLargeurPagePt() const { return m_dLargeurPagePt; }
  double dGetHauteurPagePt() const { return m_dHauteurPagePt; }

 private:
  static cairo_status_t __Ecrit(void* pThis, const unsigned char* pData, unsigned int nTaille);
  void __VideTampon();
  void __Trait(const STTraitPdf& st);
  void __Couleur(uint32_t nCouleur);
  void __Remplit(const uint32_t* pnFond, const STTraitPdf* pstCadre);
  // Strokes the lines gathered, shows the glyphs gathered: what is drawn next comes after them.
  // Lines and glyphs wait together only while no line crosses a glyph's box, so that the order in
  // which the two are drawn changes nothing on the page.
  void __VideTraits();
  void __VideGlyphes();
  void __Vide() {
    __VideTraits();
    __VideGlyphes();
  }
  // Gathers the text's glyphs at the point given.
  void __AjouteGlyphes(const STGlyphesTexte& stTexte, double dX, double dY, uint32_t nCouleur);
  // Gathers them when the text lies on the page (false, and nothing gathered, when it does not).
  bool __bEnvoieGlyphes(const STGlyphesTexte& stTexte, double dX, double dY, uint32_t nCouleur);
  void __PrepareContexte();
  using PtrPolice = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;
  // A font of the document's texts, by its settings: its description, the number the keys of its
  // texts give it, and the item its texts of printable ASCII itemize to.
  struct STPolice {
    PtrPolice pPolice;
    uint32_t nNumero;
    CItemsAscii clItems;
    STPolice(PangoFontDescription* p, uint32_t n) : pPolice(p, &pango_font_description_free), nNumero(n) {}
  };
  STPolice& __Police(const STTextePdf& st);
  // What tells one layout of a text from another: font, box width, wrapping, alignment, text;
  // valid until the next key is made.
  std::string_view __sCle(double dLargeurMm, const STTextePdf& st, std::string_view sTexte, int* pnLargeur,
                          STPolice** ppstPolice);
  // Lets the texts' caches, fonts and context go: the document has ended.
  void __LibereTextes();
  PangoLayout* __pCreeMiseEnPage(const STTextePdf& st, std::string_view sTexte, int nLargeur, PangoFontDescription* pPolice);
  // The layout of a text read for its glyphs and let go: one layout set again for each such text
  // (making a layout costs about a fifth of laying a short text out).
  PangoLayout* __pMiseEnPageLue(const STTextePdf& st, std::string_view sTexte, int nLargeur, PangoFontDescription* pPolice);
  void __Prepare(PangoLayout* pLayout, const STTextePdf& st, std::string_view sTexte, int nLargeur,
                 PangoFontDescription* pPolice);
  // The layout of the text in the box: shaped once per document while the cache keeps it.
  PangoLayout* __pMiseEnPage(const STRectMm& rc, const STTextePdf& st, std::string_view sTexte);
  PangoLayout* __pMiseEnPageSurLaPage(const STRectMm& rc, const STTextePdf& st, double dY);
  void __PartiesVisibles(PangoLayout* pLayout, double dX, double dY);

  // The glyphs kept by the drawings that share them, and the numbers that stand for the fonts'
  // settings in their keys: the same in every drawing that finds them.
  struct STGlyphesPartages {
    explicit STGlyphesPartages(size_t nGardes) : clGlyphes(nGardes) {}
    uint32_t nNumero(const std::string& sReglages);
    CCacheTextes<PtrGlyphesTexte> clGlyphes;
    std::mutex mtxNumeros;
    std::unordered_map<std::string, uint32_t> mapNumeros;  // guarded by mtxNumeros
  };

  CVerrouRecursif m_verrou;
  // The texts' side (fonts, context, caches and layouts) is used by the thread that draws and by
  // the one that shapes the texts of the next pages: one at a time. Taken after m_verrou.
  std::mutex m_verrouTextes;
  FnSortie m_fnSortie;
  std::string m_sTampon;  // what cairo made that the sink has not had yet
  cairo_surface_t* m_pSurface = nullptr;
  cairo_t* m_pCairo = nullptr;
  int m_nPages = 0;
  double m_dHauteurPagePt = 0.0;
  double m_dLargeurPagePt = 0.0;
  std::vector<STLienPdf> m_aLiens;
  // The document's texts are laid out on a font map of its own, which nothing else uses.
  PangoFontMap* m_pCarte = nullptr;
  PangoContext* m_pContexte = nullptr;
  std::unordered_map<std::string, STPolice> m_mapPolices;  // by settings (see __Police)
  STPolice* m_pstDernierePolice = nullptr;  // the last one asked for, with its settings
  int32_t m_anDernierePolice[3] = {};
  std::string m_sDerniereFamille;
  std::string m_sCle;  // see __sCle
  CCacheTextes<PangoLayout*> m_clMisesEnPage;
  std::shared_ptr<STGlyphesPartages> m_pGlyphesTextes;  // null once the texts are let go
  std::unique_ptr<PangoLayout, void (*)(gpointer)> m_pMiseEnPageSeule;  // a text too long to keep
  std::unique_ptr<PangoLayout, void (*)(gpointer)> m_pMiseEnPageLue;    // see __pMiseEnPageLue
  // A box on the page in points; empty until something is added to it.
  struct STBoitePt {
    double dX0 = 0.0, dY0 = 0.0, dX1 = 0.0, dY1 = 0.0;
    bool bVide = true;
    void Ajoute(double x0, double y0, double x1, double y1);
    bool bCroise(double x0, double y0, double x1, double y1) const {
      return !bVide && x0 <= dX1 && dX0 <= x1 && y0 <= dY1 && dY0 <= y1;
    }
  };
  // Lines of one pen that follow each other are stroked as one path (each a sub-path of its own,
  // so that its ends and dashes are its own): one drawing operation in place of many.
  STTraitPdf m_stTraitEnCours;
  std::vector<double> m_adTraits;  // x1, y1, x2, y2 of each line gathered, in points
  STBoitePt m_stBoiteTraits;       // where the lines gathered (and their ends) may paint
  STBoitePt m_stBoiteGlyphes;      // where the glyphs gathered may paint
  // Texts drawn one after the other in one font and colour are shown as one operation.
  struct STGlyphesEnCours {
    cairo_scaled_font_t* pPolice = nullptr;  // one reference
    uint32_t nCouleur = 0;
    std::vector<cairo_glyph_t> aGlyphes;
    std::string sTexte;
    std::vector<cairo_text_cluster_t> aGrappes;
  };
  STGlyphesEnCours m_stGlyphes;
  bool m_bTermine = false;
  bool m_bReussi = false;
};

}  // namespace klvm
