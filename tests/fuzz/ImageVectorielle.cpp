// Arbitrary bytes as a picture file loaded with the document option: an SVG drawing or a PDF
// document loads as a vector picture of a positive size with no bitmap of its own (one rendered
// on request, within the painter's limits), and each page (a few) renders into a small picture
// surface as a picture of exactly the size asked, or not at all.
#include <cairo.h>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define KL_FUZZ_LSAN 1
#endif
#endif

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/painter/CImageHote.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "platform/vm/lib/painter/CSurfaceHote.h"

namespace {

constexpr int COTE = 32;

void Rend(klvm::CImageHote& clImage, klvm::CPeintre& clPeintre, int nGenre) {
  const int32_t anTaille[2] = {COTE, COTE};
  ISurfaceHote* pclBitmap = clPeintre.hCreeSurface(anTaille, nGenre);
  IImageHote* pclRendu = clImage.pclRendDans(pclBitmap, anTaille);
  pclBitmap->vLibere();
  if (pclRendu == nullptr) return;
  auto* pcl = static_cast<klvm::CImageHote*>(pclRendu);
  if (pcl->pGetSurface() == nullptr || pcl->nGetLargeur() != COTE || pcl->nGetHauteur() != COTE) std::abort();
  pclRendu->vLibere();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("FONTCONFIG_FILE", KLVM_FONTS_CONF, 0);
  // fontconfig keeps a few bytes of the configuration it parses for the life of the process;
  // the fuzzer's leak check has no whole stacks to tell them by
#ifdef KL_FUZZ_LSAN
  __lsan_disable();
#endif
  klvm::PrepareBibliothequesTexte();
#ifdef KL_FUZZ_LSAN
  __lsan_enable();
#endif
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
  if (n > (1u << 18)) return 0;
  auto* pclImage = new klvm::CImageHote;
  if (pclImage->bChargeOctets(std::vector<uint8_t>(p, p + n), IImageHote::CHARGE_DOCUMENT) &&
      pclImage->bEstVectorielle()) {
    if (pclImage->nGetLargeur() <= 0 || pclImage->nGetHauteur() <= 0 || pclImage->bTest() ||
        pclImage->pGetBitmap(0, 0) != nullptr)
      std::abort();
    // asked for a bitmap, the picture is rendered into one of the painter's largest size at most
    if (IBitmapHote* pclBitmap = pclImage->pGetBitmap(1, 0)) {
      const int64_t w = pclBitmap->nGetLargeur(), h = pclBitmap->nGetHauteur();
      if (w < 1 || h < 1 || w > klvm::CPeintre::COTE_MAX || h > klvm::CPeintre::COTE_MAX ||
          w * h > klvm::CPeintre::PIXELS_MAX)
        std::abort();
      pclBitmap->vLibere();
    }
    klvm::CPeintre clPeintre;
    for (uintptr_t nPage = 0; nPage < 4 && pclImage->bSetValeur(nPage); ++nPage)
      Rend(*pclImage, clPeintre, nPage % 2 ? IMainPnt::SURFACE_IMAGE_OPAQUE : IMainPnt::SURFACE_IMAGE);
  }
  pclImage->vLibere();
  return 0;
}
