/*
 * Holds a host image with its style, rectangles and linked objects, and turns it into bitmaps
 * ready to draw. pGetBitmap asks the host image first and can fall back to nRendu, whose result it
 * caches in m_pclRendu; it then applies the style and the rectangles. A rectangle takes effect
 * only while its bit is set in m_nFlags. pDuplique takes the same path and builds a new image on
 * the resulting bitmap. The counted pointers stored here each hold one reference, given back on
 * replacement or in the destructor.
 */
#include "outputs/images/CImageExt.h"

#include "platform/vm/api/CBrosse.h"
#include "outputs/base/PeintreHote.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/ISurfaceHote.h"

namespace {

// Only the letters a to z of psz are raised to upper case, so pszAscii must be given in capitals:
// "svg" matches "SVG".
bool bEgalSansCasse(const WCHAR* psz, const char* pszAscii) {
  for (; *psz && *pszAscii; ++psz, ++pszAscii) {
    const WCHAR c = (*psz >= u'a' && *psz <= u'z') ? WCHAR(*psz - 32) : *psz;
    if (c != WCHAR(*pszAscii)) return false;
  }
  // Both texts must end together, so "SVGZ" does not match "SVG".
  return *psz == 0 && *pszAscii == 0;
}

}  // namespace

CImageExt::CImageExt() = default;

CImageExt::CImageExt(const WCHAR* pszNom, IImageHote* pclImage) { SetImage(pszNom, pclImage); }

CImageExt::~CImageExt() {
  if (m_pclInfoChamp) m_pclInfoChamp->Release();
  if (m_pclObjetLie) m_pclObjetLie->Release();
  if (m_pclRendu) m_pclRendu->vLibere();
  if (m_pclImage) m_pclImage->vLibere();
}

void CImageExt::SetImage(const WCHAR* pszNom, IImageHote* pclImage) {
  m_clNom = pszNom;
  // The new reference is taken before the old one is dropped, so setting the image already held
  // cannot destroy it in between.
  if (pclImage) pclImage->AddRef();
  if (m_pclImage) m_pclImage->vLibere();
  m_pclImage = pclImage;
}

void CImageExt::SetRectangleSource(const RECT& rc) {
  m_rcSource = rc;
  m_nFlags |= RECT_SOURCE;
}

void CImageExt::SetRectangleDestination(const RECT& rc) {
  m_rcDestination = rc;
  m_nFlags |= RECT_DESTINATION;
}

void CImageExt::SetRectangleArrondi(const RECT& rc, int nTailleX, int nTailleY) {
  m_rcArrondi = rc;
  m_nArrondiX = nTailleX;
  m_nArrondiY = nTailleY;
  m_nFlags |= RECT_ARRONDI;
}

void CImageExt::SetRectangleDecoupe(const RECT& rc) {
  m_rcDecoupe = rc;
  m_nFlags |= RECT_DECOUPE;
}

void CImageExt::SetObjetLie(IAddRefRelease* pclObjet) {
  if (m_pclObjetLie == pclObjet) return;
  if (pclObjet) pclObjet->AddRef();
  if (m_pclObjetLie) m_pclObjetLie->Release();
  m_pclObjetLie = pclObjet;
}

void CImageExt::SetInfoChamp(IAddRefRelease* pclInfo) {
  if (m_pclInfoChamp == pclInfo) return;
  if (pclInfo) pclInfo->AddRef();
  if (m_pclInfoChamp) m_pclInfoChamp->Release();
  m_pclInfoChamp = pclInfo;
}

void CImageExt::GetTaille(int32_t anTaille[2]) const {
  if (m_nFlags & RECT_DECOUPE) {
    anTaille[0] = m_rcDecoupe.right - m_rcDecoupe.left;
    anTaille[1] = m_rcDecoupe.bottom - m_rcDecoupe.top;
    return;
  }
  anTaille[0] = m_pclImage ? m_pclImage->nGetLargeur() : 0;
  anTaille[1] = m_pclImage ? m_pclImage->nGetHauteur() : 0;
}

BOOL CImageExt::bEstVectoriel(int) const {
  if (m_pclImage == nullptr) return 0;
  const WCHAR* pszFormat = m_pclImage->pszGetFormat();
  return pszFormat && (bEgalSansCasse(pszFormat, "SVG") || bEgalSansCasse(pszFormat, "PDF"));
}

// The tests run in order of priority: m_nSansTest forces 0, then style mode 2 forces 1 even for a
// vector image, and only then does a vector format answer 0 or the host image decide.
BOOL CImageExt::bTestFormat() const {
  if (m_nSansTest != 0) return 0;
  if (m_clStyle.nGetMode() == 2) return 1;
  if (bEstVectoriel()) return 0;
  return m_pclImage ? m_pclImage->bTest() : 0;
}

BOOL CImageExt::bTransmetValeur(uintptr_t nValeur) {
  if (m_pclImage == nullptr || !m_pclImage->bSetValeur(nValeur)) return 0;
  // Once the host image accepts the value, the source rectangle stops applying until it is set
  // again.
  m_nFlags &= ~RECT_SOURCE;
  return 1;
}

