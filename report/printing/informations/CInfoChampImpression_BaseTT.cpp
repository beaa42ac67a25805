/*
 * Draws an object laid out by a host document, scaled to the destination rectangle and shifted by
 * the element's offsets. The derived kind supplies the object through GetRectObjetDocument and
 * DessineObjetDocument, and DessineContenu prepares the surface around that call. The surface
 * state and the unit mode are changed for the drawing and put back afterwards.
 */
#include "report/printing/informations/CInfoChampImpression_BaseTT.h"

#include <cmath>

#include "foundation/geometry/MATRICE.h"
#include "platform/vm/api/ISurfaceHote.h"

bool CInfoChampImpression_BaseTT::bCalculeMatriceEchelle(const STRectEntier& stSource, const RECT& rcDestination,
                                                          double* pdX, double* pdY) {
  const double dLargeur = double(rcDestination.right) - rcDestination.left;
  const double dHauteur = double(rcDestination.bottom) - rcDestination.top;
  // Tested before dividing; the outputs stay untouched in this case. A 200 by 100 source on a 400
  // by 50 destination gives 2.0 and 0.5.
  if (stSource.nLargeur == 0 || stSource.nHauteur == 0 || dLargeur == 0.0 || dHauteur == 0.0) return false;
  *pdX = dLargeur / stSource.nLargeur;
  *pdY = dHauteur / stSource.nHauteur;
  return std::isfinite(*pdX) && std::isfinite(*pdY);
}

BOOL CInfoChampImpression_BaseTT::bADessinerAvec(uint32_t* pdwDessin, uint32_t dwBit, bool bObjet) {
  if (pdwDessin == nullptr) return 0;
  // Remembered now because the base call overwrites the mask.
  const bool bDemande = (*pdwDessin & dwBit) != 0;
  CInfoChampImpression_BaseEtat::bADessiner(pdwDessin);
  if (bDemande) *pdwDessin = bObjet ? (*pdwDessin | dwBit) : (*pdwDessin & ~dwBit);
  return *pdwDessin != 0;
}

void CInfoChampImpression_BaseTT::DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) {
  if (pclSurface == nullptr) return;
  STRectEntier stObjet{0, 0, 0, 0};
  GetRectObjetDocument(&stObjet);
  if (stObjet.nLargeur == 0 || stObjet.nHauteur == 0) return;
  double dEchelleX = 1.0, dEchelleY = 1.0;
  if (!bCalculeMatriceEchelle(stObjet, rc, &dEchelleX, &dEchelleY)) return;
  IDessineurImageHote* pclDessineur = pclSurface->pclGetDessineurImage();
  IObjetUniteHote* pclUnite = pclDessineur != nullptr ? pclDessineur->pclGetObjetUnite() : nullptr;
  // Saved so that the mode found here, whatever it was, can be put back.
  const int nModeUnite = pclUnite != nullptr ? pclUnite->nGetMode() : 0;
  if (pclUnite != nullptr) pclUnite->SetMode(1);
  pclSurface->vSauveEtat();
  if (dEchelleX != 1.0 || dEchelleY != 1.0) {
    STMatrice stEchelle;
    MATRICE_Echelle(&stEchelle, dEchelleX, dEchelleY);
    pclSurface->vAppliqueMatrice(stEchelle.ad);
  }
  STMatrice stTranslation;
  // The page offset is applied only without a unit object; the container offset applies either
  // way.
  if (pclUnite == nullptr) {
    MATRICE_Translation(&stTranslation, m_nDecalagePageX, m_nDecalagePageY);
    pclSurface->vAppliqueMatrice(stTranslation.ad);
  }
  MATRICE_Translation(&stTranslation, m_nDecalageConteneurX, m_nDecalageConteneurY);
  pclSurface->vAppliqueMatrice(stTranslation.ad);
  DessineObjetDocument(pclSurface);
  pclSurface->vRestaureEtat();
  if (pclUnite != nullptr) pclUnite->SetMode(nModeUnite);
  // Freed last, as the unit object was obtained from it.
  if (pclDessineur != nullptr) pclDessineur->vLibere();
}
