// Measures texts for the justifier on an output, in one of its fonts.
#pragma once
#include "outputs/justification/ISortieParseur.h"
#include "outputs/justification/ITailleTexte.h"

class CTailleTexte : public ITailleTexte {
 public:
  CTailleTexte(ISortieParseur* pSortie, int nPolice) : m_pSortie(pSortie), m_nPolice(nPolice) {}
  STTaille* dMesure(STTaille* pTaille, LPCWSTR pszTexte) override;

 private:
  ISortieParseur* m_pSortie;  // not owned
  int m_nPolice;
};
