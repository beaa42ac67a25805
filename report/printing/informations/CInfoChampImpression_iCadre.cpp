#include "report/printing/informations/CInfoChampImpression_iCadre.h"

#include <algorithm>
#include <new>

#include "outputs/css/IConvertisseurCouleur.h"
#include "outputs/css/IConvertisseurPeintre.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "report/model/printables/CStyleCadreSimple.h"
#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

CInfoChampImpression_iCadre::CInfoChampImpression_iCadre(const int32_t anTaille[4]) : m_pclStyle(PRN_pclCopieStyleCadre(nullptr)) {
  std::copy(anTaille, anTaille + 4, m_anTaille);
}

CInfoChampImpression_iCadre::CInfoChampImpression_iCadre(const CInfoChampImpression_iCadre& cl)
    : CInfoChampImpression_Base(),
      IInfoChampImpressionCadre(),
      m_pclStyle(cl.m_pclStyle != nullptr ? PRN_pclCopieStyleCadre(cl.m_pclStyle) : nullptr),
      m_pclPeintre(cl.m_pclPeintre) {
  std::copy(std::begin(cl.m_anTaille), std::end(cl.m_anTaille), m_anTaille);
  if (m_pclPeintre != nullptr) m_pclPeintre->AddRef();
}

CInfoChampImpression_iCadre::~CInfoChampImpression_iCadre() {
  if (m_pclCouleur != nullptr) m_pclCouleur->vRelease();
  if (m_pclPeintre != nullptr) m_pclPeintre->vRelease();
  if (m_pclStyle != nullptr) m_pclStyle->Release();
}

IStyleCadrePRN* CInfoChampImpression_iCadre::pclGetStyleCadre() {
  if (m_pclStyle == nullptr) return nullptr;
  if (m_pclCouleur == nullptr || m_pclCouleur->nReserve3() == 0) {
    m_pclStyle->AddRef();
    return m_pclStyle;
  }
  return CInfoChampImpression_BaseEtat::pclCopieConvertie(m_pclStyle, m_pclCouleur);
}

BOOL CInfoChampImpression_iCadre::bADessiner(uint32_t* pdwDessin) {
  if (pdwDessin == nullptr) return 0;
  // a shaded frame without lines still has its background to draw
  uint32_t dwOui = 0;
  if ((*pdwDessin & CInfoChampImpression_BaseEtat::DESSIN_TRAITS) && CInfoChampImpression_BaseEtat::bATrait(m_pclStyle))
    dwOui |= CInfoChampImpression_BaseEtat::DESSIN_TRAITS;
  if ((*pdwDessin & CInfoChampImpression_BaseEtat::DESSIN_FOND) && CInfoChampImpression_BaseEtat::bFondVisible(m_pclStyle))
    dwOui |= CInfoChampImpression_BaseEtat::DESSIN_FOND;
  *pdwDessin = dwOui;
  return dwOui != 0;
}

BOOL CInfoChampImpression_iCadre::bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMasque) {
  if (pclSurface == nullptr || m_pclPeintre == nullptr || m_pclStyle == nullptr ||
      dwMasque == CInfoChampImpression_BaseEtat::MASQUE_RIEN)
    return 0;
  IStyleCadrePRN* pclStyle = pclGetStyleCadre();
  if ((dwMasque & CInfoChampImpression_BaseEtat::DESSIN_FOND) && CInfoChampImpression_BaseEtat::bFondVisible(pclStyle)) {
    // a rounded frame's background stays inside its corners
    const bool bRestaure = CInfoChampImpression_BaseEtat::bAppliqueForme(pclSurface, pclStyle, m_pclPeintre, rc);
    pclSurface->vRemplitRectangle(rc, CBrosse(pclStyle->pGetCouleurFond2()->nCouleur));
    if (bRestaure) pclSurface->vRestaureEtat();
  }
  if (dwMasque & CInfoChampImpression_BaseEtat::DESSIN_TRAITS)
    CInfoChampImpression_BaseEtat::DessineTraitsStyle(pclSurface, pclStyle, m_pclPeintre, rc);
  pclStyle->Release();
  return 1;
}

void CInfoChampImpression_iCadre::GetTaille(int32_t anRect[4]) {
  std::copy(std::begin(m_anTaille), std::end(m_anTaille), anRect);
}

void CInfoChampImpression_iCadre::SetObjetCadre(IConvertisseurPeintre* pclConvertisseur, BOOL) {
  if (pclConvertisseur == m_pclPeintre) return;
  if (pclConvertisseur != nullptr) pclConvertisseur->AddRef();
  if (m_pclPeintre != nullptr) m_pclPeintre->vRelease();
  m_pclPeintre = pclConvertisseur;
}

void CInfoChampImpression_iCadre::SetObjetLie(IConvertisseurCouleur* pclConvertisseur) {
  if (pclConvertisseur == m_pclCouleur) return;
  if (pclConvertisseur != nullptr) pclConvertisseur->AddRef();
  if (m_pclCouleur != nullptr) m_pclCouleur->vRelease();
  m_pclCouleur = pclConvertisseur;
}

IConvertisseurPeintre* CInfoChampImpression_iCadre::pclGetConvertisseurPeintre() {
  if (m_pclPeintre != nullptr) m_pclPeintre->AddRef();
  return m_pclPeintre;
}

IInfoChampImpression* CInfoChampImpression_iCadre::pclClonePour(IPrnElement*) {
  return new (std::nothrow) CInfoChampImpression_iCadre(*this);
}

IInfoChampImpression_CadreEtat* CInfoChampImpression_iCadre::pclGetCadreEtat() {
  m_clCadre.AddRef();
  return &m_clCadre;
}
