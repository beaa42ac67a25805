// The host painter's lines and rectangles: stroked with the pen's colour, width, ends and corners,
// and nothing for fewer than two points, for a pen record of another size or on a surface that
// only measures.
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/STParamMesure.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "platform/vm/lib/painter/CSurfaceHote.h"

namespace {

// The pixel as 0x00BBGGRR.
uint32_t nPixel(klvm::CSurfaceHote& cl, int x, int y) {
  cairo_surface_t* p = cl.pGetSurface();
  // Cairo may still hold drawing back, so it is flushed before the pixels are read straight from
  // memory.
  cairo_surface_flush(p);
  // The stride counts bytes, so the row is found on the byte pointer before it is read as 32-bit
  // words.
  const unsigned char* pLigne = cairo_image_surface_get_data(p) + y * cairo_image_surface_get_stride(p);
  const uint32_t n = reinterpret_cast<const uint32_t*>(pLigne)[x];  // ARGB in a native word
  // Red and blue change places and alpha is dropped: opaque red, 0xFFFF0000, comes out as
  // 0x000000FF, the same order as the pen and brush colours.
  return ((n & 0xFF) << 16) | (n & 0xFF00) | ((n >> 16) & 0xFF);
}

// A pen record with its unnamed fields zero. The size must be TAILLE for the record to count as a
// pen, and the width is given both as an integer and as a double.
STParamMesure stPlume(int nEpaisseur, COLORREF nCouleur, int32_t nExtremites = STParamMesure::EXTREMITE_PLATE) {
  STParamMesure st{};
  st.nTaille = STParamMesure::TAILLE;
  st.nEpaisseur = nEpaisseur;
  st.nCouleur = nCouleur;
  st.nExtremites = nExtremites;
  st.dEpaisseur = nEpaisseur;
  return st;
}

TEST(SurfaceLignes, JoinedLinesAreDrawnInTheirColourAndWidth) {
  klvm::CPeintre clPeintre;
  const int32_t anTaille[2] = {40, 40};
  ISurfaceHote* pcl = clPeintre.hCreeSurface(anTaille, IMainPnt::SURFACE_IMAGE);
  ASSERT_NE(pcl, nullptr);
  auto& clSurface = *static_cast<klvm::CSurfaceHote*>(pcl);
  // White everywhere first, so that an unpainted pixel reads as exactly 0x00FFFFFF.
  pcl->vRemplitRectangle(RECT{0, 0, 40, 40}, CBrosse(0x00FFFFFF));
  const POINT at[] = {{5, 10}, {35, 10}, {35, 30}};
  // Four wide and centred on y = 10, the first segment covers rows 8 to 11: row 11 is red, row 14
  // is not.
  pcl->vDessinePolyligne(at, 3, stPlume(4, 0x000000FF));
  EXPECT_EQ(nPixel(clSurface, 20, 10), 0x000000FFu) << "on the first segment";
  EXPECT_EQ(nPixel(clSurface, 20, 11), 0x000000FFu) << "within its width";
  EXPECT_EQ(nPixel(clSurface, 20, 14), 0x00FFFFFFu) << "beyond its width";
  EXPECT_EQ(nPixel(clSurface, 35, 20), 0x000000FFu) << "on the second segment";
  EXPECT_EQ(nPixel(clSurface, 20, 25), 0x00FFFFFFu) << "the path is not closed nor filled";
  // a single point draws nothing
  const POINT atSeul[] = {{20, 25}};
  pcl->vDessinePolyligne(atSeul, 1, stPlume(4, 0x000000FF));
  pcl->vDessinePolyligne(nullptr, 2, stPlume(4, 0x000000FF));
  // nor a record that is not a pen of this size
  STParamMesure stAutre = stPlume(4, 0x000000FF);
  stAutre.nTaille = 60;
  pcl->vDessineLigne(POINT{5, 25}, POINT{35, 25}, stAutre);
  // The lone point sits on this pixel and the refused line would run through it, so white here
  // answers for both.
  EXPECT_EQ(nPixel(clSurface, 20, 25), 0x00FFFFFFu);
  pcl->vLibere();

  ISurfaceHote* pclMesure = clPeintre.hCreeSurface(anTaille, IMainPnt::SURFACE_MESURE);
  pclMesure->vDessinePolyligne(at, 3, stPlume(4, 0x000000FF));  // nothing to draw on, no crash
  pclMesure->vDessineRectangle(RECT{0, 0, 10, 10}, nullptr, nullptr);
  pclMesure->vLibere();
}

TEST(SurfaceLignes, ThePenDecidesTheLineEnds) {
  klvm::CPeintre clPeintre;
  const int32_t anTaille[2] = {40, 40};
  struct STCas {
    const char* pszCas;
    int32_t nExtremites;
    bool bAuDela;  // paints past the end point
  };
  for (const STCas& c : {STCas{"flat", STParamMesure::EXTREMITE_PLATE, false},
                         STCas{"round", STParamMesure::EXTREMITE_RONDE, true},
                         STCas{"square", STParamMesure::EXTREMITE_CARREE, true}}) {
    SCOPED_TRACE(c.pszCas);
    // Each case gets its own surface, so that paint left past the ends by one cannot pass for
    // another's.
    ISurfaceHote* pcl = clPeintre.hCreeSurface(anTaille, IMainPnt::SURFACE_IMAGE);
    ASSERT_NE(pcl, nullptr);
    auto& clSurface = *static_cast<klvm::CSurfaceHote*>(pcl);
    pcl->vRemplitRectangle(RECT{0, 0, 40, 40}, CBrosse(0x00FFFFFF));
    // Half the width of 8 is 4, so round or square ends reach from x = 6 to 34, while flat ones
    // stop at 10 and 30. The pixels at 7 and 32 lie between the two.
    pcl->vDessineLigne(POINT{10, 20}, POINT{30, 20}, stPlume(8, 0x00000000, c.nExtremites));
    // The middle is painted in every case, so a white pixel past the end means a flat end and not
    // a missing line.
    EXPECT_EQ(nPixel(clSurface, 20, 20), 0x00000000u);
    EXPECT_EQ(nPixel(clSurface, 32, 20) == 0x00000000u, c.bAuDela);
    EXPECT_EQ(nPixel(clSurface, 7, 20) == 0x00000000u, c.bAuDela);
    pcl->vLibere();
  }
}

TEST(SurfaceLignes, ARectangleIsFilledWithItsBrushAndOutlinedWithItsPen) {
  klvm::CPeintre clPeintre;
  const int32_t anTaille[2] = {40, 40};
  ISurfaceHote* pcl = clPeintre.hCreeSurface(anTaille, IMainPnt::SURFACE_IMAGE);
  ASSERT_NE(pcl, nullptr);
  auto& clSurface = *static_cast<klvm::CSurfaceHote*>(pcl);
  pcl->vRemplitRectangle(RECT{0, 0, 40, 40}, CBrosse(0x00FFFFFF));
  const CBrosse clVert(0x0000FF00);
  const STParamMesure stRouge = stPlume(2, 0x000000FF);
  // Two wide and centred on the edges, the outline covers 4 and 5 on the near sides, 34 and 35 on
  // the far ones.
  pcl->vDessineRectangle(RECT{5, 5, 35, 35}, &clVert, &stRouge);
  EXPECT_EQ(nPixel(clSurface, 20, 20), 0x0000FF00u) << "inside";
  for (const POINT& pt : {POINT{20, 5}, POINT{35, 20}, POINT{20, 34}, POINT{5, 20}, POINT{5, 5}})
    EXPECT_EQ(nPixel(clSurface, pt.x, pt.y), 0x000000FFu) << pt.x << "," << pt.y << ": an edge or a corner";
  EXPECT_EQ(nPixel(clSurface, 2, 2), 0x00FFFFFFu) << "outside";
  // without a pen no outline, and without a brush the inside stays
  pcl->vDessineRectangle(RECT{5, 5, 35, 35}, &clVert, nullptr);
  // This pixel was red from the first outline: green shows that the fill reaches the top edge and
  // that no outline followed it.
  EXPECT_EQ(nPixel(clSurface, 20, 5), 0x0000FF00u);
  const STParamMesure stBleu = stPlume(2, 0x00FF0000);
  pcl->vDessineRectangle(RECT{10, 10, 30, 30}, nullptr, &stBleu);
  EXPECT_EQ(nPixel(clSurface, 20, 10), 0x00FF0000u);
  // The green is what the previous fill left.
  EXPECT_EQ(nPixel(clSurface, 20, 20), 0x0000FF00u);
  pcl->vLibere();
}

}  // namespace