IBitmapHote* CImageExt::pGetBitmap(BOOL bRendu, int nMot) {
  if (m_pclImage == nullptr) return nullptr;
  IBitmapHote* pclBitmap = m_pclImage->pGetBitmap(bRendu, nMot);
  if (pclBitmap == nullptr && bRendu) {
    // The rendering is made once and reused. Its size comes from GetTaille, so a clip rectangle
    // with corners (10, 10) and (60, 40) gives a bitmap of 50 by 30.
    if (m_pclRendu == nullptr) {
      int32_t anTaille[2];
      GetTaille(anTaille);
      m_pclRendu = nRendu(anTaille, nMot, static_cast<COLORREF>(-1));
    }
    if (m_pclRendu) {
      // The cache keeps its own reference; this one goes to the caller, who can release the bitmap
      // without emptying the cache.
      m_pclRendu->AddRef();
      pclBitmap = m_pclRendu;
    }
  }
  if (pclBitmap == nullptr) return nullptr;
  pclBitmap->vAppliqueStyle(m_clStyle);
  if (m_nFlags & RECT_SOURCE) pclBitmap->vSetRectangleSource(m_rcSource);
  if (m_nFlags & RECT_DESTINATION) pclBitmap->vSetRectangleDestination(m_rcDestination);
  if ((m_nFlags & RECT_ARRONDI) && m_pclObjetLie == nullptr) {
    pclBitmap->vSetRectangleArrondi(m_rcArrondi, m_nArrondiX, m_nArrondiY);
  }
  return pclBitmap;
}

IBitmapHote* CImageExt::nRendu(const int32_t anTaille[2], int, COLORREF nFond) {
  if (m_pclImage == nullptr) return nullptr;
  ISurfaceHote* pclSurface = PRN_pclCreeSurfaceHote(anTaille[0], anTaille[1]);
  if (pclSurface == nullptr) return nullptr;
  const CBrosse clBrosse(nFond == static_cast<COLORREF>(-1) ? 0xFFFFFF : nFond);
  pclSurface->vRemplitRectangle(RECT{0, 0, anTaille[0], anTaille[1]}, clBrosse);
  // The scale is reset on a copy of the style, so m_clStyle keeps its own scale for later use.
  auto* pclStyle = new CStyleImageNew(m_clStyle);
  pclStyle->vSetEchelle(1.0, 1.0);
  // The bit is cleared on the image itself, not just for this drawing: when pGetBitmap falls back
  // to this method, it then finds no source rectangle to apply to the rendered bitmap.
  m_nFlags &= ~RECT_SOURCE;
  pclSurface->vDessineImage(m_pclImage, pclStyle);
  IBitmapHote* pclBitmap = pclSurface->pGetBitmap();
  pclStyle->nRelease();
  pclSurface->vLibere();
  return pclBitmap;
}

// Without an image, a resizer or a bitmap from it, the work falls to nRendu on white, which itself
// answers null when there is no image.
IBitmapHote* CImageExt::nRenduTaille(const int32_t anTaille[2]) {
  IRedimensionneurHote* pclRedim = m_pclImage ? m_pclImage->pGetRedimensionneur(nullptr) : nullptr;
  IBitmapHote* pclBitmap = pclRedim ? pclRedim->pGetBitmap(anTaille) : nullptr;
  if (pclRedim) pclRedim->vLibere();
  return pclBitmap ? pclBitmap : nRendu(anTaille, 0, static_cast<COLORREF>(-1));
}

CImageExt* CImageExt::pDuplique() {
  IBitmapHote* pclBitmap = pGetBitmap(1, 0);
  if (pclBitmap == nullptr) return nullptr;
  IMainPnt* pclPeintre = PRN_pclCreePeintre(nullptr);
  IImageHote* pclImage = pclPeintre ? pclPeintre->pCreeImageDepuisSource(pclBitmap) : nullptr;
  if (pclPeintre) pclPeintre->vLibere();
  pclBitmap->vLibere();
  if (pclImage == nullptr) return nullptr;
  auto* pclCopie = new CImageExt(nullptr, pclImage);
  // The copy took its own reference in SetImage, so the one obtained from the painter is given
  // back here.
  pclImage->vLibere();
  pclCopie->AddRef();
  CopieParametres(*pclCopie);
  return pclCopie;
}

// Only rectangles set here are copied, so one already set in the destination stays when this image
// has none of that kind. The name, the colour, the field information and m_nSansTest are not
// carried over.
void CImageExt::CopieParametres(CImageExt& clDestination) const {
  clDestination.m_clStyle.Copie(m_clStyle);
  if (m_nFlags & RECT_SOURCE) clDestination.SetRectangleSource(m_rcSource);
  if (m_nFlags & RECT_DESTINATION) clDestination.SetRectangleDestination(m_rcDestination);
  if (m_nFlags & RECT_ARRONDI) clDestination.SetRectangleArrondi(m_rcArrondi, m_nArrondiX, m_nArrondiY);
  if (m_nFlags & RECT_DECOUPE) clDestination.SetRectangleDecoupe(m_rcDecoupe);
  clDestination.SetObjetLie(m_pclObjetLie);
}
