// The painter's drawing surfaces: a cairo image surface in device units whose text layout and
// font metrics come from pango, with fontconfig and FreeType behind it. Fonts are sized in
// device units (a LOGFONTW height), unhinted, so that widths are the fonts' own advances.
#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/lib/fonts/CCacheTextes.h"
#include "platform/vm/lib/fonts/CItemsAscii.h"
#include "platform/vm/lib/painter/CCompteHote.h"
#include "platform/vm/lib/painter/ISurfaceCairoVM.h"

namespace klvm {

class CPoliceHote final : public CCompteHote<IPoliceHote> {
 public:
  explicit CPoliceHote(PangoContext* pContexte);  // takes a reference on the context

  void vSetLogFont(const LOGFONTW* pLogFont) override;
  void vSetOption(int nOption) override { m_nOption = nOption; }
  // The scale multiplies the LOGFONTW's height: a font of whole device units may thus be
  // realised at the exact size of its points.
  void vSetEchelle(double dEchelle) override;
  // Asked of fontconfig with the face, weight and slant of the LOGFONTW, once per LOGFONTW.
  const WCHAR* pszGetFaceObtenue() override;

  // The realised description, null before a LOGFONTW was given.
  const PangoFontDescription* pGetDescription() const { return m_pDescription; }
  bool bSouligne() const { return m_lf.lfUnderline != 0; }
  bool bBarre() const { return m_lf.lfStrikeOut != 0; }
  int nGetPoids() const { return m_lf.lfWeight; }
  // What tells this font's layouts from another's: its description and decorations.
  const std::string& sGetCle() const { return m_sCle; }
  // The metrics computed once for the realised font.
  std::optional<std::array<double, ISurfaceHote::NB_METRIQUES>>& GetMetriques() { return m_oMetriques; }
  // The realised description as the one attribute of a whole text, for itemizing without a layout.
  PangoAttrList* pGetAttributs() const { return m_pAttributs; }

 private:
  ~CPoliceHote() override;
  void __Realise();

  PangoContext* m_pContexte;
  PangoFontDescription* m_pDescription = nullptr;
  PangoAttrList* m_pAttributs = nullptr;
  LOGFONTW m_lf{};
  std::optional<std::u16string> m_oFaceObtenue;
  std::string m_sCle;
  std::optional<std::array<double, ISurfaceHote::NB_METRIQUES>> m_oMetriques;
  int m_nOption = 0;
  double m_dEchelle = 1.0;
};

// What a surface starts with and what clearing it gives back.
enum class eFondSurface {
  Mesure,       // no picture: text operations lay out and report without drawing, drawing does nothing
  Blanc,        // an opaque picture, white
  Transparent,  // a picture through which what it is drawn on shows where nothing was drawn
};

class CSurfaceHote final : public CCompteHote<ISurfaceHote>, public ISurfaceCairoVM {
 public:
  CSurfaceHote(int nLargeur, int nHauteur, eFondSurface eFond = eFondSurface::Blanc);

  int nGetLargeur() const override { return m_nLargeur; }
  int nGetHauteur() const override { return m_nHauteur; }
  IPoliceHote* pCreePolice() override;
  void vSelectionnePolice(IPoliceHote* pclPolice) override;
  BOOL bGetMetriques(IPoliceHote* pclPolice, double adMetriques[NB_METRIQUES]) override;
  void DessineTexte(IPoliceHote* pclPolice, const STAttributTexte* pstAttributs, const STRectEntier* pstRect,
                    const WCHAR* pszTexte, int32_t anTaille[2], int32_t* pnPlaces) override;
  void vRemplitRectangle(const RECT& rc, const CBrosse& clBrosse) override;
  void vDessinePolyligne(const POINT* apt, int nPoints, const STParamMesure& stPlume) override;
  void vDessineRectangle(const RECT& rc, const CBrosse* pclBrosse, const STParamMesure* pstPlume) override;
  void vDessineImage(IImageHote* pclImage, const IStyleImage* pclStyle) override;
  void vDessineImageDans(IImageHote* pclImage, const RECT& rc) override;
  void vDessinePartieImage(IImageHote* pclImage, const RECT& rcSource, const RECT& rc) override;
  IBitmapHote* pGetBitmap() override;
  // Raster pictures are drawn as they are; vector ones are rendered into a bitmap first.
  IDessineurImageHote* pclGetDessineurImage() override;

  void vSauveEtat() override;
  void vRestaureEtat() override;
  void vAppliqueMatrice(const double adMatrice[9]) override;
  void vRestreint(const RECT& rc, int nMode) override;
  cairo_t* pGetCairo() override { return m_pCairo; }

