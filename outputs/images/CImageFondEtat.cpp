/*
 * Guards a table of images by integer key; each operation holds the table's lock throughout, so
 * the lookup, removal and insertion in bAjouteImage form one step for other threads.
 */
#include "outputs/images/CImageFondEtat.h"

#include <mutex>

#include "outputs/images/CImageExt.h"

CImageFondEtat::~CImageFondEtat() { Vide(); }

void CImageFondEtat::Vide() {
  std::lock_guard<std::recursive_mutex> garde(m_tabImages.GetSectionCritique());
  m_tabImages.LibereTout();
}

BOOL CImageFondEtat::bAjouteImage(int nCle, CImageExt* pclImage, BOOL bRemplace) {
  std::lock_guard<std::recursive_mutex> garde(m_tabImages.GetSectionCritique());
  IAddRefRelease* pclPresente = nullptr;
  m_tabImages.nCherche(nCle, &pclPresente);
  if (pclPresente != nullptr) {
    if (!bRemplace) return 0;
    m_tabImages.bSupprimeObjet(nCle);
  }
  return m_tabImages.bAjouteObjet(nCle, pclImage);
}

CImageExt* CImageFondEtat::pGetImage(int nCle) {
  std::lock_guard<std::recursive_mutex> garde(m_tabImages.GetSectionCritique());
  IAddRefRelease* pclImage = nullptr;
  m_tabImages.nCherche(nCle, &pclImage);
  if (pclImage == nullptr) return nullptr;
  // The reference is added under the lock, so that a Vide in another thread cannot release the
  // last one between the lookup and the return.
  pclImage->AddRef();
  return static_cast<CImageExt*>(pclImage);
}
