// The painter's vector pictures: an SVG drawing (librsvg) or the pages of a PDF document
// (poppler). The painter's surfaces are raster ones: a vector picture is drawn by rendering it
// at a size of pixels first.
#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>

typedef struct _GBytes GBytes;
typedef struct _RsvgHandle RsvgHandle;
typedef struct _PopplerDocument PopplerDocument;

namespace klvm {

class CImageVectorielle {
 public:
  // Whether the bytes present themselves as an SVG drawing (its root element shows early).
  static bool bEstSvg(const uint8_t* pOctets, size_t nOctets);
  // The drawing of SVG bytes; null when librsvg cannot read them or they give the drawing no size.
  static std::unique_ptr<CImageVectorielle> pSvg(const uint8_t* pOctets, size_t nOctets);
  // The pages of a PDF document's bytes (a copy is kept). poppler opens them at the first
  // rendering: measuring the pages needs no more than the caller already read.
  static std::unique_ptr<CImageVectorielle> pPdf(const uint8_t* pOctets, size_t nOctets);
  ~CImageVectorielle();
  CImageVectorielle(const CImageVectorielle&) = delete;
  CImageVectorielle& operator=(const CImageVectorielle&) = delete;

  bool bEstPdf() const { return m_pOctets != nullptr; }
  // An SVG drawing's size in pixels at 96 per inch (0 for a document: its pages are measured
  // by the caller).
  int nGetLargeur() const { return m_nLargeur; }
  int nGetHauteur() const { return m_nHauteur; }
  // Draws the page (0 for an SVG drawing) stretched over (0, 0, width, height) of the context's
  // user space, as vectors on a vector surface; false when it cannot be drawn. Called with the
  // painter's lock held.
  bool bRend(cairo_t* cr, size_t nPage, double dLargeur, double dHauteur);

 private:
  CImageVectorielle() = default;
  bool __bRendSvg(cairo_t* cr, double dLargeur, double dHauteur);
  bool __bRendPage(cairo_t* cr, size_t nPage, double dLargeur, double dHauteur);

  RsvgHandle* m_pSvg = nullptr;
  double m_dLargeurSvg = 0, m_dHauteurSvg = 0;  // in the drawing's own units, as it is rendered
  int m_nLargeur = 0, m_nHauteur = 0;
  GBytes* m_pOctets = nullptr;
  PopplerDocument* m_pDocument = nullptr;  // opened at the first rendering
  bool m_bIlisible = false;                // poppler refused the bytes once: it is not asked again
};

}  // namespace klvm
