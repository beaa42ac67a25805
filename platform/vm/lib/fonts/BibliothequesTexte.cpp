#include "platform/vm/lib/fonts/BibliothequesTexte.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cstdlib>
#include <mutex>

namespace klvm {

std::unique_lock<CVerrouRecursif> VerrouPeintre() {
  static CVerrouRecursif s_verrou;
  return std::unique_lock<CVerrouRecursif>(s_verrou);
}

namespace {
PangoFontMap* g_pCarte = nullptr;
}  // namespace

void PrepareBibliothequesTexte() {
  static std::once_flag s_fUneFois;
  std::call_once(s_fUneFois, [] {
    FcInit();
    g_pCarte = pango_cairo_font_map_new();
    // fontconfig itself stays loaded: its end (FcFini) refuses to run while a font set of any
    // map still holds its caches
    std::atexit([] {
      const auto verrou = VerrouPeintre();
      pango_cairo_font_map_set_default(nullptr);
      g_object_unref(g_pCarte);
      g_pCarte = nullptr;
    });
  });
}

PangoFontMap* pCarteTexte() {
  PrepareBibliothequesTexte();
  return g_pCarte;
}

}  // namespace klvm
