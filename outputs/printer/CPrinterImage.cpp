// Images of the printer output: loaded from a name, a descriptor or an image object, placed in a
// destination with a source, scales, zoom and clamps, and measured in millimetres.
#include <algorithm>
#include <mutex>
#include <new>

#include "foundation/errors/CXError.h"
#include "foundation/objects/CObjetTenu.h"
#include "outputs/base/IOutputJob.h"
#include "outputs/base/PeintreHote.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/images/CImageExt.h"
#include "outputs/printer/CInfoDCTenue.h"
#include "outputs/printer/CPrinter.h"
#include "outputs/printer/CSourceImageContenu.h"
#include "outputs/printer/IPrinterJob.h"
#include "outputs/printer/PRNImprimante.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/win/WinMath.h"

namespace {

// Builds the images that the printer output draws, and measures images in millimetres. An image
// starts as a host image, loaded from a name or a descriptor or asked of an image object, and is
// wrapped in a CImageExt that carries its style and rectangles. Two placing routes follow: one
// derives scales from a wanted size, the other applies a display mode with a zoom and clamps the
// destination to the printable area. A loader that fails on the way releases its wrapper and
// returns null. In the conversions, axis 1 is horizontal and axis 0 vertical.
constexpr int IMAGE_REQUETE_A = 256;
constexpr int IMAGE_REQUETE_B = 32;
// Background passed to pclGetImageHote when the style mode is 2; with mode 1 the plain white below
// is passed instead.
constexpr COLORREF FOND_MODE_IMAGE = 0x00FF00FF;
constexpr COLORREF FOND_NORMAL = 0x00FFFFFF;
// Style source of the images built by pclCreeImageSource; the loaders take theirs from the caller
// or from PRN_nModeAffichageImage.
constexpr uint32_t SOURCE_CONTENU = 3;

bool bNomVide(const WCHAR* psz) { return psz == nullptr || *psz == 0; }

// A host image held for the length of a loader; released at the end whatever happens.
using CImageHoteTenue = CObjetTenu<IImageHote, &IImageHote::vLibere>;

// Returns the object with one reference already taken for the caller, who must release it or pass
// it on. The non-throwing new turns a lack of memory into null, which the callers test.
CImageExt* pclNouvelleImage() {
  auto* pcl = new (std::nothrow) CImageExt;
  if (pcl) pcl->AddRef();
  return pcl;
}

}  // namespace

// The conditional covers the whole && expression: 2 needs both a job and a non-zero image mode,
// and a missing job gives 1.
int CPrinter::__nStyleModeAffichage() { return m_pclJobImprimante && m_pclJobImprimante->nGetModeImage() ? 2 : 1; }

// --- placing -------------------------------------------------------------------------------------

void CPrinter::vCalculeEchelleImage(IStyleImage& clStyle, int nLargeur, int nHauteur, double dA, double dB,
                                    double* pdEchelleX, double* pdEchelleY) {
  // an image without pixels along an axis is not scaled along it
  const double dLargeurMm = dUniteVersMm(nLargeur, 1);
  const double dHauteurMm = dUniteVersMm(nHauteur, 0);
  // Wanted size over natural size: an image 40 mm wide with dA = 60 gives a factor of 1.5.
  const double dX = dLargeurMm != 0.0 ? dA / dLargeurMm : 1.0;
  const double dY = dHauteurMm != 0.0 ? dB / dHauteurMm : 1.0;
  if (pdEchelleX) *pdEchelleX = dX;
  if (pdEchelleY) *pdEchelleY = dY;
  // The style keeps its scale for an export or when either factor is 0, while the out pointers
  // have already received the computed values. pclPrepareImage reads such a 0 as no scaling.
  if (!__bSortieCouranteExport() && dX != 0.0 && dY != 0.0) clStyle.vSetEchelle(dX, dY);
}

