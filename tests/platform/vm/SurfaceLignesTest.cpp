// The host painter's joined lines: drawn in their colour and pen width along the points, and
// nothing for fewer than two points or on a surface that only measures.
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "platform/vm/lib/painter/CSurfaceHote.h"

namespace {

// The pixel as 0x00BBGGRR.
uint32_t nPixel(klvm::CSurfaceHote& cl, int x, int y) {
  cairo_surface_t* p = cl.pGetSurface();
  cairo_surface_flush(p);
  const unsigned char* pLigne = cairo_image_surface_get_data(p) + y * cairo_image_surface_get_stride(p);
  const uint32_t n = reinterpret_cast<const uint32_t*>(pLigne)[x];  // ARGB in a native word
  return ((n & 0xFF) << 16) | (n & 0xFF00) | ((n >> 16) & 0xFF);
}

TEST(SurfaceLignes, JoinedLinesAreDrawnInTheirColourAndWidth) {
  klvm::CPeintre clPeintre;
  const int32_t anTaille[2] = {40, 40};
  ISurfaceHote* pcl = clPeintre.hCreeSurface(anTaille, IMainPnt::SURFACE_IMAGE);
  ASSERT_NE(pcl, nullptr);
  auto& clSurface = *static_cast<klvm::CSurfaceHote*>(pcl);
  pcl->vRemplitRectangle(RECT{0, 0, 40, 40}, CBrosse(0x00FFFFFF));
  const POINT at[] = {{5, 10}, {35, 10}, {35, 30}};
  pcl->vDessineLignes(at, 3, 4, 0x000000FF);
  EXPECT_EQ(nPixel(clSurface, 20, 10), 0x000000FFu) << "on the first segment";
  EXPECT_EQ(nPixel(clSurface, 20, 11), 0x000000FFu) << "within its width";
  EXPECT_EQ(nPixel(clSurface, 20, 14), 0x00FFFFFFu) << "beyond its width";
  EXPECT_EQ(nPixel(clSurface, 35, 20), 0x000000FFu) << "on the second segment";
  EXPECT_EQ(nPixel(clSurface, 20, 25), 0x00FFFFFFu) << "the path is not closed nor filled";
  // a single point draws nothing
  const POINT atSeul[] = {{20, 25}};
  pcl->vDessineLignes(atSeul, 1, 4, 0x000000FF);
  pcl->vDessineLignes(nullptr, 2, 4, 0x000000FF);
  EXPECT_EQ(nPixel(clSurface, 20, 25), 0x00FFFFFFu);
  pcl->vLibere();

  ISurfaceHote* pclMesure = clPeintre.hCreeSurface(anTaille, IMainPnt::SURFACE_MESURE);
  pclMesure->vDessineLignes(at, 3, 4, 0x000000FF);  // nothing to draw on, no crash
  pclMesure->vLibere();
}

}  // namespace
