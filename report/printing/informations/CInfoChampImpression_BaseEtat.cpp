#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

#include <algorithm>

#include "outputs/css/IConvertisseurCouleur.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "outputs/elements/IPrnElement.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "report/model/printables/CStyleCadreSimple.h"

namespace {

// A private style with the colours of the source passed through the converter: the source may
// be shared (the invisible style among them) and is never written.
IStyleCadrePRN* pclCopieConvertie(IStyleCadrePRN* pclSource, IConvertisseurCouleur* pclCouleur) {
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

bool bFondVisible(IStyleCadrePRN* pclStyle) {
  const STFondCadre* pFond = pclStyle != nullptr ? pclStyle->pGetCouleurFond2() : nullptr;
  return pFond != nullptr && !STYLECADRE_bFondTransparent(pFond->nCouleur);
}

bool bATrait(IStyleCadrePRN* pclStyle) {
  if (pclStyle == nullptr) return false;
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* p = pclStyle->pGetTrait9(nCote);
    if (p != nullptr && p->bVisible != 0 && p->dEpaisseur > 0.0) return true;
  }
  return false;
}

}  // namespace

CInfoChampImpression_BaseEtat::CInfoChampImpression_BaseEtat(IPrnElement* pclElement) : m_pclElement(pclElement) {}

CInfoChampImpression_BaseEtat::CInfoChampImpression_BaseEtat(const CInfoChampImpression_BaseEtat& clAutre)
    : CInfoChampImpression_Base(clAutre), IInfoChampImpressionCadre(), m_pclPeintre(clAutre.m_pclPeintre) {
  if (m_pclPeintre != nullptr) m_pclPeintre->AddRef();
}

CInfoChampImpression_BaseEtat::~CInfoChampImpression_BaseEtat() {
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
  // no image record is kept: the image part answers nothing
  if (pclStyle != nullptr) pclStyle->Release();
  *pdwDessin = dwOui;
  return dwOui != 0;
}

void CInfoChampImpression_BaseEtat::DessineFond(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc) {
  if (!bFondVisible(pclStyle)) return;
  pclSurface->vRemplitRectangle(rc, CBrosse(pclStyle->pGetCouleurFond2()->nCouleur));
}

void CInfoChampImpression_BaseEtat::DessineTraits(ISurfaceHote* pclSurface, IStyleCadrePRN* pclStyle, const RECT& rc) {
  if (pclStyle == nullptr || m_pclPeintre == nullptr) return;
  // each visible side is a band of its pen width inside the rectangle, at least one unit
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* p = pclStyle->pGetTrait9(nCote);
    if (p == nullptr || p->bVisible == 0 || p->dEpaisseur <= 0.0) continue;
    const bool bHorizontal = nCote == IStyleCadrePRN::COTE_HAUT || nCote == IStyleCadrePRN::COTE_BAS;
    const int n = std::max(1, bHorizontal ? m_pclPeintre->nMmVersUniteY(p->dEpaisseur) : m_pclPeintre->nMmVersUniteX(p->dEpaisseur));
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
  if ((dwMasque & DESSIN_CONTENU) && bAContenu()) DessineContenu(pclSurface, rc);
  if (dwMasque & DESSIN_TRAITS) DessineTraits(pclSurface, pclStyle, rc);
  if (pclStyle != nullptr) pclStyle->Release();
  return 1;
}
