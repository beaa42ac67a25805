#include "report/printing/informations/STInfoImage.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/host/PNT.h"
#include "foundation/host/STParamDessinPnt.h"
#include "foundation/images/CKLMemoImage.h"
#include "foundation/text/TXT.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "outputs/elements/IPrnElement.h"
#include "outputs/styles/CDecor9Images.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/IPeintreHote.h"
#include "platform/vm/api/ISourceImage.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/IVM.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "print/interface/IImpression.h"
#include "report/model/elements/CCommunExe.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/printables/CStyleCadreSimple.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"
#include "report/model/printables/CComplementBloc.h"

namespace {

constexpr int CHARGE_FICHIER = 2;
// Without the host's own conversion an image pixel is taken at the screen's 96 per inch.
constexpr double MM_PAR_PIXEL = 25.4 / 96.0;

bool bVide(const WCHAR* psz) { return psz == nullptr || *psz == 0; }

bool bRectVide(const RECT& r) { return r.right - r.left < 1 || r.bottom - r.top < 1; }

// What the painter is told of an image a print information loads: it is for printing, and on a
// surface when one is given.
constexpr int IMAGE_IMPRESSION = 8;
constexpr int IMAGE_SUR_SURFACE = 1;
// The bitmaps a vector picture is rendered into: see-through, or opaque.
constexpr int BITMAP_TRANSPARENT = IMainPnt::SURFACE_IMAGE;
constexpr int BITMAP_OPAQUE = IMainPnt::SURFACE_IMAGE_OPAQUE;
// A painter converter from this version on says through its operation 10 whether images must be
// made drawable for its surface.
constexpr int VERSION_CONVERTISSEUR_PREPARE = 7;
// The second word of the painter record a drawer's painter is taken through.
constexpr uintptr_t MOT_PEINTRE_DESSINEUR = 4;

// A vector picture rendered into a bitmap at its own size, or at half that size as long as the
// painter gives no bitmap or the picture does not render, down to nothing.
IImageHote* pclRendVectoriel(IImageHote* pclImage, BOOL bTransparent) {
  int32_t anTaille[2] = {pclImage->nGetLargeur(), pclImage->nGetHauteur()};
  auto Reduit = [&anTaille] {
    anTaille[0] /= 2;
    anTaille[1] /= 2;
    return anTaille[0] > 0 && anTaille[1] > 0;
  };
  if (anTaille[0] <= 0 || anTaille[1] <= 0) return nullptr;
  ISurfaceHote* pclBitmap = nullptr;
  while ((pclBitmap = PNT_nExecuteThreadUI(bTransparent ? BITMAP_TRANSPARENT : BITMAP_OPAQUE, nullptr, anTaille[0],
                                           anTaille[1])) == nullptr)
    if (!Reduit()) return nullptr;
  IImageHote* pclRendu = nullptr;
  while ((pclRendu = pclImage->pclRendDans(pclBitmap, anTaille)) == nullptr && Reduit()) {
  }
  pclBitmap->vLibere();
  return pclRendu;
}

// The image made drawable for a surface and what draws it, both released at the end.
class CImageTracee {
 public:
  CImageTracee(ISurfaceHote* pclSurface, IImageHote* pclImage, IConvertisseurPeintre* pclPeintre, BOOL bPartie,
               BOOL bTransparent)
      : m_pclImage(IMG_pclPrepareImage(pclSurface, pclImage, pclPeintre, bPartie, bTransparent)),
        m_pclTraceur(m_pclImage != nullptr ? IMG_pclChoisitTraceur(pclSurface, m_pclImage) : nullptr) {}
  ~CImageTracee() {
    if (m_pclTraceur != nullptr) m_pclTraceur->vLibere();
    if (m_pclImage != nullptr) m_pclImage->vLibere();
  }
  CImageTracee(const CImageTracee&) = delete;
  CImageTracee& operator=(const CImageTracee&) = delete;

  explicit operator bool() const { return m_pclTraceur != nullptr; }
  IImageHote* pclImage() const { return m_pclImage; }
  ISurfaceHote* pclTraceur() const { return m_pclTraceur; }

