// Measures texts for the justifier on an output, in one of its fonts.
#pragma once
#include "print/justification/ISortieParseur.h"
#include "print/justification/ITailleTexte.h"

class CTailleTexte : public ITailleTexte {
 public:
  CTailleTexte(ISortieParseur* pSortie, int nPolice) : m_pSortie(pSortie), m_nPolice(nPolice) {}
  STTaille* dMesure(STTaille* pTaille, LPCWSTR pszTexte) override;

 private:
  ISortieParseur* m_pSortie;  // not owned
  int m_nPolice;
};
