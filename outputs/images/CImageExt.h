// An image as the outputs hold it: a host image of the painter with the display style to apply,
// up to four rectangles chosen by the output (source, destination, rounded, clip), and the
// objects of the field that shows it. Counted: the creator adds the first reference.
#pragma once
#include <cstdint>

#include "foundation/objects/CZVUnknown.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "foundation/strings/CTString.h"
#include "outputs/styles/CStyleImage.h"
#include "platform/win/WinGdi.h"

class IBitmapHote;
class IImageHote;
class ISurfaceHote;

class CImageExt : public CZVUnknown, public IAddRefRelease {
 public:
  enum : uint32_t {
    RECT_SOURCE = 1,
    RECT_DESTINATION = 2,
    RECT_ARRONDI = 4,
    RECT_DECOUPE = 8,
  };

  CImageExt();
  CImageExt(const WCHAR* pszNom, IImageHote* pclImage);
  CImageExt(const CImageExt&) = delete;
  CImageExt& operator=(const CImageExt&) = delete;
  ~CImageExt() override;

  uint32_t AddRef() override { return CZVUnknown::AddRef(); }
  uint32_t Release() override { return CZVUnknown::Release(); }

  void SetImage(const WCHAR* pszNom, IImageHote* pclImage);
  void SetRectangleSource(const RECT& rc);
  void SetRectangleDestination(const RECT& rc);
  void SetRectangleArrondi(const RECT& rc, int nTailleX, int nTailleY);
  void SetRectangleDecoupe(const RECT& rc);
  // The object the image is linked to (counted): the frame part of the field that shows it.
  void SetObjetLie(IAddRefRelease* pclObjet);
  // The print information of the field that shows the image (counted).
  void SetInfoChamp(IAddRefRelease* pclInfo);

  // Pixels: the clip rectangle's size when one is set, else the host image's.
  void GetTaille(int32_t anTaille[2]) const;
  BOOL bEstVectoriel(int nMot = 0) const;
  BOOL bTestFormat() const;
  BOOL bTransmetValeur(uintptr_t nValeur);
  // A bitmap ready to draw (one reference for the caller) carrying this image's style and
  // rectangles; with bRendu the image is rendered at its own size when the host gives none.
  IBitmapHote* pGetBitmap(BOOL bRendu, int nMot);
  // Renders the host image into a new surface of the size on the colour (-1 white); answers the
  // surface's bitmap (one reference for the caller, which keeps the picture alive), or null.
  IBitmapHote* nRendu(const int32_t anTaille[2], int nMot, COLORREF nFond);
  // A bitmap of the size from the host image's resizing, else rendered.
  IBitmapHote* nRenduTaille(const int32_t anTaille[2]);
  // A new image (one reference for the caller) on a copy of the picture, with these parameters.
  CImageExt* pDuplique();
  void CopieParametres(CImageExt& clDestination) const;

  const CTString& GetNom() const { return m_clNom; }
  IImageHote* pGetImage() const { return m_pclImage; }
  CStyleImage& GetStyle() { return m_clStyle; }
  uint32_t nGetFlags() const { return m_nFlags; }
  const RECT& GetRectangleSource() const { return m_rcSource; }
  const RECT& GetRectangleDestination() const { return m_rcDestination; }
  const RECT& GetRectangleArrondi() const { return m_rcArrondi; }
  const RECT& GetRectangleDecoupe() const { return m_rcDecoupe; }
  IAddRefRelease* pGetObjetLie() const { return m_pclObjetLie; }
  IAddRefRelease* pGetInfoChamp() const { return m_pclInfoChamp; }
  COLORREF nGetCouleur() const { return m_nCouleur; }
  void SetCouleur(COLORREF nCouleur) { m_nCouleur = nCouleur; }

 private:

  CTString m_clNom;
  IImageHote* m_pclImage = nullptr;
  CStyleImageLocal m_clStyle;
  uint32_t m_nFlags = 0;
  RECT m_rcSource{};
  RECT m_rcDestination{};
  RECT m_rcArrondi{};
  int32_t m_nArrondiX = 0;
  int32_t m_nArrondiY = 0;
  IBitmapHote* m_pclRendu = nullptr;  // rendered when the host image gives no bitmap
  RECT m_rcDecoupe{};
  COLORREF m_nCouleur = 0xFFFFFF;
  int32_t m_nSansTest = 0;  // when set, bTestFormat answers 0
  IAddRefRelease* m_pclObjetLie = nullptr;
  IAddRefRelease* m_pclInfoChamp = nullptr;
};
