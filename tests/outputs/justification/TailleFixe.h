// A text measurer of fixed metrics: every character is nLargeur pixels wide, every text
// nHauteur high (nHauteurRetour for a text holding a return, when given).
#pragma once
#include <string>
#include <vector>

#include "outputs/justification/ITailleTexte.h"

class CTailleFixe : public ITailleTexte {
 public:
  explicit CTailleFixe(int32_t nLargeurCar = 10, int32_t nHauteurTexte = 20, int32_t nHauteurRet = -1)
      : nLargeur(nLargeurCar), nHauteur(nHauteurTexte), nHauteurRetour(nHauteurRet) {}
  STTaille* dMesure(STTaille* pTaille, LPCWSTR psz) override {
    std::u16string s(psz);
    asMesures.push_back(s);
    pTaille->cx = static_cast<int32_t>(s.size()) * nLargeur;
    const bool bRetour = s.find_first_of(u"\r\n") != std::u16string::npos;
    pTaille->cy = bRetour && nHauteurRetour >= 0 ? nHauteurRetour : nHauteur;
    return pTaille;
  }
  int32_t nLargeur, nHauteur, nHauteurRetour;
  std::vector<std::u16string> asMesures;
};
