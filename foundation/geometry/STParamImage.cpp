/*
 * Sets an image record's defaults and releases its owned object.
 */
#include "foundation/geometry/STParamImage.h"

void STParamImage::Init() {
  nTaille = TAILLE;
  n04 = -1;
  nCouleurTransparente = COULEUR_TRANSPARENTE;
  for (auto& n : an12) n = 0;
  nMode = 2;
  n32 = 0;
  n36 = 255;
  n37 = 0;
  n40 = 0;
  // Nothing is deleted here, so call Libere before reinitialising a record.
  pclObjet = nullptr;
  n48 = 0;
}

void STParamImage::Libere() {
  delete pclObjet;
  pclObjet = nullptr;
}
