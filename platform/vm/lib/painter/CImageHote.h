// The painter's host images and bitmaps: pictures held as cairo image surfaces.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/vm/api/IImageHote.h"
#include "platform/vm/lib/painter/CCompteHote.h"
#include "platform/vm/lib/painter/CImageVectorielle.h"
#include "platform/vm/lib/painter/DecodeurImage.h"

namespace klvm {

// A picture ready to draw, with the style and rectangles it was given.
class CBitmapHote final : public CCompteHote<IBitmapHote> {
 public:
  explicit CBitmapHote(cairo_surface_t* pSurface);  // takes a reference on the surface

  uintptr_t nGetHandle() const override { return reinterpret_cast<uintptr_t>(m_pSurface); }
  int nGetLargeur() const override { return cairo_image_surface_get_width(m_pSurface); }
  int nGetHauteur() const override { return cairo_image_surface_get_height(m_pSurface); }
  void vAppliqueStyle(const IStyleImage& clStyle) override;
  void vSetRectangleSource(const RECT& rc) override { m_rcSource = rc; }
  void vSetRectangleDestination(const RECT& rc) override { m_rcDestination = rc; }
  void vSetRectangleArrondi(const RECT& rc, int nX, int nY) override;
  BOOL bSauve(const WCHAR* pszFichier, int nFormat, const void* pOptions) override;

  cairo_surface_t* pGetSurface() const { return m_pSurface; }
  uint32_t nGetMode() const { return m_nMode; }
  const RECT& GetRectangleSource() const { return m_rcSource; }
  const RECT& GetRectangleDestination() const { return m_rcDestination; }

 private:
  ~CBitmapHote() override;

  cairo_surface_t* m_pSurface;
  uint32_t m_nMode = 0;
  RECT m_rcSource{};
  RECT m_rcDestination{};
  RECT m_rcArrondi{};
  int m_nArrondiX = 0;
  int m_nArrondiY = 0;
};

// A raster picture (a cairo image surface), or a vector one: an SVG drawing, measured in pixels
// at 96 per inch, or a PDF document's pages, measured in thousandths of a millimetre. A vector
// picture has no bitmap: it is drawn once rendered at a size (pclRendDans).
class CImageHote final : public CCompteHote<IImageHote> {
 public:
  CImageHote() = default;
  // A picture already decoded (the image takes a reference on the surface).
  CImageHote(cairo_surface_t* pSurface, eFormatImage eFormat);

  BOOL bCharge(uintptr_t nContexte, const WCHAR* pszNom, int nOption, CXError* pclErreur) override;
  BOOL bChargeDescripteur(uintptr_t nContexte, const STDescripteurImage* pstDescripteur, CXError* pclErreur) override;
  BOOL bChargeFichier(uintptr_t nValeur1, uintptr_t nValeur2, const WCHAR* pszNom, CXError* pclErreur) override;
  // PNG, JPEG, GIF or SVG bytes.
  BOOL bChargeMemoire(const void* pOctets, uint32_t nOctets, CXError* pclErreur) override;
  // The bytes of a file loaded with the option of bCharge.
  BOOL bChargeOctets(const std::vector<uint8_t>& aOctets, int nOption);
  int nGetLargeur() const override;
  int nGetHauteur() const override;
  const WCHAR* pszGetFormat() const override;
  IBitmapHote* pGetBitmap(BOOL bRendu, int nMot) override;
  BOOL bTest() const override { return m_pSurface != nullptr; }
  // The page to show: a decoded picture has only its first page (0).
  BOOL bSetValeur(uintptr_t nPage) override;
  IRedimensionneurHote* pGetRedimensionneur(CXError* pclErreur) override;
  // Null for a raster picture: it draws as it is.
  IImageHote* pclRendDans(ISurfaceHote* pclBitmap, const int32_t anTaille[2]) override;
  // A vector picture's answers are those of its rendering: an SVG drawing shows what lies
  // beneath where it draws nothing, a document's page is paper.
  BOOL bATransparence() const override { return m_bTransparence; }
  BOOL bACouleurTransparente() const override { return m_bCouleurTransparente; }
  int nGetBitsParPixel() const override;
  // This host keeps no images of its own for memo values: a memo has nothing to load from here.
  BOOL bChargeMemo(IChargeurImage*, CKLMemoImage*) override { return FALSE; }
  // PNG (1) for a decoded picture, 0 before a load.
  int nGetFormatEncodage(int, int) override { return m_pSurface != nullptr ? ENCODAGE_PNG : 0; }
  BOOL bEncode(int nFormat, IRecepteurOctets& clRecepteur) override;

  static constexpr int ENCODAGE_PNG = 1;

  cairo_surface_t* pGetSurface() const { return m_pSurface; }
  bool bEstVectorielle() const { return m_pVecteur != nullptr; }
  // Draws the vector picture's chosen page stretched over (0, 0, width, height) of the context's
  // user space, with the painter's lock held by the caller; false for a raster picture.
  bool bDessineVecteur(cairo_t* cr, double dLargeur, double dHauteur) const {
    return m_pVecteur != nullptr && m_pVecteur->bRend(cr, m_nPage, dLargeur, dHauteur);
  }

 private:
  ~CImageHote() override;
  BOOL __bRemplace(cairo_surface_t* pSurface, eFormatImage eFormat, bool bCouleurTransparente = false);
  // A vector picture in place of what the image held.
  void __RemplaceVecteur(std::unique_ptr<CImageVectorielle> pVecteur, bool bTransparence);
  // A PDF document's page sizes in place of the picture; false (the image as it was) when the
  // bytes are no document qpdf can read or it has no page.
  bool __bChargeDocument(const std::vector<uint8_t>& aOctets);
  bool __bChargeSvg(const uint8_t* pOctets, size_t nOctets);

  cairo_surface_t* m_pSurface = nullptr;
  eFormatImage m_eFormat = eFormatImage::Inconnu;
  bool m_bTransparence = false;
  bool m_bCouleurTransparente = false;
  // a document's pages, width and height in thousandths of a millimetre, and the one shown
  std::vector<std::pair<int, int>> m_aPages;
  size_t m_nPage = 0;
  std::unique_ptr<CImageVectorielle> m_pVecteur;  // a document's or an SVG drawing's
};

// A copy of a picture scaled to another size.
cairo_surface_t* pSurfaceRedimensionnee(cairo_surface_t* pSource, int nLargeur, int nHauteur);

}  // namespace klvm
