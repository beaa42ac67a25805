// The colour converter of the exports: colours pass unchanged.
#pragma once
#include "outputs/css/IConvertisseurCouleur.h"
#include "outputs/styles/TCompteReference.h"

class CConvertisseurCouleur final : public TCompteReference<IConvertisseurCouleur> {
 public:
  COLORREF nConvertitCouleur(COLORREF nCouleur) override { return nCouleur; }
};
