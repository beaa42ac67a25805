// The unit converter of an output for fields that draw themselves: millimetres become the
// output's units at the converter's resolution (0: the output's own page units).
#pragma once
#include "outputs/css/IConvertisseurPeintre.h"
#include "outputs/styles/TCompteReference.h"

class COutput;

class CConversionMm2Unit final : public TCompteReference<IConvertisseurPeintre> {
 public:
  // The output is not referenced: it outlives the fields it hands the converter to.
  CConversionMm2Unit(COutput* pclSortie, int nResolution) : m_pclSortie(pclSortie), m_nResolution(nResolution) {}

  int nMmVersUniteX(double dMm) override;
  int nMmVersUniteY(double dMm) override;
  double dUniteVersMmX(int nUnites) override;
  double dUniteVersMmY(int nUnites) override;
  double dGetRapportLargeur() override;
  double dGetRapportHauteur() override;

 private:
  COutput* m_pclSortie;
  int m_nResolution;
};