// Sets the rectangles of an image whose scales are already known. The destination is converted
// from millimetres and moved by the margins, without the clamping that bPlaceImage applies. The
// same pointer comes back with no reference added or dropped, or null when there is no host image.
CImageExt* CPrinter::pclPrepareImage(CImageExt* pclImage, double dX1, double dY1, double dX2, double dY2, double dSX1,
                                     double dSY1, double dSX2, double dSY2, double dEchelleX, double dEchelleY,
                                     double dEpaisseur, double dCoinX, double dCoinY) {
  IImageHote* pclHote = pclImage ? pclImage->pGetImage() : nullptr;
  if (pclHote == nullptr) return nullptr;
  const int nGauche = nGetMargeGauche();
  const int nHaut = nGetMargeHaut();
  const RECT rcDestination{nMmVersUnite(1, dX1) + nGauche, nMmVersUnite(0, dY1) + nHaut, nMmVersUnite(1, dX2) + nGauche,
                           nMmVersUnite(0, dY2) + nHaut};
  pclImage->SetRectangleDestination(rcDestination);
  // Rounding needs a non-zero dEpaisseur and at least one positive corner value; one of the two is
  // enough.
  if (dEpaisseur != 0.0 && (dCoinX > 0 || dCoinY > 0))
    pclImage->SetRectangleArrondi(rcDestination, nMmVersUnite(1, dCoinX), nMmVersUnite(0, dCoinY));
  // Four zeros stand for the whole image, in its own pixels. bPlaceImage uses -1.0 in the first
  // coordinate for the same purpose.
  if (dSX1 == 0.0 && dSY1 == 0.0 && dSX2 == 0.0 && dSY2 == 0.0) {
    pclImage->SetRectangleSource(RECT{0, 0, pclHote->nGetLargeur(), pclHote->nGetHauteur()});
  } else {
    // a zero scale means no scaling
    const double dX = dEchelleX != 0.0 ? dEchelleX : 1.0;
    const double dY = dEchelleY != 0.0 ? dEchelleY : 1.0;
    // The source is given in millimetres of the scaled image, so dividing by the scale leads back
    // to the natural size: 30 mm at a scale of 1.5 lies 20 mm into the image. No margin is added,
    // since a source is relative to the image.
    pclImage->SetRectangleSource(RECT{nMmVersUnite(1, dSX1 / dX), nMmVersUnite(0, dSY1 / dY),
                                      nMmVersUnite(1, dSX2 / dX), nMmVersUnite(0, dSY2 / dY)});
  }
  return pclImage;
}

// Despite its prefix this returns the image pointer, or null without a host image. It leaves the
// reference count alone; __pclPlaceModeAffichage does the release on failure.
CImageExt* CPrinter::bPlaceImage(CImageExt* pclImage, int nZoom, double dX1, double dY1, double dX2, double dY2,
                                 double dSX1, double dSY1, double dSX2, double dSY2) {
  IImageHote* pclHote = pclImage ? pclImage->pGetImage() : nullptr;
  if (pclHote == nullptr) return nullptr;
  // Without a device description the margins and usable sizes are all 0, so both clamps collapse
  // and the destination becomes an empty rectangle at 0, 0.
  CInfoDCTenue info(*this);
  const int nL = info ? info->nGetMargeGauche() : 0;
  const int nT = info ? info->nGetMargeHaut() : 0;
  const int nW = info ? info->nGetLargeurUtile() : 0;
  const int nH = info ? info->nGetHauteurUtile() : 0;
  // std::clamp needs an upper bound that is not below the lower one, and the max keeps this true
  // even for a negative usable width. With a margin of 50 and a usable width of 1000, x stays
  // within 50 to 1050.
  auto nBorneX = [&](int n) { return std::clamp(n, nL, std::max(nL, nL + nW)); };
  auto nBorneY = [&](int n) { return std::clamp(n, nT, std::max(nT, nT + nH)); };
  RECT rc;
  rc.left = nBorneX(nMmVersUnite(1, dX1) + nL);
  rc.top = nBorneY(nMmVersUnite(0, dY1) + nT);
  // A dX2 of -1.0 means that no far corner was given. The size then comes from the pixels and the
  // zoom, counted from the already clamped corner: 400 pixels at a zoom of 50 give a width of 200.
  if (dX2 == -1.0) {
    rc.right = rc.left + MulDiv(pclHote->nGetLargeur(), nZoom, 100);
    rc.bottom = rc.top + MulDiv(pclHote->nGetHauteur(), nZoom, 100);
  } else {
    rc.right = nMmVersUnite(1, dX2) + nL;
    rc.bottom = nMmVersUnite(0, dY2) + nT;
  }
  // Clamping shortens the destination and leaves the source rectangle set below as requested, so
  // the two can end up with different proportions.
  rc.right = nBorneX(rc.right);
  rc.bottom = nBorneY(rc.bottom);
  pclImage->SetRectangleDestination(rc);
  if (dSX1 == -1.0) {
    pclImage->SetRectangleSource(RECT{0, 0, pclHote->nGetLargeur(), pclHote->nGetHauteur()});
  } else {
    pclImage->SetRectangleSource(
        RECT{nMmVersUnite(1, dSX1), nMmVersUnite(0, dSY1), nMmVersUnite(1, dSX2), nMmVersUnite(0, dSY2)});
  }
  return pclImage;
}