 private:
  IImageHote* m_pclImage;
  ISurfaceHote* m_pclTraceur;
};

// A part given in the pixels of one picture, in those of another size of the same picture (a
// vector picture rendered smaller than its own size).
RECT RectAEchelle(const RECT& rc, int nLargeurDe, int nHauteurDe, int nLargeurVers, int nHauteurVers) {
  if (nLargeurDe == nLargeurVers && nHauteurDe == nHauteurVers) return rc;
  const double fx = double(nLargeurVers) / nLargeurDe, fy = double(nHauteurVers) / nHauteurDe;
  return RECT{LONG(rc.left * fx), LONG(rc.top * fy), LONG(rc.right * fx), LONG(rc.bottom * fy)};
}

RECT Intersection(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Draws the source part placed at rcPlace, keeping only what falls inside the destination: the
// part of the source behind the visible rectangle is drawn there.
void DessineCoupe(ISurfaceHote* pclSurface, IImageHote* pclImage, const RECT& rcSource, const RECT& rcPlace,
                  const RECT& rcDestination) {
  const RECT rcVisible = Intersection(rcPlace, rcDestination);
  if (bRectVide(rcVisible) || bRectVide(rcPlace) || bRectVide(rcSource)) return;
  const double fx = double(rcSource.right - rcSource.left) / double(rcPlace.right - rcPlace.left);
  const double fy = double(rcSource.bottom - rcSource.top) / double(rcPlace.bottom - rcPlace.top);
  const RECT rcPartie{rcSource.left + LONG((rcVisible.left - rcPlace.left) * fx + 0.5),
                      rcSource.top + LONG((rcVisible.top - rcPlace.top) * fy + 0.5),
                      rcSource.left + LONG((rcVisible.right - rcPlace.left) * fx + 0.5),
                      rcSource.top + LONG((rcVisible.bottom - rcPlace.top) * fy + 0.5)};
  if (bRectVide(rcPartie)) return;
  pclSurface->vDessinePartieImage(pclImage, rcPartie, rcVisible);
}

}  // namespace

STDecoupe9Parties Decoupe9Parties(const STParamDecor9Images& st) {
  STDecoupe9Parties stDecoupe;
  // slices in the order left, right, top, bottom; modes across, down, centre
  stDecoupe.nGauche = st.anTranches[0];
  stDecoupe.nDroite = st.anTranches[1];
  stDecoupe.nHaut = st.anTranches[2];
  stDecoupe.nBas = st.anTranches[3];
  stDecoupe.nModeHorizontal = st.anModes[0];
  stDecoupe.nModeVertical = st.anModes[1];
  stDecoupe.nModeCentre = st.anModes[2];
  std::copy(std::begin(st.anParties), std::end(st.anParties), stDecoupe.anParties);
  stDecoupe.dFacteurX = st.dFacteurX;
  stDecoupe.dFacteurY = st.dFacteurY;
  return stDecoupe;
}

IImageHote* IMG_pclPrepareImage(ISurfaceHote* pclSurface, IImageHote* pclImage, IConvertisseurPeintre* pclPeintre,
                                BOOL bPartie, BOOL bTransparent) {
  if (pclImage == nullptr) return nullptr;
  auto Inchangee = [pclImage] {
    pclImage->AddRef();
    return pclImage;
  };
  // a converter may say that its surface draws every image as it is
  if (pclPeintre != nullptr && pclPeintre->nGetVersion() >= VERSION_CONVERTISSEUR_PREPARE && !bPartie &&
      !pclPeintre->bReserve10())
    return Inchangee();
  const WCHAR* pszFormat = pclImage->pszGetFormat();
  if (IMG_bEgalExtension(pszFormat, u"emf")) return Inchangee();
  IDessineurImageHote* pclDessineur = pclSurface != nullptr ? pclSurface->pclGetDessineurImage() : nullptr;
  const BOOL bAccepte = pclDessineur != nullptr && pclDessineur->bAccepte(pclImage);
  if (pclDessineur != nullptr) pclDessineur->vLibere();
  if (bAccepte || !IMG_bEstExtensionVectorielle(pszFormat)) return Inchangee();
  return pclRendVectoriel(pclImage, bTransparent);
}

ISurfaceHote* IMG_pclChoisitTraceur(ISurfaceHote* pclSurface, IImageHote* pclImage) {
  if (pclSurface == nullptr) return nullptr;
  IDessineurImageHote* pclDessineur = pclSurface->pclGetDessineurImage();
  IPeintreHote* pclValeur = pclDessineur != nullptr && !pclDessineur->bAccepte(pclImage) ? pclDessineur->pclGetPeintre()
                                                                                         : nullptr;
  ISurfaceHote* pclTraceur = pclSurface;
  if (pclValeur == nullptr) {
    pclSurface->AddRef();
  } else {
    STParamDessinPnt stParam;
    const int32_t anSansTaille[2] = {0, 0};
    stParam.Init(0, anSansTaille, MOT_PEINTRE_DESSINEUR);
    stParam.m_pclPeintre = pclValeur;
    IPeintreHote* pclPeintre = PNT_pclGetPeintre(&stParam, nullptr);
    pclDessineur->vSetPeintre(pclValeur);
    pclTraceur = pclPeintre != nullptr ? pclPeintre->pclGetSurface() : nullptr;
    if (pclPeintre != nullptr) pclPeintre->Release();
  }
  if (pclDessineur != nullptr) pclDessineur->vLibere();
  return pclTraceur;
}

STInfoImage::~STInfoImage() {
  SetMemo(nullptr);
  SetContexte(nullptr);
  delete pstDecor9;
}

void STInfoImage::Copie(const STInfoImage& st) {
  if (&st == this) return;
  nEtat = st.nEtat;
  nModeAffichage = st.nModeAffichage;
  nMode = st.nMode;
  std::copy(std::begin(st.adRectImage), std::end(st.adRectImage), adRectImage);
  std::copy(std::begin(st.adRectSource), std::end(st.adRectSource), adRectSource);
  rcSourcePixels = st.rcSourcePixels;
  sNomFichier = st.sNomFichier;
  SetMemo(st.pclMemo);
  nValeur = st.nValeur;
  if (st.pstDecor9 != nullptr) SetDecor9(st.pstDecor9);
  if (st.pclContexte != nullptr) SetContexte(st.pclContexte);
}

void STInfoImage::SetMemo(CKLMemoImage* pclNouveau) {
  if (pclNouveau == pclMemo) return;
  if (pclNouveau != nullptr) pclNouveau->AddRef();
  if (pclMemo != nullptr) pclMemo->Release();
  pclMemo = pclNouveau;
}

void STInfoImage::SetContexte(IVM* pclNouveau) {
  if (pclNouveau == pclContexte) return;
  if (pclNouveau != nullptr) pclNouveau->nAcquiert();
  if (pclContexte != nullptr) pclContexte->nLibere();
  pclContexte = pclNouveau;
}

void STInfoImage::SetDecor9(const STParamDecor9Images* pstParam) {
  if (pstDecor9 == nullptr) {
    pstDecor9 = new (std::nothrow) STParamDecor9Images;
    if (pstDecor9 == nullptr) return;
    pstDecor9->Init();
  }
  pstDecor9->Copie(pstParam);
}

void CPartieImage::SetRect(const double adRect[4]) {
  if (adRect != nullptr) std::copy(adRect, adRect + 4, m_st.adRectImage);
}

void CPartieImage::SetRectSource(const RECT* prcSource) {
  if (prcSource != nullptr) m_st.rcSourcePixels = *prcSource;
}

namespace {

// Blocks (and the report's end) draw their image only on some destinations in one state of the
// report's two image switches.
bool bEstGenreBloc(int nType) { return (nType >= 1 && nType <= 12) || nType == 268 || nType == 32; }

bool bDestinationGardeImage(int nDestination) {
  return nDestination == 1 || nDestination == 2 || nDestination == 3 || nDestination == 13 ||
         (nDestination >= 16 && nDestination <= 1000) || nDestination == 12351;
}

// Whether the report of a block keeps the block's image: always, except with the first switch
// set and the second clear on a destination that does not take it (no print driver: none).
bool bEtatGardeImageBloc(CCommunExe* pclObjet) {
  CEtatExe* pclEtat = pclObjet != nullptr ? pclObjet->pclGetEtat() : nullptr;
  if (pclEtat == nullptr || !pclEtat->bPremiereImage || pclEtat->bSecondeImage) return true;
  IImpression* pclImpression = pclEtat->pclImpression != nullptr ? pclEtat->pclImpression->pclGetInterfaceImpression() : nullptr;
  return bDestinationGardeImage(pclImpression != nullptr ? pclImpression->nGetDestination() : 0);
}

}  // namespace

BOOL STInfoImage::bElementAImage(IPrnElement* pclElement) {
  if (pclElement == nullptr) return 0;
  if (bEstGenreBloc(pclElement->nGetType()) && !bEtatGardeImageBloc(pclElement->pclGetObjetSource())) return 0;
  CComplementBloc* pclComplement = pclElement->pclGetComplement();
  if (pclComplement == nullptr) return 0;
  return !pclComplement->m_sTexte.bEstVide() || pclComplement->pclGetMemoImage() != nullptr;
}

void STInfoImage::Init() {
  nModeAffichage = 3;
  nMode = 1;
  nValeur = -1;
  std::fill(std::begin(adRectImage), std::end(adRectImage), 0.0);
  std::fill(std::begin(adRectSource), std::end(adRectSource), 0.0);
  rcSourcePixels = RECT{};
  sNomFichier.Vide();
  SetMemo(nullptr);
  SetContexte(nullptr);
  delete pstDecor9;
  pstDecor9 = nullptr;
  nEtat = ETAT_A_EVALUER;
}

void STInfoImage::InitDepuisElement(IPrnElement* pclElement) {
  Init();
  if (pclElement == nullptr) return;
  if (CComplementBloc* pclComplement = pclElement->pclGetComplement()) {
    nModeAffichage = pclElement->nGetParametreB();
    nMode = pclElement->nGetParametreA();
    const CRectBloc* r = pclComplement->pGetRectContenu();
    const double adImage[4] = {r->dHaut, r->dBas, r->dGauche, r->dDroite};
    std::copy(adImage, adImage + 4, adRectImage);
    const CRectBloc* z = pclComplement->pGetRectZone();
    const double adSource[4] = {z->dHaut, z->dBas, z->dGauche, z->dDroite};
    std::copy(adSource, adSource + 4, adRectSource);
    nValeur = pclComplement->m_nValeurImage;
    sNomFichier.Set(pclComplement->m_sTexte.bEstVide() ? u"" : pclComplement->m_sTexte.pGetBuffer());
    SetMemo(pclComplement->pclGetMemoImage());
  }
  CCommunExe* pclObjet = pclElement->pclGetObjetSource();
  if (pclObjet == nullptr) return;
  SetContexte(pclObjet->pclGetVM());
  if (pclObjet->nGetDecor9Images() != 0) SetDecor9(&pclObjet->stGetParamDecor9Images());
  // an opaque frame behind the image: the background does not show through it
  IStyleCadrePRN* pclStyle = pclObjet->pclGetStyleCadre();
  const STFondCadre* pFond = pclStyle != nullptr ? pclStyle->pGetCouleurFond2() : nullptr;
  if (pFond != nullptr && !STYLECADRE_bFondTransparent(pFond->nCouleur)) nEtat &= uint8_t(~(ETAT_TRANSPARENT | ETAT_A_EVALUER_BAS));
}

const WCHAR* STInfoImage::__pszNom() const {
  if (!bVide(sNomFichier.pszGetTexte())) return sNomFichier.pszGetTexte();
  return pclMemo != nullptr ? pclMemo->pszGetNomFichier() : nullptr;
}

IImageHote* STInfoImage::pclChargeImage(ISurfaceHote* pclSurface) const {
  IImageHote* pclImage = nullptr;
  const int nGenre = IMAGE_IMPRESSION | (pclSurface != nullptr ? IMAGE_SUR_SURFACE : 0);
  const WCHAR* pszNom = __pszNom();
  if (!bVide(pszNom)) {
    pclImage = PNT_pCreeImage(0, nullptr, nGenre);
    if (pclImage != nullptr && !pclImage->bCharge(0, pszNom, CHARGE_FICHIER, nullptr)) {
      pclImage->vLibere();
      pclImage = nullptr;
    }
  }
  // an image value that already holds its picture or its bytes prints without its file
  if (pclImage == nullptr && pclMemo != nullptr) {
    if (IImageHote* pclPrete = pclMemo->pclGetImage()) {
      pclPrete->AddRef();
      pclImage = pclPrete;
    } else if (pclMemo->bChargeContenu(dynamic_cast<IChargeurImage*>(pclContexte))) {
      const CXYString<char>& sOctets = pclMemo->GetContenu();
      pclImage = PNT_pCreeImage(0, nullptr, nGenre);
      if (pclImage != nullptr && !pclImage->bChargeMemoire(sOctets.pGetBuffer(), sOctets.nGetOctets(), nullptr)) {
        pclImage->vLibere();
        pclImage = nullptr;
      }
    }
  }
  if (pclImage != nullptr && nValeur >= 0) pclImage->bSetValeur(uintptr_t(nValeur));
  return pclImage;
}

void STInfoImage::__RafraichitEtat() {
  if ((nEtat & ETAT_A_EVALUER) == 0) return;
  nEtat &= uint8_t(~ETAT_A_EVALUER);
  if (pclMemo == nullptr && sNomFichier.bEstVide()) {
    nEtat &= uint8_t(~(ETAT_TRANSPARENT | ETAT_PRESENT));
    return;
  }
  // modes other than stretching and fitting may leave part of the rectangle uncovered
  if (nMode != 1 && nMode != 5) nEtat |= ETAT_TRANSPARENT;
  IImageHote* pclImage = pclChargeImage();
  if (pclImage == nullptr) return;
  nEtat |= ETAT_PRESENT;
  const WCHAR* pszExt = IMG_pszExtension(__pszNom());
  if (bVide(pszExt)) pszExt = pclImage->pszGetFormat();
  else ++pszExt;
  if (IMG_bEgalExtension(pszExt, u"pdf") || IMG_bEgalExtension(pszExt, u"emf")) nEtat &= uint8_t(~ETAT_TRANSPARENT);
  else if (IMG_bEstExtensionVectorielle(pszExt)) nEtat |= ETAT_TRANSPARENT;
  else if (nMode == 2 && IMG_bEgalExtension(pszExt, u"bmp")) nEtat &= uint8_t(~ETAT_TRANSPARENT);
  else if (pclImage->bATransparence() || pclImage->bACouleurTransparente()) nEtat |= ETAT_TRANSPARENT;
  pclImage->vLibere();
}

BOOL STInfoImage::bImagePresente() {
  __RafraichitEtat();
  return (nEtat & ETAT_PRESENT) != 0;
}

BOOL STInfoImage::bLaisseVoirFond() {
  __RafraichitEtat();
  return (nEtat & ETAT_TRANSPARENT) != 0;
}

void STInfoImage::Dessine(ISurfaceHote* pclSurface, IImageHote* pclImage, IConvertisseurPeintre* pclPeintre,
                          const RECT& rc) {
  if (pclSurface == nullptr || pclImage == nullptr || bRectVide(rc)) return;
  const int nLargeurPx = pclImage->nGetLargeur(), nHauteurPx = pclImage->nGetHauteur();
  if (nLargeurPx <= 0 || nHauteurPx <= 0) return;
  const double dLargeurImage = adRectImage[3] - adRectImage[2], dHauteurImage = adRectImage[1] - adRectImage[0];
  const bool bRectImage = dLargeurImage > 0.0 && dHauteurImage > 0.0;
  if (pstDecor9 != nullptr) {
    // the corners keep the scale at which the whole picture lies on its rectangle
    if (bRectImage && pclPeintre != nullptr) {
      pstDecor9->vSetFacteurX(pclPeintre->nMmVersUniteX(dLargeurImage) / nLargeurPx);
      pstDecor9->vSetFacteurY(pclPeintre->nMmVersUniteY(dHauteurImage) / nHauteurPx);
    }
    __RafraichitEtat();
    CImageTracee clTracee(pclSurface, pclImage, pclPeintre, 1, nEtat & ETAT_TRANSPARENT);
    if (clTracee) clTracee.pclTraceur()->vDessineImage9Parties(clTracee.pclImage(), Decoupe9Parties(*pstDecor9), rc);
    return;
  }
  // the part of the picture to show, and its size on the surface
  RECT rcSource{0, 0, nLargeurPx, nHauteurPx};
  LONG sw = 0, sh = 0;
  const double dLargeurSource = adRectSource[3] - adRectSource[2], dHauteurSource = adRectSource[1] - adRectSource[0];
  auto bProche = [](double a, double b) { return std::abs(a - b) <= 0.3; };
  const bool bSourceEntiere =
      std::all_of(std::begin(adRectSource), std::end(adRectSource), [&](double d) { return bProche(d, 0.0); }) ||
      std::equal(std::begin(adRectSource), std::end(adRectSource), std::begin(adRectImage), bProche);
  const bool bSourcePixels = !bRectVide(rcSourcePixels);
  if (bSourcePixels) {
    rcSource = rcSourcePixels;
    sw = rcSource.right - rcSource.left;
    sh = rcSource.bottom - rcSource.top;
  } else if (!bSourceEntiere && dLargeurSource > 0.0 && dHauteurSource > 0.0 && bRectImage) {
    const double sx = nLargeurPx / dLargeurImage, sy = nHauteurPx / dHauteurImage;
    rcSource.left = LONG((adRectSource[2] - adRectImage[2]) * sx);
    rcSource.top = LONG((adRectSource[0] - adRectImage[0]) * sy);
    rcSource.right = LONG((adRectSource[3] - adRectImage[2]) * sx);
    rcSource.bottom = LONG((adRectSource[1] - adRectImage[0]) * sy);
    if (pclPeintre != nullptr) {
      sw = pclPeintre->nMmVersUniteX(dLargeurSource);
      sh = pclPeintre->nMmVersUniteY(dHauteurSource);
    }
  } else if (pclPeintre != nullptr) {
    sw = pclPeintre->nMmVersUniteX(bRectImage ? dLargeurImage : nLargeurPx * MM_PAR_PIXEL);
    sh = pclPeintre->nMmVersUniteY(bRectImage ? dHauteurImage : nHauteurPx * MM_PAR_PIXEL);
  }
  // no size on the surface: the part is taken at one unit per pixel
  if (sw < 1 || sh < 1) {
    sw = std::max<LONG>(1, rcSource.right - rcSource.left);
    sh = std::max<LONG>(1, rcSource.bottom - rcSource.top);
  }
  __RafraichitEtat();
  CImageTracee clTracee(pclSurface, pclImage, pclPeintre, bSourcePixels, nEtat & ETAT_TRANSPARENT);
  if (!clTracee) return;
  ISurfaceHote* pclTraceur = clTracee.pclTraceur();
  IImageHote* pclTracee = clTracee.pclImage();
  rcSource = RectAEchelle(rcSource, nLargeurPx, nHauteurPx, pclTracee->nGetLargeur(), pclTracee->nGetHauteur());
  const LONG nLargeur = rc.right - rc.left, nHauteur = rc.bottom - rc.top;
  int k = nModeAffichage & 0xFFFF;
  const bool bPlusGrande = sw > nLargeur || sh > nHauteur;
  if (k == 9) k = bPlusGrande ? 5 : 1;
  else if (k == 10) k = bPlusGrande ? 6 : 2;
  const bool bCentre = k == 2 || k == 6 || k == 8;
  auto Dessine = [&](const RECT& rcPlace) { DessineCoupe(pclTraceur, pclTracee, rcSource, rcPlace, rc); };
  switch (k) {
    case 1: case 2: case 7: case 8: {  // natural size, cut by the destination
      const LONG x = bCentre ? rc.left + (nLargeur - sw) / 2 : rc.left;
      const LONG y = bCentre ? rc.top + (nHauteur - sh) / 2 : rc.top;
      Dessine(RECT{x, y, x + sw, y + sh});
      break;
    }
    case 4:  // tiles of the natural size from the corner
      for (LONG x = rc.left; x < rc.right; x += sw)
        for (LONG y = rc.top; y < rc.bottom; y += sh) Dessine(RECT{x, y, x + sw, y + sh});
      break;
    case 5: case 6: {  // the largest size that keeps the proportions
      const double f = std::min(double(nLargeur) / sw, double(nHauteur) / sh);
      const LONG w = std::max<LONG>(1, LONG(sw * f)), h = std::max<LONG>(1, LONG(sh * f));
      const LONG x = bCentre ? rc.left + (nLargeur - w) / 2 : rc.left;
      const LONG y = bCentre ? rc.top + (nHauteur - h) / 2 : rc.top;
      Dessine(RECT{x, y, x + w, y + h});
      break;
    }
    default:  // stretched over the destination
      Dessine(rc);
      break;
  }
}
