#include "platform/vm/lib/painter/CImageVectorielle.h"

#include <glib-object.h>
#include <librsvg/rsvg.h>
#include <poppler.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace klvm {
namespace {

// How far into the bytes an SVG's root element is looked for: past an XML declaration, a
// document type and the comments that editors put first.
constexpr size_t DEBUT_SVG = 65536;
// A drawing larger than this in either direction is taken for damaged.
constexpr double TAILLE_SVG_MAX = 1 << 30;

// The size of a drawing in whole pixels, rounded up (a drawing that covers part of a pixel
// still shows in it); 0 for a size that is none.
int nPixels(double d) {
  if (!(d > 0) || d > TAILLE_SVG_MAX) return 0;
  return std::max(1, int(std::ceil(d - 1e-6)));
}

}  // namespace

bool CImageVectorielle::bEstSvg(const uint8_t* pOctets, size_t nOctets) {
  if (pOctets == nullptr) return false;
  const std::string_view s(reinterpret_cast<const char*>(pOctets), std::min(nOctets, DEBUT_SVG));
  return s.find("<svg") != std::string_view::npos;
}

std::unique_ptr<CImageVectorielle> CImageVectorielle::pSvg(const uint8_t* pOctets, size_t nOctets) {
  if (!bEstSvg(pOctets, nOctets)) return nullptr;
  GError* pErreur = nullptr;
  // no base address: the drawing cannot reach for files beside it
  RsvgHandle* pSvg = rsvg_handle_new_from_data(pOctets, nOctets, &pErreur);
  if (pErreur) g_error_free(pErreur);
  if (pSvg == nullptr) return nullptr;
  std::unique_ptr<CImageVectorielle> p(new CImageVectorielle);
  p->m_pSvg = pSvg;
  rsvg_handle_set_dpi(pSvg, 96.0);
  double dLargeur = 0, dHauteur = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(pSvg, &dLargeur, &dHauteur)) {
    // a drawing sized in percentages, or not at all, is as large as its view box
    gboolean bVue = FALSE;
    RsvgRectangle stVue{};
    rsvg_handle_get_intrinsic_dimensions(pSvg, nullptr, nullptr, nullptr, nullptr, &bVue, &stVue);
    if (!bVue) return nullptr;
    dLargeur = stVue.width;
    dHauteur = stVue.height;
  }
  p->m_nLargeur = nPixels(dLargeur);
  p->m_nHauteur = nPixels(dHauteur);
  if (p->m_nLargeur == 0 || p->m_nHauteur == 0) return nullptr;
  p->m_dLargeurSvg = dLargeur;
  p->m_dHauteurSvg = dHauteur;
  return p;
}

std::unique_ptr<CImageVectorielle> CImageVectorielle::pPdf(const uint8_t* pOctets, size_t nOctets) {
  if (pOctets == nullptr || nOctets == 0) return nullptr;
  std::unique_ptr<CImageVectorielle> p(new CImageVectorielle);
  p->m_pOctets = g_bytes_new(pOctets, nOctets);
  return p;
}

CImageVectorielle::~CImageVectorielle() {
  if (m_pSvg) g_object_unref(m_pSvg);
  if (m_pDocument) g_object_unref(m_pDocument);
  if (m_pOctets) g_bytes_unref(m_pOctets);
}

bool CImageVectorielle::bRend(cairo_t* cr, size_t nPage, double dLargeur, double dHauteur) {
  if (cr == nullptr || !(dLargeur > 0.0) || !(dHauteur > 0.0)) return false;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, dLargeur, dHauteur);
  cairo_clip(cr);
  const bool bRendu = m_pSvg ? nPage == 0 && __bRendSvg(cr, dLargeur, dHauteur) : __bRendPage(cr, nPage, dLargeur, dHauteur);
  cairo_restore(cr);
  return bRendu && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool CImageVectorielle::__bRendSvg(cairo_t* cr, double dLargeur, double dHauteur) {
  // stretched over the size asked, as raster pictures are
  cairo_scale(cr, dLargeur / m_dLargeurSvg, dHauteur / m_dHauteurSvg);
  const RsvgRectangle stVue{0, 0, m_dLargeurSvg, m_dHauteurSvg};
  GError* pErreur = nullptr;
  const bool bRendu = rsvg_handle_render_document(m_pSvg, cr, &stVue, &pErreur);
  if (pErreur) g_error_free(pErreur);
  return bRendu;
}

bool CImageVectorielle::__bRendPage(cairo_t* cr, size_t nPage, double dLargeurRendu, double dHauteurRendu) {
  if (m_pDocument == nullptr && !m_bIlisible) {
    GError* pErreur = nullptr;
    m_pDocument = poppler_document_new_from_bytes(m_pOctets, nullptr, &pErreur);
    if (pErreur) g_error_free(pErreur);
    m_bIlisible = m_pDocument == nullptr;
  }
  if (m_pDocument == nullptr || nPage >= size_t(poppler_document_get_n_pages(m_pDocument))) return false;
  PopplerPage* pPage = poppler_document_get_page(m_pDocument, int(nPage));
  if (pPage == nullptr) return false;
  // the page as it shows: poppler measures and draws it turned as the document says
  double dLargeur = 0, dHauteur = 0;
  poppler_page_get_size(pPage, &dLargeur, &dHauteur);
  const bool bMesuree = dLargeur > 0 && dHauteur > 0 && std::isfinite(dLargeur) && std::isfinite(dHauteur);
  if (bMesuree) {
    // a page is paper: what it does not draw on stays white, as a reader shows it
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, dLargeurRendu / dLargeur, dHauteurRendu / dHauteur);
    poppler_page_render(pPage, cr);
  }
  g_object_unref(pPage);
  return bMesuree;
}

}  // namespace klvm