// Takes over the caller's reference: on success it goes back with the pointer, on failure it is
// released here. The caller must not use pclImage after a null result.
CImageExt* CPrinter::__pclPlaceModeAffichage(CImageExt* pclImage, int nZoom, double dX1, double dY1, double dX2,
                                             double dY2, double dSX1, double dSY1, double dSX2, double dSY2) {
  if (bPlaceImage(pclImage, nZoom, dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2) != nullptr) return pclImage;
  pclImage->Release();
  return nullptr;
}

// Follows the same ownership rule as __pclPlaceModeAffichage. The scales are computed first
// because pclPrepareImage needs them to convert the source. The image must already hold a host
// image, since its size is read without a test.
CImageExt* CPrinter::__pclPlaceEchelle(CImageExt* pclImage, double dX1, double dY1, double dX2, double dY2, double dA,
                                       double dB, double dSX1, double dSY1, double dSX2, double dSY2, double dEpaisseur,
                                       double dCoinX, double dCoinY) {
  double dEchelleX = 1.0, dEchelleY = 1.0;
  IImageHote* pclHote = pclImage->pGetImage();
  vCalculeEchelleImage(pclImage->GetStyle(), pclHote->nGetLargeur(), pclHote->nGetHauteur(), dA, dB, &dEchelleX,
                       &dEchelleY);
  if (pclPrepareImage(pclImage, dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2, dEchelleX, dEchelleY, dEpaisseur, dCoinX,
                      dCoinY) != nullptr)
    return pclImage;
  pclImage->Release();
  return nullptr;
}

// --- loaders -------------------------------------------------------------------------------------

CImageExt* CPrinter::__pclChargeImageNom(const WCHAR* pszNom, BOOL bAvecErreur, int nSource, int nMode) {
  CImageExt* pclImage = pclNouvelleImage();
  if (pclImage == nullptr) return nullptr;
  pclImage->GetStyle().vSetSource(uint32_t(nSource));
  pclImage->GetStyle().vSetMode(uint32_t(nMode));
  // the reason of a failed load is not reported
  _CXErrorModule9 clErreur;
  CImageHoteTenue clHote(PRN_pclCreeImageHote(nullptr));
  const uintptr_t nContexte = m_pclJob ? m_pclJob->nGetValeurContexte() : 0;
  // bAvecErreur decides whether bCharge receives an error object or null; a failure gives the
  // caller a null image in both cases.
  if (clHote.get() == nullptr || !clHote.get()->bCharge(nContexte, pszNom, 0, bAvecErreur ? &clErreur : nullptr)) {
    pclImage->Release();
    return nullptr;
  }
  // The image goes on being used after clHote has released its reference, so SetImage must keep
  // one of its own.
  pclImage->SetImage(pszNom, clHote.get());
  return pclImage;
}

