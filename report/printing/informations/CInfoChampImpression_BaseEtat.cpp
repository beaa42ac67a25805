#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

#include <algorithm>
#include <new>

#include "outputs/css/IConvertisseurCouleur.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "report/model/printables/CStyleCadreSimple.h"

IStyleCadrePRN* CInfoChampImpression_BaseEtat::pclCopieConvertie(IStyleCadrePRN* pclSource, IConvertisseurCouleur* pclCouleur) {
  // the source may be shared (the invisible style among them) and is never written
  const STFondCadre* pFond = pclSource->pGetCouleurFond2();
  auto* pclCopie = new CStyleCadreSimple(pFond != nullptr ? pFond->nCouleur : COULEUR_SANS_FOND);
  if (pFond != nullptr) {
    *pclCopie->pGetCouleurFond2() = *pFond;
    if (!STYLECADRE_bFondTransparent(pFond->nCouleur))
      pclCopie->pGetCouleurFond2()->nCouleur = pclCouleur->nConvertitCouleur(pFond->nCouleur);
  }
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* pTrait = pclSource->pGetTrait9(nCote);
    STTraitCadre* pDestination = pclCopie->pGetTrait9(nCote);
    if (pTrait == nullptr || pDestination == nullptr) continue;
    *pDestination = *pTrait;
    pDestination->nCouleur = pclCouleur->nConvertitCouleur(pTrait->nCouleur);
  }
  return pclCopie;
}

bool CInfoChampImpression_BaseEtat::bFondVisible(IStyleCadrePRN* pclStyle) {
  const STFondCadre* pFond = pclStyle != nullptr ? pclStyle->pGetCouleurFond2() : nullptr;
  return pFond != nullptr && !STYLECADRE_bFondTransparent(pFond->nCouleur);
}

bool CInfoChampImpression_BaseEtat::bATrait(IStyleCadrePRN* pclStyle) {
  if (pclStyle == nullptr) return false;
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* p = pclStyle->pGetTrait9(nCote);
    if (p != nullptr && p->bVisible != 0 && p->dEpaisseur > 0.0) return true;
  }
  return false;
}

CInfoChampImpression_BaseEtat::CInfoChampImpression_BaseEtat(IPrnElement* pclElement) : m_pclElement(pclElement) {
  if (STInfoImage::bElementAImage(pclElement)) pstAssureImage();
}

CInfoChampImpression_BaseEtat::CInfoChampImpression_BaseEtat(const CInfoChampImpression_BaseEtat& clAutre)
    : CInfoChampImpression_Base(clAutre),
      IInfoChampImpressionCadre(),
      IInfoChampImpressionImage(),
      m_pclPeintre(clAutre.m_pclPeintre) {
  if (m_pclPeintre != nullptr) m_pclPeintre->AddRef();
  if (clAutre.m_pstImage != nullptr) m_pstImage = new (std::nothrow) STInfoImage(*clAutre.m_pstImage);
}

CInfoChampImpression_BaseEtat::~CInfoChampImpression_BaseEtat() {
  delete m_pstImage;
  if (m_pclPeintre != nullptr) m_pclPeintre->vRelease();
  if (m_pclCouleur != nullptr) m_pclCouleur->vRelease();
}

void CInfoChampImpression_BaseEtat::GetTaille(int32_t anRect[4]) {
  if (m_pclElement == nullptr) return;
  CRectBloc r;
  m_pclElement->GetRect(&r);
  anRect[0] = 0;
  anRect[1] = 0;
  anRect[2] = static_cast<int32_t>((r.dDroite - r.dGauche) * 1000.0);
  anRect[3] = static_cast<int32_t>((r.dBas - r.dHaut) * 1000.0);
}

void CInfoChampImpression_BaseEtat::SetObjetCadre(IConvertisseurPeintre* pclConvertisseur, BOOL) {
  if (pclConvertisseur == m_pclPeintre) return;
  if (pclConvertisseur != nullptr) pclConvertisseur->AddRef();
  if (m_pclPeintre != nullptr) m_pclPeintre->vRelease();
  m_pclPeintre = pclConvertisseur;
}

void CInfoChampImpression_BaseEtat::SetObjetLie(IConvertisseurCouleur* pclConvertisseur) {
  if (pclConvertisseur == m_pclCouleur) return;
  if (pclConvertisseur != nullptr) pclConvertisseur->AddRef();
  if (m_pclCouleur != nullptr) m_pclCouleur->vRelease();
  m_pclCouleur = pclConvertisseur;
}

IConvertisseurPeintre* CInfoChampImpression_BaseEtat::pclGetConvertisseurPeintre() {
  if (m_pclPeintre != nullptr) m_pclPeintre->AddRef();
  return m_pclPeintre;
}

IInfoChampImpression_CadreEtat* CInfoChampImpression_BaseEtat::pclGetCadreEtat() {
  m_clCadre.AddRef();
  return &m_clCadre;
}

