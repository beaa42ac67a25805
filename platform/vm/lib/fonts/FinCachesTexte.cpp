#include "platform/vm/lib/fonts/FinCachesTexte.h"

#include <pango/pangocairo.h>

#include <cstdlib>
#include <mutex>

namespace klvm {

void LibereCachesTexteALaSortie() {
  static std::once_flag s_fUneFois;
  // fontconfig itself is left as it is: its end (FcFini) refuses to run while any font set
  // of another map, or pango's own start-up thread, still holds its caches
  std::call_once(s_fUneFois, [] { std::atexit([] { pango_cairo_font_map_set_default(nullptr); }); });
}

}  // namespace klvm
