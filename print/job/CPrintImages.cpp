// The image calls of the print job. Without the host's report manager the measuring output
// loads and places the image and the job records it as an image command for the worker.
#include "foundation/images/CKLMemoImage.h"
#include "foundation/messages/MSG.h"
#include "outputs/base/COutput.h"
#include "outputs/images/CImageExt.h"
#include "platform/vm/api/IImageHote.h"
#include "print/commands/CCmd.h"
#include "print/job/CPrint.h"
#include "print/job/CPrintEnregistrement.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

constexpr uint32_t MSG_IMAGE_NON_CHARGEE = 8336;

// The eight doubles come second coordinate first (y1, x1, y2, x2, then the source likewise);
// the outputs take them in the caller's order.
struct STRectImage {
  explicit STRectImage(const double ad[8])
      : x1(ad[1]), y1(ad[0]), x2(ad[3]), y2(ad[2]), sx1(ad[5]), sy1(ad[4]), sx2(ad[7]), sy2(ad[6]) {}
  double x1, y1, x2, y2, sx1, sy1, sx2, sy2;
};

}  // namespace

BOOL CPrint::__bEnregistreImage(CImageExt* pclImage) {
  const BOOL bOk = __bEnregistre(CMD_IMAGE, 1, [&](CCmd& cmd) { cmd.bAjouteParamObjetCompte(pclImage); });
  pclImage->Release();
  return bOk;
}

template <typename F>
BOOL CPrint::__bImprimeImageSortie(CXError* pclErreur, F&& charge) {
  if (m_bAnnule.load() || !bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return FALSE;
  COutput* pclCourante = pGetSortieCourante();
  if (pclCourante != nullptr) pclCourante->bInitialiseExport();
  COutput* pclMesure = pGetSortieMesure();
  CImageExt* pclImage = pclMesure != nullptr ? charge(*pclMesure) : nullptr;
  if (pclImage == nullptr) {
    // the caller learns why nothing was printed
    const CTString clTexte = MSG_CTStringMessage(&gstModuleDef, MSG_IMAGE_NON_CHARGEE);
    if (pclErreur != nullptr) {
      pclErreur->AjouteMessage(clTexte.pszGetTexte());
      pclErreur->SetNiveau(3);
    } else {
      PRN_SignaleErreur(clTexte.pszGetTexte());
    }
    return FALSE;
  }
  return __bEnregistreImage(pclImage);
}

BOOL CPrint::bImprimeImage(int /*a*/, int /*b*/, int /*c*/, int /*nAffichage*/, const double /*ad*/[8],
                           CXError* pclErreur) {
  // no output of this library builds an image from the three words of the host's loader
  return __bImprimeImageSortie(pclErreur, [](COutput& clSortie) -> CImageExt* {
    clSortie.nReserve120();
    return nullptr;
  });
}

BOOL CPrint::bImprimeImageMemoire(const WCHAR* pszNom, int nAffichage, const double ad[8], CXError* pclErreur) {
  const STRectImage r(ad);
  return __bImprimeImageSortie(pclErreur, [&](COutput& clSortie) {
    return clSortie.pclChargeImageFichierMode(pszNom, nAffichage, r.x1, r.y1, r.x2, r.y2, r.sx1, r.sy1, r.sx2, r.sy2);
  });
}

BOOL CPrint::bImprimeImageMode(CKLMemoImage* pclMemo, int nAffichage, const double ad[8], CXError* pclErreur) {
  const STRectImage r(ad);
  return __bImprimeImageSortie(pclErreur, [&](COutput& clSortie) -> CImageExt* {
    if (pclMemo == nullptr) return nullptr;
    STDescripteurImage stDescripteur;
    stDescripteur.pszNom = pclMemo->pszGetNomFichier();
    stDescripteur.pclImage = pclMemo->pclGetImage();
    stDescripteur.pOctets = pclMemo->GetContenu().pGetBuffer();
    stDescripteur.nOctets = pclMemo->GetContenu().nGetOctets();
    return clSortie.pclChargeImageDescripteurMode(&stDescripteur, nAffichage, r.x1, r.y1, r.x2, r.y2, r.sx1, r.sy1,
                                                  r.sx2, r.sy2);
  });
}

BOOL CPrint::bImprimeImageModeEx(IObjetImage* pclDessin, int nAffichage, const double ad[8], CXError* pclErreur) {
  const STRectImage r(ad);
  return __bImprimeImageSortie(pclErreur, [&](COutput& clSortie) {
    return clSortie.pclChargeImageValeurMode(pclDessin, nAffichage, r.x1, r.y1, r.x2, r.y2, r.sx1, r.sy1, r.sx2,
                                             r.sy2);
  });
}