// A descriptor can bring its own host image, which is then shared; otherwise a new one is created
// and loaded from the descriptor.
CImageExt* CPrinter::__pclChargeImageDescripteur(const STDescripteurImage* pstDescripteur, int nSource, int nMode) {
  if (pstDescripteur == nullptr) return nullptr;
  CImageExt* pclImage = pclNouvelleImage();
  if (pclImage == nullptr) return nullptr;
  pclImage->GetStyle().vSetSource(uint32_t(nSource));
  pclImage->GetStyle().vSetMode(uint32_t(nMode));
  IImageHote* pclHote = pstDescripteur->pclImage;
  if (pclHote) {
    // This reference balances the release that clHote makes at the end; without it the
    // descriptor's own reference would be spent.
    pclHote->AddRef();
  } else {
    _CXErrorModule9 clErreur;
    pclHote = PRN_pclCreeImageHote(nullptr);
    const uintptr_t nContexte = m_pclJob ? m_pclJob->nGetValeurContexte() : 0;
    if (pclHote && !pclHote->bChargeDescripteur(nContexte, pstDescripteur, &clErreur)) {
      // No holder owns the host image yet, so a failed load is released by hand. The null then
      // leads to the common failure exit below.
      pclHote->vLibere();
      pclHote = nullptr;
    }
  }
  CImageHoteTenue clHote(pclHote);
  if (pclHote == nullptr) {
    pclImage->Release();
    return nullptr;
  }
  pclImage->SetImage(nullptr, pclHote);
  return pclImage;
}

// Scaling route for a named image: dA and dB are the wanted width and height in millimetres, from
// which __pclPlaceEchelle derives the scales. A null or empty name returns before anything is
// created.
CImageExt* CPrinter::pclChargeImageFichier(const WCHAR* pszNom, int nSource, int nMode, double dX1, double dY1,
                                           double dX2, double dY2, double dA, double dB, double dSX1, double dSY1,
                                           double dSX2, double dSY2, double dEpaisseur, double dCoinX, double dCoinY) {
  if (bNomVide(pszNom)) return nullptr;
  CImageExt* pclImage = __pclChargeImageNom(pszNom, 1, nSource, nMode);
  if (pclImage == nullptr) return nullptr;
  return __pclPlaceEchelle(pclImage, dX1, dY1, dX2, dY2, dA, dB, dSX1, dSY1, dSX2, dSY2, dEpaisseur, dCoinX, dCoinY);
}

CImageExt* CPrinter::pclChargeImageDescripteur(const STDescripteurImage* pstDescripteur, int nSource, int nMode,
                                               double dX1, double dY1, double dX2, double dY2, double dA, double dB,
                                               double dSX1, double dSY1, double dSX2, double dSY2, double dEpaisseur,
                                               double dCoinX, double dCoinY) {
  if (pstDescripteur && (pstDescripteur->nFlags & STDescripteurImage::FLAG_OBJET) && pstDescripteur->pclObjet) {
    // an image object of its own is the business of outputs that draw such objects
    nReserve117(pstDescripteur->pclObjet, nSource, nMode, dX1, dY1, dX2, dY2, dA, dB, dSX1, dSY1, dSX2, dSY2,
                dEpaisseur, dCoinX, dCoinY);
    // The caller gets no CImageExt in this case: the object and all the placing values have gone
    // to nReserve117 instead.
    return nullptr;
  }
  CImageExt* pclImage = __pclChargeImageDescripteur(pstDescripteur, nSource, nMode);
  if (pclImage == nullptr) return nullptr;
  return __pclPlaceEchelle(pclImage, dX1, dY1, dX2, dY2, dA, dB, dSX1, dSY1, dSX2, dSY2, dEpaisseur, dCoinX, dCoinY);
}

