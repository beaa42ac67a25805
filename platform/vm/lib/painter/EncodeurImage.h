// Writing the painter's pictures to files: GIF (the format code 4 of the host's image save),
// with the colours quantised to one palette of 256 and the picture laid on white.
#pragma once
#include <cairo.h>

#include <string>

namespace klvm {

// Image formats of the host's save operation.
enum : int { FORMAT_SAUVE_GIF = 4 };

// Creates the file (never over an existing one) and writes the surface into it; false, with no
// file left behind, on any failure.
bool bEcritGif(cairo_surface_t* pSurface, const std::string& sChemin);

}  // namespace klvm
