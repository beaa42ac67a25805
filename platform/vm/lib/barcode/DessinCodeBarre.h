// Drawing a barcode with zint's vector symbol on a cairo context: the bars fill the rectangle,
// and the human-readable text keeps the proportions of its font.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace klvm {

// A rectangle in the context's user units.
struct STRectCodeBarre {
  double dX = 0.0, dY = 0.0, dLargeur = 0.0, dHauteur = 0.0;
};

// Draws the barcode of the value (UTF-8) in zint's symbology over the rectangle, its bars in
// the colour (0x00BBGGRR) on a white quiet zone, with its text when asked. Call it under
// VerrouPeintre. False, with zint's reason when it refused the value, and nothing drawn, for an
// empty value or rectangle or a value zint cannot encode.
bool CODEBARRE_bDessine(cairo_t* pCairo, const STRectCodeBarre& rc, int nSymbologie, std::string_view sValeur,
                        uint32_t nCouleur, bool bTexte, std::string* psErreur = nullptr);

}  // namespace klvm
