// The image calls of the print job. With the host's report manager an image becomes a printable
// element over an image print information that the manager makes, recorded as a page command
// for the worker; without it the measuring output loads and places the image and the job
// records it as an image command.
#include <cerrno>
#include <new>

#include "foundation/components/CKLLibrary.h"
#include "foundation/images/CKLMemoImage.h"
#include "foundation/messages/MSG.h"
#include "outputs/base/COutput.h"
#include "outputs/base/PeintreHote.h"
#include "outputs/images/CImageExt.h"
#include "outputs/printer/PRNImprimante.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/ISourceImage.h"
#include "platform/vm/api/IVM.h"
#include "platform/win/WinMath.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/CPrnElement_InfoChampImpression.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "platform/win/WinSystemError.h"
#include "print/job/CPrint.h"
#include "print/job/CPrintEnregistrement.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "print/job/PRNJob.h"

namespace {

constexpr uint32_t ERR_IMAGE_NON_CHARGEE = 210123;  // message 8336, the image cannot be loaded
constexpr uint32_t MSG_FICHIER_NON_LU = 28003;
constexpr int TYPE_ELEMENT_IMAGE = 18;
// What a drawing object is asked for when it renders itself into a host image: two words of the
// host's interface and the background it renders on (white).
constexpr int RENDU_DESSIN_A = 512;
constexpr int RENDU_DESSIN_B = 32;
constexpr COLORREF RENDU_DESSIN_FOND = 0x00FFFFFF;

// The eight doubles come second coordinate first (y1, x1, y2, x2, then the source likewise);
// the outputs take them in the caller's order.
struct STRectImage {
  explicit STRectImage(const double ad[8])
      : x1(ad[1]), y1(ad[0]), x2(ad[3]), y2(ad[2]), sx1(ad[5]), sy1(ad[4]), sx2(ad[7]), sy2(ad[6]) {}
  double x1, y1, x2, y2, sx1, sy1, sx2, sy2;
};

BOOL bTexteNonVide(const WCHAR* psz) { return psz != nullptr && *psz != 0; }

// A host image kept by the memo (which takes its own reference); FALSE for none.
BOOL bGardeImageHote(CKLMemoImage& clMemo, IImageHote* pclImage) {
  if (pclImage == nullptr) return FALSE;
  clMemo.SetInterface68(pclImage);
  pclImage->vLibere();
  return TRUE;
}

// The bytes of a named file, read through the call context when it reads files for images,
// else from the file system.
BOOL bLitImageNommee(CKLMemoImage& clMemo, const WCHAR* pszNom, IVM* pclContexte) {
  clMemo.SetNomFichier(pszNom);
  return clMemo.bChargeContenu(dynamic_cast<IChargeurImage*>(pclContexte));
}

BOOL bChargeImagePeintre(CKLMemoImage& clMemo, const CPrint::STSourceImage& st) {
  IImageHote* pclImage = PRN_pclCreeImageHote(nullptr);
  if (pclImage == nullptr) return FALSE;
  // the loader's reason is not kept: a failed load is reported by the caller
  _CXErrorModule9 clErreur;
  if (!pclImage->bChargeFichier(st.nValeur1, st.nValeur2, st.pszFichier, &clErreur)) {
    pclImage->vLibere();
    return FALSE;
  }
  return bGardeImageHote(clMemo, pclImage);
}

// The image is loaded once on the measuring output, so that a picture that cannot be decoded
// (damaged, or larger than the host's bound) fails the call instead of leaving a blank on the
// page. With natural size, x2 and y2 follow from its size, scaled by the percentage.
BOOL bMesureImage(COutput* pclMesure, const CKLMemoImage& clMemo, BOOL bNaturelle, int nZoom, STRectImage& r) {
  const STDescripteurImage stDescripteur = CPrint::DescripteurMemo(clMemo);
  int anTaille[2] = {0, 0};
  if (pclMesure == nullptr || !pclMesure->bMesureImage(&stDescripteur, anTaille)) return FALSE;
  if (!bNaturelle) return TRUE;
  r.x2 = r.x1 + pclMesure->dUniteVersMm(MulDiv(anTaille[0], nZoom, 100), 1);
  r.y2 = r.y1 + pclMesure->dUniteVersMm(MulDiv(anTaille[1], nZoom, 100), 0);
  return TRUE;
}

// Each source coordinate is converted along its own axis.
RECT RectSourceUnites(COutput& clSortie, const STRectImage& r) {
  return RECT{clSortie.nMmVersUnite(1, r.sx1), clSortie.nMmVersUnite(0, r.sy1), clSortie.nMmVersUnite(1, r.sx2),
              clSortie.nMmVersUnite(0, r.sy2)};
}

}  // namespace