IStyleCadrePRN* CInfoChampImpression_BaseEtat::pclGetStyleCadre() {
  if (m_pclElement == nullptr) return nullptr;
  IStyleCadrePRN* pclStyle = m_pclElement->pGetStyleCadre2();
  if (pclStyle == nullptr) return nullptr;
  if (m_pclCouleur == nullptr || m_pclCouleur->nReserve3() == 0) {
    pclStyle->AddRef();
    return pclStyle;
  }
  return pclCopieConvertie(pclStyle, m_pclCouleur);
}

BOOL CInfoChampImpression_BaseEtat::bADessiner(uint32_t* pdwDessin) {
  if (pdwDessin == nullptr) return 0;
  const uint32_t dwDemande = *pdwDessin;
  uint32_t dwOui = 0;
  IStyleCadrePRN* pclStyle = (dwDemande & (DESSIN_FOND | DESSIN_TRAITS)) != 0 ? pclGetStyleCadre() : nullptr;
  if ((dwDemande & DESSIN_FOND) && bFondVisible(pclStyle)) dwOui |= DESSIN_FOND;
  if ((dwDemande & DESSIN_CONTENU) && bAContenu()) dwOui |= DESSIN_CONTENU;
  if ((dwDemande & DESSIN_TRAITS) && bATrait(pclStyle)) dwOui |= DESSIN_TRAITS;
  if ((dwDemande & DESSIN_IMAGE) && m_pstImage != nullptr && m_pstImage->bImagePresente()) dwOui |= DESSIN_IMAGE;
  if (pclStyle != nullptr) pclStyle->Release();
  *pdwDessin = dwOui;
  return dwOui != 0;
}

void CInfoChampImpression_BaseEtat::DessineFond(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc) {
  if (!bFondVisible(pclStyle)) return;
  pclSurface->vRemplitRectangle(rc, CBrosse(pclStyle->pGetCouleurFond2()->nCouleur));
}

void CInfoChampImpression_BaseEtat::DessineTraits(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc) {
  DessineTraitsStyle(pclSurface, pclStyle, m_pclPeintre, rc);
}

void CInfoChampImpression_BaseEtat::DessineTraitsStyle(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle,
                                                       IConvertisseurPeintre* pclPeintre, const RECT& rc) {
  if (pclSurface == nullptr || pclStyle == nullptr || pclPeintre == nullptr) return;
  // each visible side is a band of its pen width inside the rectangle, at least one unit
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* p = pclStyle->pGetTrait9(nCote);
    if (p == nullptr || p->bVisible == 0 || p->dEpaisseur <= 0.0) continue;
    const bool bHorizontal = nCote == IStyleCadrePRN::COTE_HAUT || nCote == IStyleCadrePRN::COTE_BAS;
    const int n = std::max(1, bHorizontal ? pclPeintre->nMmVersUniteY(p->dEpaisseur) : pclPeintre->nMmVersUniteX(p->dEpaisseur));
    RECT r = rc;
    switch (nCote) {
      case IStyleCadrePRN::COTE_HAUT: r.bottom = std::min(rc.bottom, rc.top + n); break;
      case IStyleCadrePRN::COTE_BAS: r.top = std::max(rc.top, rc.bottom - n); break;
      case IStyleCadrePRN::COTE_GAUCHE: r.right = std::min(rc.right, rc.left + n); break;
      default: r.left = std::max(rc.left, rc.right - n); break;
    }
    pclSurface->vRemplitRectangle(r, CBrosse(p->nCouleur));
  }
}

BOOL CInfoChampImpression_BaseEtat::bDessineCadre(ISurfaceHote* pclSurface, const RECT& rc) {
  if (pclSurface == nullptr || m_pclPeintre == nullptr) return 0;
  IStyleCadrePRN* pclStyle = pclGetStyleCadre();
  if (pclStyle == nullptr) return 0;
  DessineTraits(pclSurface, pclStyle, rc);
  pclStyle->Release();
  return 1;
}

BOOL CInfoChampImpression_BaseEtat::bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMasque) {
  if (pclSurface == nullptr || m_pclPeintre == nullptr || dwMasque == MASQUE_RIEN) return 0;
  IStyleCadrePRN* pclStyle = pclGetStyleCadre();
  // fixed order: background, image, content inside, then the frame lines over them
  if ((dwMasque & DESSIN_FOND) && pclStyle != nullptr) DessineFond(pclSurface, pclStyle, rc);
  if (dwMasque & DESSIN_IMAGE) DessineImage(pclSurface, rc);
  if ((dwMasque & DESSIN_CONTENU) && bAContenu()) DessineContenu(pclSurface, rc);
  if (dwMasque & DESSIN_TRAITS) DessineTraits(pclSurface, pclStyle, rc);
  if (pclStyle != nullptr) pclStyle->Release();
  return 1;
}

// --- the image record ------------------------------------------------------------------------------