CImageExt* CPrinter::pclChargeImageFichierMode(const WCHAR* pszNom, int nAffichage, double dX1, double dY1, double dX2,
                                               double dY2, double dSX1, double dSY1, double dSX2, double dSY2) {
  if (bNomVide(pszNom)) return nullptr;
  int nModeDessin = 0;
  // The display mode yields two values: the returned zoom in percent and, through the pointer, the
  // number that becomes the style source. The last argument tells whether the far corner is
  // absent, by the same -1.0 test as in bPlaceImage.
  const int nZoom = PRN_nModeAffichageImage(&nModeDessin, nAffichage, dX2 == -1.0);
  CImageExt* pclImage = __pclChargeImageNom(pszNom, 0, nModeDessin, __nStyleModeAffichage());
  if (pclImage == nullptr) return nullptr;
  return __pclPlaceModeAffichage(pclImage, nZoom, dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2);
}

CImageExt* CPrinter::pclChargeImageDescripteurMode(const STDescripteurImage* pstDescripteur, int nAffichage, double dX1,
                                                   double dY1, double dX2, double dY2, double dSX1, double dSY1,
                                                   double dSX2, double dSY2) {
  int nModeDessin = 0;
  const int nZoom = PRN_nModeAffichageImage(&nModeDessin, nAffichage, dX2 == -1.0);
  // A null descriptor needs no test before this call, which returns null for it.
  CImageExt* pclImage = __pclChargeImageDescripteur(pstDescripteur, nModeDessin, __nStyleModeAffichage());
  if (pclImage == nullptr) return nullptr;
  return __pclPlaceModeAffichage(pclImage, nZoom, dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2);
}

CImageExt* CPrinter::pclChargeImageValeurMode(IObjetImage* pclObjetImage, int nAffichage, double dX1, double dY1,
                                              double dX2, double dY2, double dSX1, double dSY1, double dSX2,
                                              double dSY2) {
  if (pclObjetImage == nullptr) return nullptr;
  int nModeDessin = 0;
  const int nZoom = PRN_nModeAffichageImage(&nModeDessin, nAffichage, dX2 == -1.0);
  const int nModeStyle = __nStyleModeAffichage();
  // The host image is asked for before the wrapper is created, so a refusal leaves nothing to
  // release. The style mode is worked out first because the background depends on it.
  CImageHoteTenue clHote(pclObjetImage->pclGetImageHote(IMAGE_REQUETE_A, IMAGE_REQUETE_B,
                                                        nModeStyle == 2 ? FOND_MODE_IMAGE : FOND_NORMAL));
  if (clHote.get() == nullptr) return nullptr;
  CImageExt* pclImage = pclNouvelleImage();
  if (pclImage == nullptr) return nullptr;
  pclImage->GetStyle().vSetSource(uint32_t(nModeDessin));
  pclImage->GetStyle().vSetMode(uint32_t(nModeStyle));
  pclImage->SetImage(nullptr, clHote.get());
  return __pclPlaceModeAffichage(pclImage, nZoom, dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2);
}

// --- sizes ---------------------------------------------------------------------------------------

BOOL CPrinter::bGetTailleImage(const WCHAR* pszNom, int anTaille[2]) {
  if (bNomVide(pszNom)) return 0;
  CImageHoteTenue clHote(PRN_pclCreeImageHote(nullptr));
  if (clHote.get() == nullptr) return 0;
  const uintptr_t nContexte = m_pclJob ? m_pclJob->nGetValeurContexte() : 0;
  if (!clHote.get()->bCharge(nContexte, pszNom, 0, nullptr)) return 0;
  anTaille[0] = clHote.get()->nGetLargeur();
  anTaille[1] = clHote.get()->nGetHauteur();
  return 1;
}

double CPrinter::__dMesureImageFichier(const WCHAR* pszNom, int nAxe) {
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  // Called for its effect, before the conversion to millimetres; the handle itself is not used.
  hGetDC();
  int anTaille[2] = {0, 0};
  if (!bGetTailleImage(pszNom, anTaille)) return 0.0;
  return nAxe == 1 ? dUniteVersMm(anTaille[0], 1) : dUniteVersMm(anTaille[1], 0);
}

