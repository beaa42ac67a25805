// Charts read back from a PDF page's pixels: the page rendered with pdftoppm, colours compared
// with a tolerance for the rasteriser's edges, and the bars of a bar chart measured.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GrandLivrePdf.h"

namespace klgraphe {

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  uint32_t rgb(int x, int y) const {
    const uint8_t* p = &px[(size_t(y) * w + x) * 3];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
};

// A binary PPM as pdftoppm writes it.
inline bool bLitPpm(const std::string& sChemin, Image& im) {
  std::ifstream f(sChemin, std::ios::binary);
  std::string sMagique;
  int nMax = 0;
  if (!(f >> sMagique >> im.w >> im.h >> nMax) || sMagique != "P6" || nMax != 255) return false;
  f.get();
  im.px.resize(size_t(im.w) * im.h * 3);
  return bool(f.read(reinterpret_cast<char*>(im.px.data()), std::streamsize(im.px.size())));
}

// Page n of the PDF at the resolution; empty when it cannot be rendered.
inline Image Page(const std::string& sPdf, int nPage, int nDpi, const std::string& sPrefixe) {
  const std::string sPage = std::to_string(nPage);
  const auto st = klgrandlivre::Lance("pdftoppm -r " + std::to_string(nDpi) + " -singlefile -f " + sPage + " -l " + sPage +
                                      " " + klgrandlivre::Cite(sPdf) + " " + klgrandlivre::Cite(sPrefixe));
  Image im;
  EXPECT_EQ(st.nCode, 0) << st.sTexte;
  EXPECT_TRUE(bLitPpm(sPrefixe + ".ppm", im));
  return im;
}

// The number of pictures that pdfimages lists on page n of the PDF; -1 when it cannot list them.
inline int nImagesPage(const std::string& sPdf, int nPage) {
  const auto st = klgrandlivre::Lance("pdfimages -list " + klgrandlivre::Cite(sPdf));
  if (st.nCode != 0) return -1;
  std::istringstream flux(st.sTexte);
  int n = 0;
  for (std::string sLigne; std::getline(flux, sLigne);) {
    std::istringstream mots(sLigne);
    int nPageLigne = 0;
    if (mots >> nPageLigne && nPageLigne == nPage) ++n;
  }
  return n;
}

// Same colour (0xRRGGBB) within the tolerance on each channel.
inline bool bProche(uint32_t a, uint32_t b, int nTolerance = 24) {
  for (int s : {16, 8, 0})
    if (std::abs(int(a >> s & 0xFF) - int(b >> s & 0xFF)) > nTolerance) return false;
  return true;
}

// The heights in pixels, left to right, of the bars of that colour between columns xMin and
// xMax: the runs of columns standing on the lowest row of the colour (legend squares stand
// higher).
inline std::vector<double> HauteursBarres(const Image& im, uint32_t nCouleur, int xMin, int xMax) {
  int yBas = -1;
  for (int y = 0; y < im.h; ++y)
    for (int x = xMin; x < xMax; ++x)
      if (bProche(im.rgb(x, y), nCouleur)) yBas = std::max(yBas, y);
  std::vector<double> tab;
  if (yBas <= 0) return tab;
  for (int x = xMin; x < xMax;) {
    if (!bProche(im.rgb(x, yBas - 1), nCouleur)) {
      ++x;
      continue;
    }
    const int x0 = x;
    while (x < xMax && bProche(im.rgb(x, yBas - 1), nCouleur)) ++x;
    const int xm = (x0 + x) / 2;
    int y = yBas;
    while (y > 0 && bProche(im.rgb(xm, y - 1), nCouleur)) --y;
    tab.push_back(yBas + 1 - y);
  }
  return tab;
}

}  // namespace klgraphe
