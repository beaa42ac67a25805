// Lays out a text on a cairo surface, as the painter does, and with "fuite" forgets the surface,
// its drawing context and the text layout. Run under LeakSanitizer with the project's
// suppressions, the three must be reported (the suppressions hide only the font library's own
// start-up); without "fuite" nothing may be.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstring>

#include "platform/vm/lib/fonts/BibliothequesTexte.h"

namespace {

struct STObjets {
  cairo_surface_t* pSurface;
  cairo_t* pCairo;
  PangoLayout* pLayout;
};

__attribute__((noinline)) void Dessine(bool bFuite) {
  klvm::PrepareBibliothequesTexte();
  STObjets st{};
  st.pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 40);
  st.pCairo = cairo_create(st.pSurface);
  st.pLayout = pango_cairo_create_layout(st.pCairo);
  PangoFontDescription* pPolice = pango_font_description_from_string("Arial 12");
  pango_layout_set_font_description(st.pLayout, pPolice);
  pango_font_description_free(pPolice);
  pango_layout_set_text(st.pLayout, "Total 1 250,00", -1);
  pango_cairo_show_layout(st.pCairo, st.pLayout);
  if (bFuite) {
    // no copy of the pointers may stay where the checker looks
    std::memset(static_cast<void*>(&st), 0, sizeof st);
    asm volatile("" : : "r"(&st) : "memory");
    return;
  }
  g_object_unref(st.pLayout);
  cairo_destroy(st.pCairo);
  cairo_surface_destroy(st.pSurface);
}

}  // namespace

int main(int argc, char** argv) {
  Dessine(argc > 1 && std::strcmp(argv[1], "fuite") == 0);
  return 0;
}