double CPrinter::__dMesureImageValeur(IObjetImage* pclObjetImage, int nAxe) {
  if (pclObjetImage == nullptr) return 0.0;
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  hGetDC();
  // The same two request values as in pclChargeImageValeurMode are used, but with 0 as the
  // background.
  CImageHoteTenue clHote(pclObjetImage->pclGetImageHote(IMAGE_REQUETE_A, IMAGE_REQUETE_B, 0));
  if (clHote.get() == nullptr) return 0.0;
  return nAxe == 1 ? dUniteVersMm(clHote.get()->nGetLargeur(), 1) : dUniteVersMm(clHote.get()->nGetHauteur(), 0);
}

double CPrinter::dHauteurImageFichier(const WCHAR* pszNom) { return __dMesureImageFichier(pszNom, 0); }
double CPrinter::dLargeurImageFichier(const WCHAR* pszNom) { return __dMesureImageFichier(pszNom, 1); }
double CPrinter::dHauteurImageValeur(IObjetImage* pclObjetImage) { return __dMesureImageValeur(pclObjetImage, 0); }
double CPrinter::dLargeurImageValeur(IObjetImage* pclObjetImage) { return __dMesureImageValeur(pclObjetImage, 1); }

// bMesureImage gives the width at index 0 and the height at index 1. Each must be converted with
// its own axis, since horizontal and vertical resolutions can differ.
double CPrinter::dHauteurImage(const STDescripteurImage* pstDescripteur) {
  int anTaille[2] = {0, 0};
  return bMesureImage(pstDescripteur, anTaille) ? dUniteVersMm(anTaille[1], 0) : 0.0;
}

double CPrinter::dLargeurImage(const STDescripteurImage* pstDescripteur) {
  int anTaille[2] = {0, 0};
  return bMesureImage(pstDescripteur, anTaille) ? dUniteVersMm(anTaille[0], 1) : 0.0;
}

// --- hand-offs to the page surface -----------------------------------------------------------------

void CPrinter::vImprimeImage(CImageExt* pclImage, int nMot, const WCHAR*, const WCHAR*, double, double) {
  // Without a page surface nothing is drawn. No reference is taken or released here, so the caller
  // keeps its own.
  if (COutputDC* pclSurface = pGetOutputDCPage(0, 0)) pclSurface->vReserve37(pclImage, nMot);
}

// Builds an image that is already placed: the source rectangle comes from pclSource, and the
// destination is used as given, in units, with no margin or clamp. The caller receives one
// reference.
CImageExt* CPrinter::pclCreeImageSource(const CSourceImageContenu* pclSource, const RECT& rcDestination,
                                        const RECT* prcDecoupe) {
  if (pclSource == nullptr) return nullptr;
  CImageExt* pclImage = pclNouvelleImage();
  if (pclImage == nullptr) return nullptr;
  CImageHoteTenue clHote(pclSource->pclGetImage());
  pclImage->SetImage(nullptr, clHote.get());
  pclImage->SetRectangleSource(pclSource->GetRectangle());
  pclImage->SetRectangleDestination(rcDestination);
  pclImage->GetStyle().vSetSource(SOURCE_CONTENU);
  pclImage->GetStyle().vSetMode(uint32_t(__nStyleModeAffichage()));
  if (prcDecoupe) pclImage->SetRectangleDecoupe(*prcDecoupe);
  return pclImage;
}

void CPrinter::vDessineImageContenu(const CSourceImageContenu* pclSource, const RECT& rcDestination,
                                    const RECT* prcDecoupe) {
  CImageExt* pclImage = pclCreeImageSource(pclSource, rcDestination, prcDecoupe);
  if (pclImage == nullptr) return;
  if (COutputDC* pclSurface = pGetOutputDCPage(0, 0)) {
    // This reference belongs to m_tabImagesContenu and is taken before the surface gets the image,
    // so the image outlives the release at the end of the method.
    pclImage->AddRef();
    m_tabImagesContenu.Ajoute(pclImage);
    pclSurface->vReserve37(pclImage, 0);
  }
  // Gives back the reference from creation. Without a surface nothing here took another one.
  pclImage->Release();
}
