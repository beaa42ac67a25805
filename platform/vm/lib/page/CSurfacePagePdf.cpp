/*
 * Draws rectangles, lines and images on a borrowed cairo context, in units scaled to the page's
 * points. The constructor saves the context's state and sets the scale, and the destructor
 * restores it. Drawing methods put back the state they change, whereas the clips and the matrix
 * stay in effect until the caller restores the state.
 */
#include "platform/vm/lib/page/CSurfacePagePdf.h"

#include <algorithm>
#include <cmath>

#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/STParamMesure.h"
#include "platform/vm/lib/painter/CImageHote.h"

namespace klvm {

// The destructor's restore undoes the latest save still open, so each vSauveEtat needs its
// vRestaureEtat before this object goes. The context has to outlive the object.
CSurfacePagePdf::CSurfacePagePdf(cairo_t* pCairo, int nLargeur, int nHauteur, int nParPouce)
    : m_pCairo(pCairo), m_nLargeur(nLargeur), m_nHauteur(nHauteur) {
  // the drawing's own state stays inside this surface's
  cairo_save(m_pCairo);
  // At 96 to the inch a unit is 72 / 96 = 0.75 point; a resolution of zero or less counts as 96.
  const double dEchelle = 72.0 / (nParPouce > 0 ? nParPouce : 96);
  cairo_scale(m_pCairo, dEchelle, dEchelle);
}

CSurfacePagePdf::~CSurfacePagePdf() { cairo_restore(m_pCairo); }

void CSurfacePagePdf::__Couleur(COLORREF n) {
  // Red is in the low byte and blue in the third: 0x0000FF gives (1, 0, 0).
  cairo_set_source_rgb(m_pCairo, (n & 0xFF) / 255.0, ((n >> 8) & 0xFF) / 255.0, ((n >> 16) & 0xFF) / 255.0);
}

void CSurfacePagePdf::DessineTexte(IPoliceHote*, const STAttributTexte*, const STRectEntier*, const WCHAR*,
                                   int32_t anTaille[2], int32_t* pnPlaces) {
  // Nothing is drawn, but the outputs are set so that the caller reads a size of zero and no
  // places.
  anTaille[0] = anTaille[1] = 0;
  if (pnPlaces != nullptr) *pnPlaces = 0;
}

void CSurfacePagePdf::vRemplitRectangle(const RECT& rc, const CBrosse& clBrosse) { vDessineRectangle(rc, &clBrosse, nullptr); }

void CSurfacePagePdf::vDessinePolyligne(const POINT* apt, int nPoints, const STParamMesure& stPlume) {
  // A pen record whose size field is not the expected one draws nothing.
  if (apt == nullptr || nPoints < 2 || stPlume.nTaille != STParamMesure::TAILLE) return;
  cairo_save(m_pCairo);
  cairo_move_to(m_pCairo, apt[0].x, apt[0].y);
  for (int i = 1; i < nPoints; ++i) cairo_line_to(m_pCairo, apt[i].x, apt[i].y);
  cairo_set_line_width(m_pCairo, std::max({stPlume.nEpaisseur, 1, m_nEpaisseurMinimum}));
  __Couleur(stPlume.nCouleur);
  cairo_stroke(m_pCairo);
  cairo_restore(m_pCairo);
}

void CSurfacePagePdf::vDessineRectangle(const RECT& rc, const CBrosse* pclBrosse, const STParamMesure* pstPlume) {
  cairo_save(m_pCairo);
  double x = rc.left, y = rc.top, w = rc.right - rc.left, h = rc.bottom - rc.top;
  // Only a rectangle without a pen is thickened, and an empty one stays empty. With a minimum of
  // 10, a width of 2 at x = 50 becomes a width of 10 at x = 46, its middle still at 51.
  if (pstPlume == nullptr && w > 0 && h > 0) {
    if (w < m_nEpaisseurMinimum) {
      x -= (m_nEpaisseurMinimum - w) / 2;
      w = m_nEpaisseurMinimum;
    }
    if (h < m_nEpaisseurMinimum) {
      y -= (m_nEpaisseurMinimum - h) / 2;
      h = m_nEpaisseurMinimum;
    }
  }
  cairo_rectangle(m_pCairo, x, y, w, h);
  if (pclBrosse != nullptr) {
    __Couleur(pclBrosse->m_nCouleur);
    cairo_fill_preserve(m_pCairo);
  }
  if (pstPlume != nullptr && pstPlume->nTaille == STParamMesure::TAILLE) {
    cairo_set_line_width(m_pCairo, pstPlume->nEpaisseur > 1 ? pstPlume->nEpaisseur : 1);
    __Couleur(pstPlume->nCouleur);
    cairo_stroke_preserve(m_pCairo);
  }
  // Fill and stroke both kept the path, and cairo's restore does not drop it: left there, it would
  // join the next shape drawn.
  cairo_new_path(m_pCairo);
  cairo_restore(m_pCairo);
}

void CSurfacePagePdf::vRestreintArrondi(const RECT& rc, int nRayonX, int nRayonY) {
  const double w = rc.right - rc.left, h = rc.bottom - rc.top;
  // A radius stops at half the side: in a box of 100 by 40, radii of 30 become 30 and 20. With a
  // radius of zero the scale below could not be inverted, hence the plain clip.
  const double rx = std::clamp(double(nRayonX), 0.0, w / 2), ry = std::clamp(double(nRayonY), 0.0, h / 2);
  if (rx <= 0.0 || ry <= 0.0) {
    vRestreint(rc, RESTREINT_INTERSECTION);
    return;
  }
  // each corner a quarter of an ellipse of the two radii
  cairo_new_path(m_pCairo);
  const double adCentres[4][2] = {{rc.right - rx, rc.top + ry}, {rc.right - rx, rc.bottom - ry},
                                  {rc.left + rx, rc.bottom - ry}, {rc.left + rx, rc.top + ry}};
  // The arcs run from the top right corner clockwise, y pointing down: i = 0 goes from -90 to 0
  // degrees. cairo_arc joins each one to the end of the previous by a straight side. The restore
  // undoes the scale but keeps the points already placed.
  for (int i = 0; i < 4; ++i) {
    cairo_save(m_pCairo);
    cairo_translate(m_pCairo, adCentres[i][0], adCentres[i][1]);
    cairo_scale(m_pCairo, rx, ry);
    cairo_arc(m_pCairo, 0, 0, 1, (i - 1) * M_PI / 2, i * M_PI / 2);
    cairo_restore(m_pCairo);
  }
  cairo_close_path(m_pCairo);
  cairo_clip(m_pCairo);
}

void CSurfacePagePdf::vDessineImage(IImageHote* pclImage, const IStyleImage*) {
  vDessineImageDans(pclImage, RECT{0, 0, m_nLargeur, m_nHauteur});
}

void CSurfacePagePdf::vDessineImageDans(IImageHote* pclImage, const RECT& rc) {
  if (pclImage == nullptr) return;
  vDessinePartieImage(pclImage, RECT{0, 0, pclImage->nGetLargeur(), pclImage->nGetHauteur()}, rc);
}

void CSurfacePagePdf::vDessinePartieImage(IImageHote* pclImage, const RECT& rcSource, const RECT& rc) {
  // An image of another class, or one without a cairo surface, draws nothing.
  auto* pclHote = dynamic_cast<CImageHote*>(pclImage);
  cairo_surface_t* pImage = pclHote != nullptr ? pclHote->pGetSurface() : nullptr;
  const int nLargeur = rcSource.right - rcSource.left, nHauteur = rcSource.bottom - rcSource.top;
  if (pImage == nullptr || nLargeur <= 0 || nHauteur <= 0 || rc.right <= rc.left || rc.bottom <= rc.top) return;
  cairo_save(m_pCairo);
  cairo_rectangle(m_pCairo, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  cairo_clip(m_pCairo);
  cairo_translate(m_pCairo, rc.left, rc.top);
  cairo_scale(m_pCairo, double(rc.right - rc.left) / nLargeur, double(rc.bottom - rc.top) / nHauteur);
  // The offset is in source pixels, since the scale is already set. For a source from 10 to 30
  // drawn from 100 to 200, the scale is 5 and source pixel 10 lands on 100. The paint covers the
  // whole clip, which is what keeps the rest of the image out.
  cairo_set_source_surface(m_pCairo, pImage, -rcSource.left, -rcSource.top);
  cairo_paint(m_pCairo);
  cairo_restore(m_pCairo);
}

void CSurfacePagePdf::vAppliqueMatrice(const double adMatrice[9]) {
  if (adMatrice == nullptr) return;
  // Combined with the matrix in effect rather than replacing it, so the scale to points still
  // holds.
  const cairo_matrix_t st = CAIRO_stMatrice(adMatrice);
  cairo_transform(m_pCairo, &st);
}

}  // namespace klvm
