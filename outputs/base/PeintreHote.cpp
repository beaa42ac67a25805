#include "outputs/base/PeintreHote.h"

#include "foundation/host/HostServices.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/IVMPrincipal.h"

IMainPnt* PRN_pclCreePeintre(CXError* pclErreur) {
  if (g_pclVMPrincipal == nullptr) return nullptr;
  return static_cast<IMainPnt*>(
      g_pclVMPrincipal->pclCreeObjetModule(IMainPnt::GENRE, IMainPnt::MODULE, IMainPnt::CLASSE, pclErreur));
}

IImageHote* PRN_pclCreeImageHote(CXError* pclErreur) {
  IMainPnt* pclPeintre = PRN_pclCreePeintre(pclErreur);
  if (pclPeintre == nullptr) return nullptr;
  IImageHote* pclImage = pclPeintre->pCreeImage(0, 0, 0);
  pclPeintre->vLibere();
  return pclImage;
}

ISurfaceHote* PRN_pclCreeSurfaceHote(int32_t nLargeur, int32_t nHauteur) {
  IMainPnt* pclPeintre = PRN_pclCreePeintre(nullptr);
  if (pclPeintre == nullptr) return nullptr;
  const int32_t anTaille[2] = {nLargeur, nHauteur};
  ISurfaceHote* pclSurface = pclPeintre->hCreeSurface(anTaille, IMainPnt::SURFACE_IMAGE);
  pclPeintre->vLibere();
  return pclSurface;
}