  cairo_surface_t* pGetSurface() const { return m_pSurface; }
  // The whole picture back to what the surface started with.
  void vEfface();
  // Whether a short text of printable ASCII is measured from the item kept for its font (the
  // default) or itemized as any other text: both give the same measures.
  void vSetItemsGardes(bool bGardes) { m_bItemsGardes = bGardes; }

 private:
  // What laying a text out in a rectangle gave: the size used and the characters placed.
  struct STMesure {
    int32_t anTaille[2] = {0, 0};
    int32_t nPlaces = 0;
  };

  ~CSurfaceHote() override;
  CPoliceHote* __pPolice(IPoliceHote* pclPolice) const;
  // With the painter's lock held and a drawing context: the colour as the source, and the path
  // stroked with the pen.
  void __Source(COLORREF nCouleur);
  void __Trace(const STParamMesure& stPlume);
  PangoLayout* __pCreeLayout(const CPoliceHote& clPolice, const char* pszTexte, int nOctets = -1) const;
  static void __Prepare(PangoLayout* pLayout, const CPoliceHote& clPolice, const char* pszTexte, int nOctets);
  // What laying a text out in a height gave: the size used in pango units, the characters
  // placed, whether every line fitted, and whether the lines placed are those of any longer text
  // that begins with this one.
  struct STPlacement {
    int nLargeur = 0, nHauteur = 0;
    int32_t nPlaces = 0;
    bool bTout = false, bDecide = false;
  };
  STMesure __stPlace(CPoliceHote& clPolice, bool bMultiligne, const STRectEntier& stRect, std::u16string_view sTexte);
  STPlacement __stPlaceTexte(CPoliceHote& clPolice, bool bMultiligne, const STRectEntier& stRect, int nHauteurMax,
                             std::u16string_view sTexte);
  STPlacement __stPlaceParGroupes(CPoliceHote& clPolice, const STRectEntier& stRect, std::u16string_view sTexte);
  // The length of the first part of a long wrapped text laid out for the rectangle.
  size_t __nPartInitiale(CPoliceHote& clPolice, const STRectEntier& stRect);
  // The items kept for the font's texts of printable ASCII; null when its attributes hold more
  // than its description (itemizing would then give items of its own).
  CItemsAscii* __pclItemsAscii(const CPoliceHote& clPolice);
  // A short text that a layout would put on one line, measured from its shaping alone: itemized
  // and shaped as the layout does, without the layout's line breaking, which costs more than the
  // shaping. Empty when the text is not such a text (see bUneLigneSimple) or is wider than the
  // rectangle: it then goes through the layout.
  std::optional<STMesure> __oPlaceUneLigne(const CPoliceHote& clPolice, bool bMultiligne, const STRectEntier& stRect,
                                           std::u16string_view sTexte);
  // The text laid out in the height (and drawn, on a surface that draws).
  STPlacement __stPlacePartie(const CPoliceHote& clPolice, bool bMultiligne, const STRectEntier& stRect, int nHauteurMax,
                              std::u16string_view sTexte, bool bEntier);

  int m_nLargeur;
  int m_nHauteur;
  eFondSurface m_eFond;
  cairo_surface_t* m_pSurface;
  cairo_t* m_pCairo = nullptr;
  PangoContext* m_pContexte;
  CPoliceHote* m_pclCourante = nullptr;
  PangoLayout* m_pLayout = nullptr;  // the measures' layout, used under the painter's lock
  PangoGlyphString* m_pGlyphes = nullptr;  // the one-line measures' shaping, under the same lock
  CCacheTextes<STMesure> m_clMesures;
  // The items of the font descriptions measured last, by value (a font object's address may be
  // another font's later), the latest first, for the context as it was when they were kept;
  // used under the painter's lock.
  struct STItemsPolice {
    explicit STItemsPolice(const PangoFontDescription* pDescription);
    ~STItemsPolice() { pango_attr_list_unref(pAttributs); }
    STItemsPolice(const STItemsPolice&) = delete;
    STItemsPolice& operator=(const STItemsPolice&) = delete;
    PangoAttrList* pAttributs;  // the description alone, over the whole text
    CItemsAscii clItems;
  };
  static constexpr size_t ITEMS_MAX = 32;
  std::vector<std::unique_ptr<STItemsPolice>> m_tabItems;
  guint m_nSerieContexte = 0;
  bool m_bItemsGardes = true;
};

}  // namespace klvm
