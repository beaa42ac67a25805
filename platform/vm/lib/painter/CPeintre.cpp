/*
 * Hands out the host's drawing surfaces and images, and registers a factory that makes a new
 * painter at each call. Requests it refuses come back as null.
 */
#include "platform/vm/lib/painter/CPeintre.h"

#include <cstdlib>

#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CImageHote.h"
#include "platform/vm/lib/painter/CSurfaceHote.h"

namespace klvm {

IImageHote* CPeintre::pCreeImage(int, int, int) { return new CImageHote; }

ISurfaceHote* CPeintre::hCreeSurface(const int32_t anTaille[2], int nGenre) {
  if (anTaille == nullptr || anTaille[0] < 0 || anTaille[1] < 0) return nullptr;
  // Tested before the size limits: a measuring surface allocates no pixels, so it may be larger
  // than they allow.
  if (nGenre == IMainPnt::SURFACE_MESURE) return new CSurfaceHote(anTaille[0], anTaille[1], eFondSurface::Mesure);
  // 4096 by 4096 is exactly PIXELS_MAX and passes; 4096 by 4097 is refused.
  if (anTaille[0] > COTE_MAX || anTaille[1] > COTE_MAX || int64_t(anTaille[0]) * anTaille[1] > PIXELS_MAX) return nullptr;
  return new CSurfaceHote(anTaille[0], anTaille[1],
                          nGenre == IMainPnt::SURFACE_IMAGE ? eFondSurface::Transparent : eFondSurface::Blanc);
}

IImageHote* CPeintre::pCreeImageDepuisSource(IBitmapHote* pclSource) {
  // The cast gives null for a null source as well as for another bitmap class.
  auto* pcl = dynamic_cast<CBitmapHote*>(pclSource);
  if (pcl == nullptr) return nullptr;
  // a copy: the source's pixels may change after this
  cairo_surface_t* p = pSurfaceRedimensionnee(pcl->pGetSurface(), pcl->nGetLargeur(), pcl->nGetHauteur());
  if (p == nullptr) return nullptr;
  auto* pclImage = new CImageHote(p, eFormatImage::Inconnu);
  cairo_surface_destroy(p);
  return pclImage;
}

void EnregistrePeintre(CVMPrincipal& clPrincipal) {
  setenv("FONTCONFIG_FILE", KLVM_FONTS_CONF, 0);
  clPrincipal.EnregistreClasse(IMainPnt::CLASSE, IMainPnt::MODULE, [](int, CXError*) -> void* {
    // Cast before the pointer becomes void*, which keeps no type to adjust the address from later.
    return static_cast<IMainPnt*>(new CPeintre);
  });
}

}  // namespace klvm
