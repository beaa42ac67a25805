// The background image of a report's pages: its name for the job, its print information, and
// the picture the layout engine keeps for each page.
#include <new>

#include "foundation/images/CKLMemoImage.h"
#include "outputs/images/CImageExt.h"
#include "platform/vm/api/IImageHote.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/CInfoImageFondEtat.h"
#include "report/printing/informations/CIInfoChampImpression_iImprimeImage.h"
#include "report/printing/printers/CImprimeEtat.h"

namespace {

constexpr int TYPE_BLOC_CORPS = 4;
// Stretched over the page, the image's own picture.
constexpr int AFFICHAGE_FOND = 0x200003;
// A block whose background comes from the report.
constexpr uint32_t FOND_DEPUIS_ETAT = 0x200000;

bool bAImageFond(const CEtatExe& clEtat) {
  return clEtat.bImprimeImageFond && (clEtat.pclImageFond != nullptr || !clEtat.sImageFond.bEstVide());
}

const WCHAR* pszNomImage(const CEtatExe& clEtat) {
  return clEtat.sImageFond.bEstVide() ? u"" : clEtat.sImageFond.pGetBuffer();
}

}  // namespace

void CBigImpression::PrepareImageFond(CEtatExe* pclEtat, CTString& sNom) {
  sNom.Vide();
  if (pclEtat == nullptr || !bAImageFond(*pclEtat)) return;
  sNom.Set(pszNomImage(*pclEtat));
  DonneImageFondAuxBlocs(pclEtat, TRUE);
}

void CBigImpression::DonneImageFondAuxBlocs(CEtatExe* pclEtat, BOOL bMarque) {
  if (pclEtat == nullptr || !bAImageFond(*pclEtat)) return;
  const WCHAR* pszNom = pszNomImage(*pclEtat);
  if (pszNom[0] == 0) return;
  // Under the page, the blocks draw it again only when the report applies it to them too. The
  // mark rides in the block's image display word, whose high bits the printed block and the
  // image style keep.
  for (int i = 0; i < pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = pclEtat->pclGetBloc(i);
    if (pclBloc == nullptr) continue;
    pclBloc->SetTexte(pclEtat->bImageFondDansBlocs ? pszNom : u"");
    if (bMarque) pclBloc->SetModeAffichageImage(pclBloc->nGetModeAffichageImage() | FOND_DEPUIS_ETAT);
  }
}

CInfoImageFondEtat* CBigImpression::pclCreeInfoImageFond(CEtatExe* pclEtat, int nPage, BOOL bVerifieCorps) {
  if (pclEtat == nullptr) return nullptr;
  const bool bFond = bAImageFond(*pclEtat);
  CIInfoChampImpression_iImprimeImage* pclInfo = nullptr;
  CBlocExe* pclCorps = pclEtat->pclGetBlocParType(TYPE_BLOC_CORPS);
  const bool bCorpsPorteImage = !bVerifieCorps && bFond && pclCorps != nullptr && !pclCorps->sGetTexte().bEstVide();
  if (bFond && !bCorpsPorteImage) {
    const int32_t anTaille[4] = {0, 0, static_cast<int32_t>(m_dLargeurPage * 1000.0),
                                 static_cast<int32_t>(m_dHauteurPage * 1000.0)};
    pclInfo = new (std::nothrow) CIInfoChampImpression_iImprimeImage(anTaille);
    if (pclInfo != nullptr) {
      IInfoChampImpression_Image* pclImage = pclInfo->pclGetImage();
      if (pclEtat->pclImageFond != nullptr) pclImage->SetObjetImage(pclEtat->pclImageFond);
      else pclImage->SetNomFichier(pszNomImage(*pclEtat));
      pclImage->SetContexteHote(pclEtat->pclGetVM());
      pclImage->SetModeAffichage(AFFICHAGE_FOND);
      pclImage->SetParametre2(1);
      // the page of a multi-page image: the one the page's number says, else the report's own
      if (pclEtat->bImageFondSuitPage)
        pclImage->SetParametre3(nPage);
      else if (pclEtat->nPageImageFond > 0)
        pclImage->SetParametre3(pclEtat->nPageImageFond - 1);
    }
  }
  CInfoImageFondEtat* pclFond = nullptr;
  if (pclInfo != nullptr || bFond) pclFond = new (std::nothrow) CInfoImageFondEtat(pclInfo, pclEtat->bImageFondDansBlocs);
  if (pclInfo != nullptr) pclInfo->Release();
  return pclFond;
}

CInfoImageFondEtat* CBigImpression::pclGetInfoImageFondPage(int nPage) {
  CImprimeEtat* pclImprimeur = pclGetImprimeurCourant();
  CEtatExe* pclEtat = pclImprimeur != nullptr ? pclImprimeur->pclGetEtat() : nullptr;
  return pclEtat != nullptr ? pclCreeInfoImageFond(pclEtat, nPage, 0) : nullptr;
}

CImageExt* CBigImpression::pclGetImageFondMoteur(int nPage) { return pclImageMoteur(pclGetInfoImageFondPage(nPage)); }

CImageExt* CBigImpression::pclGetImageFondEtat(CEtatExe* pclEtat) { return pclImageMoteur(pclCreeInfoImageFond(pclEtat, 0, 1)); }

CImageExt* CBigImpression::pclImageMoteur(CInfoImageFondEtat* pclFond) {
  CIInfoChampImpression_iImprimeImage* pclInfo = pclFond != nullptr ? pclFond->pclGetInfoImage() : nullptr;
  if (pclFond != nullptr) pclFond->Release();
  if (pclInfo == nullptr) return nullptr;
  IImageHote* pclHote = pclInfo->GetImage().pclChargeImage();
  CImageExt* pclImage = nullptr;
  if (pclHote != nullptr) {
    pclImage = new (std::nothrow) CImageExt(pclInfo->GetImage().sNomFichier.pszGetTexte(), pclHote);
    if (pclImage != nullptr) {
      pclImage->AddRef();
      pclImage->GetStyle().vSetSource(uint32_t(AFFICHAGE_FOND & 0xFFFF));
      pclImage->SetInfoChamp(pclInfo);
    }
    pclHote->vLibere();
  }
  pclInfo->Release();
  return pclImage;
}