STInfoImage* CInfoChampImpression_BaseEtat::pstAssureImage(bool bDepuisElement) {
  if (m_pstImage != nullptr) return m_pstImage;
  m_pstImage = new (std::nothrow) STInfoImage;
  if (m_pstImage != nullptr && bDepuisElement) m_pstImage->InitDepuisElement(m_pclElement);
  return m_pstImage;
}

IInfoChampImpression_Image* CInfoChampImpression_BaseEtat::pclGetImage() {
  return m_pstImage != nullptr ? &m_clPartieImage : nullptr;
}

BOOL CInfoChampImpression_BaseEtat::bIndicateurImage() { return m_pstImage != nullptr && m_pstImage->bLaisseVoirFond(); }

void CInfoChampImpression_BaseEtat::SetImageAffichage(int nGenre) {
  if (STInfoImage* pst = pstAssureImage()) pst->nModeAffichage = nGenre;
}

void CInfoChampImpression_BaseEtat::SetImageNomFichier(const WCHAR* pszNom) {
  if (STInfoImage* pst = pstAssureImage()) pst->sNomFichier.Set(pszNom);
}

void CInfoChampImpression_BaseEtat::SetImageRect(const double adRect[4]) {
  STInfoImage* pst = pstAssureImage();
  if (pst != nullptr && adRect != nullptr) std::copy(adRect, adRect + 4, pst->adRectImage);
}

void CInfoChampImpression_BaseEtat::DessineImage(ISurfaceHote* pclSurface, const RECT& rc) {
  if (m_pstImage == nullptr || !m_pstImage->bImagePresente()) return;
  IImageHote* pclImage = m_pstImage->pclChargeImage(pclSurface);
  if (pclImage == nullptr) return;
  m_pstImage->Dessine(pclSurface, pclImage, m_pclPeintre, rc);
  pclImage->vLibere();
}

// Setters 1 to 6 act on an existing record only; 7 to 9 make it first.
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetModeAffichage(int n) {
  if (m_clInfo.m_pstImage != nullptr) m_clInfo.m_pstImage->nModeAffichage = n;
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetParametre2(int n) {
  if (m_clInfo.m_pstImage != nullptr) m_clInfo.m_pstImage->nMode = n;
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetParametre3(int n) {
  if (m_clInfo.m_pstImage != nullptr) m_clInfo.m_pstImage->nValeur = n;
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetRect(const double adRect[4]) {
  if (m_clInfo.m_pstImage != nullptr) CPartieImage(*m_clInfo.m_pstImage).SetRect(adRect);
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetRectSource(const RECT* prcSource) {
  if (m_clInfo.m_pstImage != nullptr) CPartieImage(*m_clInfo.m_pstImage).SetRectSource(prcSource);
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetNomFichier(const WCHAR* pszNom) {
  if (m_clInfo.m_pstImage != nullptr) m_clInfo.m_pstImage->sNomFichier.Set(pszNom);
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetObjetImage(CKLMemoImage* pclMemo) {
  if (STInfoImage* pst = m_clInfo.pstAssureImage()) pst->SetMemo(pclMemo);
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetParamDecor9Images(const STParamDecor9Images* pstParam) {
  if (STInfoImage* pst = m_clInfo.pstAssureImage()) pst->SetDecor9(pstParam);
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::SetContexteHote(IVM* pclContexte) {
  if (STInfoImage* pst = m_clInfo.pstAssureImage()) pst->SetContexte(pclContexte);
}
int CInfoChampImpression_BaseEtat::CPartieImageEtat::nGetModeAffichage() {
  return m_clInfo.m_pstImage != nullptr ? m_clInfo.m_pstImage->nModeAffichage : 3;
}
int CInfoChampImpression_BaseEtat::CPartieImageEtat::nGetParametre2() {
  return m_clInfo.m_pstImage != nullptr ? m_clInfo.m_pstImage->nMode : 1;
}
int CInfoChampImpression_BaseEtat::CPartieImageEtat::nGetParametre3() {
  return m_clInfo.m_pstImage != nullptr ? m_clInfo.m_pstImage->nValeur : 1;
}
STParamDecor9Images* CInfoChampImpression_BaseEtat::CPartieImageEtat::pGetParamDecor9Images() {
  return m_clInfo.m_pstImage != nullptr ? m_clInfo.m_pstImage->pstDecor9 : nullptr;
}
void CInfoChampImpression_BaseEtat::CPartieImageEtat::GetNomFichier(CTString& clNom) {
  if (m_clInfo.m_pstImage != nullptr) clNom = m_clInfo.m_pstImage->sNomFichier;
  else clNom.Vide();
}
CKLMemoImage* CInfoChampImpression_BaseEtat::CPartieImageEtat::pclGetObjetImage() {
  return m_clInfo.m_pstImage != nullptr ? m_clInfo.m_pstImage->pclMemo : nullptr;
}
