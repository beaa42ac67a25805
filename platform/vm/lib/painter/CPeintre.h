// The stand-in host's painter "MainPnt": drawing surfaces and host images.
#pragma once
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/lib/painter/CCompteHote.h"

namespace klvm {

class CVMPrincipal;

class CPeintre final : public CCompteHote<IMainPnt> {
 public:
  // The largest picture surface made: 2^24 pixels (64 MiB at four bytes a pixel), no side longer
  // than cairo draws. A caller refused tries smaller: a document page measured in thousandths of
  // a millimetre is rendered at a fraction of that measure.
  static constexpr int64_t PIXELS_MAX = int64_t(1) << 24;
  static constexpr int32_t COTE_MAX = 32767;

  IImageHote* pCreeImage(int a, int b, int c) override;
  ISurfaceHote* hCreeSurface(const int32_t anTaille[2], int nGenre) override;
  IImageHote* pCreeImageDepuisSource(IBitmapHote* pclSource) override;
};

// Registers "MainPnt" (module 61) with the host's main service. Fonts are measured with the
// project's font configuration: FONTCONFIG_FILE is set to it when the environment gives none.
void EnregistrePeintre(CVMPrincipal& clPrincipal);

}  // namespace klvm
