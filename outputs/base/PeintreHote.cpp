/*
 * Wraps the creation of painters, images and surfaces, so that callers needing a surface don't
 * handle the painter's reference themselves.
 */
#include "outputs/base/PeintreHote.h"

#include "foundation/host/PNT.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/IVMPrincipal.h"

IMainPnt* PRN_pclCreePeintre(CXError* pclErreur) { return PNT_pclCreePeintre(pclErreur); }

IImageHote* PRN_pclCreeImageHote(CXError* pclErreur) { return PNT_pCreeImage(0, pclErreur, 0); }

ISurfaceHote* PRN_pclCreeSurfaceHote(int32_t nLargeur, int32_t nHauteur, int nGenre) {
  IMainPnt* pclPeintre = PNT_pclCreePeintre(nullptr);
  if (pclPeintre == nullptr) return nullptr;
  const int32_t anTaille[2] = {nLargeur, nHauteur};
  ISurfaceHote* pclSurface = pclPeintre->hCreeSurface(anTaille, nGenre);
  // The reference taken above is given back whether or not the surface was created.
  pclPeintre->vLibere();
  return pclSurface;
}
