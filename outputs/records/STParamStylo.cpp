#include "outputs/records/STParamStylo.h"

#include <cstring>

void STParamStylo::Init(uint32_t nStyleStylo, int32_t nLargeur, const uint32_t* pnCouleur) {
  // the host receives the bytes as they are: nothing of a previous use may remain in the gaps
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
  nTaille = sizeof(STParamStylo);
  nStyle = nStyleStylo;
  nEpaisseur = nLargeur;
  nCouleur = pnCouleur != nullptr ? *pnCouleur : 0;
  nOctet20 = 255;
  nMot28 = 2;
  dValeur32 = 10.0;
  dEpaisseur = nLargeur;
}
