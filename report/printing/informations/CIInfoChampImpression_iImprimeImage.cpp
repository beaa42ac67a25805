/*
 * Holds and draws an image that has its own size and no printed element. A caller asks which parts
 * there are to draw, then draws with a mask; the image is loaded for each drawing and released
 * after it. The painter converter is shared by reference count between an object, its clones and
 * its callers.
 */
#include "report/printing/informations/CIInfoChampImpression_iImprimeImage.h"

#include <algorithm>
#include <new>

#include "outputs/css/IConvertisseurPeintre.h"
#include "platform/vm/api/IImageHote.h"
#include "report/printing/informations/CInfoChampImpression_BaseEtat.h"

CIInfoChampImpression_iImprimeImage::CIInfoChampImpression_iImprimeImage(const int32_t anTaille[4]) {
  std::copy(anTaille, anTaille + 4, m_anTaille);
}

// The image part is left out of the list on purpose: its default initialiser ties it to this
// object's own image record, where a copied part could still refer to the source's.
CIInfoChampImpression_iImprimeImage::CIInfoChampImpression_iImprimeImage(const CIInfoChampImpression_iImprimeImage& cl)
    : CInfoChampImpression_Base(), IInfoChampImpressionImage(), m_pclPeintre(cl.m_pclPeintre), m_stImage(cl.m_stImage) {
  std::copy(std::begin(cl.m_anTaille), std::end(cl.m_anTaille), m_anTaille);
  if (m_pclPeintre != nullptr) m_pclPeintre->AddRef();
}

CIInfoChampImpression_iImprimeImage::~CIInfoChampImpression_iImprimeImage() {
  if (m_pclPeintre != nullptr) m_pclPeintre->vRelease();
}

BOOL CIInfoChampImpression_iImprimeImage::bADessiner(uint32_t* pdwDessin) {
  if (pdwDessin == nullptr) return 0;
  // The mask is both request and answer: image bit plus others comes back as the image bit alone,
  // or as 0 when no image is present.
  const bool bImage = (*pdwDessin & CInfoChampImpression_BaseEtat::DESSIN_IMAGE) != 0 && m_stImage.bImagePresente();
  *pdwDessin = bImage ? uint32_t{CInfoChampImpression_BaseEtat::DESSIN_IMAGE} : 0u;
  return bImage;
}

BOOL CIInfoChampImpression_iImprimeImage::bDessine(ISurfaceHote* pclSurface, const RECT& rc, uint32_t dwMasque) {
  if (pclSurface == nullptr || (dwMasque & CInfoChampImpression_BaseEtat::DESSIN_IMAGE) == 0) return 0;
  IImageHote* pclImage = m_stImage.pclChargeImage(pclSurface);
  if (pclImage == nullptr) return 0;
  m_stImage.Dessine(pclSurface, pclImage, m_pclPeintre, rc);
  pclImage->vLibere();
  return 1;
}

void CIInfoChampImpression_iImprimeImage::GetTaille(int32_t anRect[4]) {
  std::copy(std::begin(m_anTaille), std::end(m_anTaille), anRect);
}

void CIInfoChampImpression_iImprimeImage::SetObjetCadre(IConvertisseurPeintre* pclConvertisseur, BOOL) {
  if (pclConvertisseur == m_pclPeintre) return;
  // The new converter is held before the old one is released, so it survives even if the old one
  // had the last other reference to it.
  if (pclConvertisseur != nullptr) pclConvertisseur->AddRef();
  if (m_pclPeintre != nullptr) m_pclPeintre->vRelease();
  m_pclPeintre = pclConvertisseur;
}

IConvertisseurPeintre* CIInfoChampImpression_iImprimeImage::pclGetConvertisseurPeintre() {
  if (m_pclPeintre != nullptr) m_pclPeintre->AddRef();
  return m_pclPeintre;
}

IInfoChampImpression* CIInfoChampImpression_iImprimeImage::pclClonePour(IPrnElement*) {
  // Gives null when memory runs out instead of throwing; the clone starts with one reference,
  // which belongs to the caller.
  return new (std::nothrow) CIInfoChampImpression_iImprimeImage(*this);
}
