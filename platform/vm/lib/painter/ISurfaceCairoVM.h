// What the stand-in host's own objects know of its drawing surfaces: the cairo context they
// draw on, for the objects that lay their drawing out themselves (a document's texts and
// pictures). The surface's units and transformation are the context's.
#pragma once
#include <cairo.h>

namespace klvm {

class ISurfaceCairoVM {
 public:
  // The context (lent), used under VerrouPeintre; null for a surface that only measures.
  virtual cairo_t* pGetCairo() = 0;

 protected:
  ~ISurfaceCairoVM() = default;
};

// Cairo's matrix from a 3 x 3 row-major one whose last row is 0 0 1.
inline cairo_matrix_t CAIRO_stMatrice(const double ad[9]) {
  cairo_matrix_t st;
  cairo_matrix_init(&st, ad[0], ad[3], ad[1], ad[4], ad[2], ad[5]);
  return st;
}

}  // namespace klvm
