// Start and end of the font and text libraries, as seen from the painter and the page writers.
//
// pango loads fontconfig's configuration on a start-up thread of its own, and the first layout
// waits for it behind glib's locks, which a thread checker does not see through. Loaded first on
// the caller's thread, the configuration is in place before that thread exists.
//
// The libraries keep a default font map per thread, with the fonts and patterns it looked up. A
// thread's map goes when the thread ends; the exiting thread's is released at exit with the
// painter's own, so that a leak checker finds nothing of them (fontconfig points into a pattern by
// offsets: a live pattern looks leaked).
#pragma once
#include <mutex>

#include "platform/win/CVerrouRecursif.h"

typedef struct _PangoFontMap PangoFontMap;

namespace klvm {

// One thread at a time draws and measures on the painter's surfaces and images (text layouts,
// metrics, fonts and cairo's drawing): the surfaces share the fonts' descriptions and one font
// map, which pango does not guard. A PDF document lays its texts out on a font map of its own
// and takes its own lock (CDessinPdf); what it shares with the surfaces below that (fontconfig,
// cairo's font caches, FreeType's faces) those libraries guard themselves.
std::unique_lock<CVerrouRecursif> VerrouPeintre();

// Called before text is first laid out or a font map made; does its work once.
void PrepareBibliothequesTexte();

// The font map the painter's surfaces share (lent; used under VerrouPeintre): fonts are looked up
// once for the process, and pango's matching threads hand their results to a map that outlives
// every surface. Released at exit.
PangoFontMap* pCarteTexte();

}  // namespace klvm
