// The text libraries keep a default font map per thread, with the fonts and patterns it looked
// up. A thread's map goes when the thread ends; the exiting thread's is released at exit, so that
// a leak checker finds nothing of it (fontconfig keeps pointers into a pattern as offsets, so a
// live pattern looks leaked).
#pragma once

namespace klvm {

// Called before text is first laid out; registers the release once.
void LibereCachesTexteALaSortie();

}  // namespace klvm