BOOL CPrint::__bEnregistreImage(CImageExt* pclImage) {
  const BOOL bOk = __bEnregistre(CMD_IMAGE, 1, [&](CCmd& cmd) { cmd.bAjouteParamObjetCompte(pclImage); });
  pclImage->Release();
  return bOk;
}

template <typename F>
BOOL CPrint::__bImprimeImageSortie(F&& charge) {
  COutput* pclMesure = pGetSortieMesure();
  CImageExt* pclImage = pclMesure != nullptr ? charge(*pclMesure) : nullptr;
  if (pclImage == nullptr) return FALSE;
  return __bEnregistreImage(pclImage);
}

template <typename F>
BOOL CPrint::__bImprimeImageSource(const STSourceImage& stSource, int nAffichage, const double ad[8],
                                   CXError* pclErreur, F&& charge) {
  if (m_bAnnule.load() || !bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return FALSE;
  COutput* pclCourante = pGetSortieCourante();
  if (pclCourante != nullptr) pclCourante->bInitialiseExport();
  // the host's loader leaves its reason in errno
  errno = 0;
  BOOL bOk = FALSE;
  BOOL bSansInfo = TRUE;
  if (PRN_pGetManagerEtatExe() != nullptr) bOk = bImprimeImageHote(stSource, nAffichage, ad, &bSansInfo);
  // a manager that makes no image information leaves the image to the output, as none does
  if (bSansInfo) bOk = __bImprimeImageSortie(charge);
  if (!bOk) __SignaleImageNonChargee(pclErreur, stSource.pszNom, errno);
  return bOk;
}

// The caller learns why nothing was printed: the image, the file and the system's reason when
// the file could not be read (none when its bytes are not a picture).
void CPrint::__SignaleImageNonChargee(CXError* pclErreur, const WCHAR* pszNom, int nErrno) {
  _CXErrorModule9 clErreur;
  CXError& cl = pclErreur != nullptr ? *pclErreur : clErreur;
  cl.SetErreur(&gstModuleDef, ERR_IMAGE_NON_CHARGEE);
  if (bTexteNonVide(pszNom)) cl.AjouteLigneMessageRessource(&gstModuleDef, MSG_FICHIER_NON_LU, pszNom);
  if (nErrno != 0 && nErrno != EINVAL) {
    cl.SetErreurSysteme(WIN_nErreurDepuisErrno(nErrno));
    cl.AjouteLigneMessage(cl.pszGetTexteSysteme());
  }
  if (pclErreur != nullptr) return;
  if (CKLLibrary* pclComposante = PRN_pclGetComposante()) pclComposante->CopieErreur(clErreur);
}

BOOL CPrint::bImprimeImage(uintptr_t a, uintptr_t b, const WCHAR* pszC, int nAffichage, const double ad[8],
                           CXError* pclErreur) {
  STSourceImage st;
  st.nValeur1 = a;
  st.nValeur2 = b;
  st.pszFichier = pszC;
  // no output of this library builds an image from the three words of the host's loader
  return __bImprimeImageSource(st, nAffichage, ad, pclErreur, [](COutput& clSortie) -> CImageExt* {
    clSortie.nReserve120();
    return nullptr;
  });
}

BOOL CPrint::bImprimeImageMemoire(const WCHAR* pszNom, int nAffichage, const double ad[8], CXError* pclErreur) {
  STSourceImage st;
  st.pszNom = pszNom;
  const STRectImage r(ad);
  return __bImprimeImageSource(st, nAffichage, ad, pclErreur, [&](COutput& clSortie) {
    return clSortie.pclChargeImageFichierMode(pszNom, nAffichage, r.x1, r.y1, r.x2, r.y2, r.sx1, r.sy1, r.sx2, r.sy2);
  });
}

BOOL CPrint::bImprimeImageMode(CKLMemoImage* pclMemo, int nAffichage, const double ad[8], CXError* pclErreur) {
  STSourceImage st;
  st.pclMemo = pclMemo;
  const STRectImage r(ad);
  return __bImprimeImageSource(st, nAffichage, ad, pclErreur, [&](COutput& clSortie) -> CImageExt* {
    if (pclMemo == nullptr) return nullptr;
    const STDescripteurImage stDescripteur = CPrint::DescripteurMemo(*pclMemo);
    return clSortie.pclChargeImageDescripteurMode(&stDescripteur, nAffichage, r.x1, r.y1, r.x2, r.y2, r.sx1, r.sy1,
                                                  r.sx2, r.sy2);
  });
}

BOOL CPrint::bImprimeImageModeEx(IObjetImage* pclDessin, int nAffichage, const double ad[8], CXError* pclErreur) {
  STSourceImage st;
  st.pclDessin = pclDessin;
  const STRectImage r(ad);
  return __bImprimeImageSource(st, nAffichage, ad, pclErreur, [&](COutput& clSortie) {
    return clSortie.pclChargeImageValeurMode(pclDessin, nAffichage, r.x1, r.y1, r.x2, r.y2, r.sx1, r.sy1, r.sx2,
                                             r.sy2);
  });
}

CKLMemoImage* CPrint::pChargeImageDescripteur(const STSourceImage& st) {
  if (st.pclMemo != nullptr) {
    st.pclMemo->AddRef();
    return st.pclMemo;
  }
  auto* pclMemo = new (std::nothrow) CKLMemoImage;
  if (pclMemo == nullptr) return nullptr;
  pclMemo->AddRef();
  BOOL bOk = FALSE;
  if (bTexteNonVide(st.pszNom)) {
    IVM* pclContexte = pGetObjetVM();
    bOk = bLitImageNommee(*pclMemo, st.pszNom, pclContexte);
    if (pclContexte != nullptr) pclContexte->nLibere();
  } else if (st.pclDessin != nullptr) {
    bOk = bGardeImageHote(*pclMemo, st.pclDessin->pclGetImageHote(RENDU_DESSIN_A, RENDU_DESSIN_B, RENDU_DESSIN_FOND));
  } else if (st.nValeur1 != 0 && bTexteNonVide(st.pszFichier)) {
    bOk = bChargeImagePeintre(*pclMemo, st);
  }
  // a source that gives no image is a failure, not an empty picture
  if (!bOk) {
    pclMemo->Release();
    return nullptr;
  }
  return pclMemo;
}

BOOL CPrint::bImprimeImageHote(const STSourceImage& stSource, int nAffichage, const double ad[8], BOOL* pbSansInfo) {
  if (pbSansInfo != nullptr) *pbSansInfo = FALSE;
  IManagerEtatExe* pclManager = PRN_pGetManagerEtatExe();
  if (pclManager == nullptr) return FALSE;
  CKLMemoImage* pclMemo = pChargeImageDescripteur(stSource);
  if (pclMemo == nullptr) return FALSE;
  STRectImage r(ad);
  const BOOL bNaturelle = r.y2 == -1.0 && r.x2 == -1.0;
  int nModeDessin = 0;
  const int nZoom = PRN_nModeAffichageImage(&nModeDessin, nAffichage, bNaturelle);
  IInfoChampImpression* pclInfo = nullptr;
  if (bMesureImage(pGetSortieMesure(), *pclMemo, bNaturelle, nZoom, r)) {
    int32_t anTaille[4];
    PRN_RectTailleMillieme(anTaille, r.x1, r.y1, r.x2, r.y2);
    pclInfo = pclManager->pclCreeInfoImage(anTaille);
    if (pclInfo == nullptr && pbSansInfo != nullptr) *pbSansInfo = TRUE;
  }
  IInfoChampImpression_Image* pclImage = pclInfo != nullptr ? PRN_pclGetImage(pclInfo) : nullptr;
  if (pclImage != nullptr) {
    pclImage->SetObjetImage(pclMemo);
    pclImage->SetModeAffichage(nModeDessin);
    // the image mode word asks the outputs for their second way of drawing images
    pclImage->SetParametre2(nGetModeImage() != 0 ? 2 : 1);
    IVM* pclContexte = pGetObjetVM();
    pclImage->SetContexteHote(pclContexte);
    if (pclContexte != nullptr) pclContexte->nLibere();
    COutput* pclCourante = pGetSortieCourante();
    if (r.sx1 != -1.0 && pclCourante != nullptr) {
      const RECT rcSource = RectSourceUnites(*pclCourante, r);
      pclImage->SetRectSource(&rcSource);
    }
  }
  pclMemo->Release();
  // an information without an image part could not show the image
  IPrnElement* pclElement = pclImage != nullptr ? PRN_pCreeElementInfoChamp(pclInfo, r.x1, r.y1, r.x2, r.y2) : nullptr;
  if (pclInfo != nullptr) pclInfo->Release();
  if (pclElement == nullptr) return FALSE;
  pclElement->SetType(TYPE_ELEMENT_IMAGE);
  const BOOL bOk = __bEnregistre(CMD_COMMANDEPAGE, 1, [&](CCmd& cmd) { cmd.bAjouteParamObjet(pclElement); });
  pclElement->Release();
  return bOk;
}
