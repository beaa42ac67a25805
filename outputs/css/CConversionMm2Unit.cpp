#include "outputs/css/CConversionMm2Unit.h"

#include "outputs/base/COutput.h"

namespace {

// A page without a size (an output without a drawing surface) has no share to give: the field
// is then drawn unscaled rather than with a ratio that is not a number.
double dRapport(double dTaille, double dDecalage) {
  if (!(dTaille > 0.0)) return 1.0;
  return (dTaille - 2 * dDecalage) / dTaille;
}

}  // namespace

int CConversionMm2Unit::nMmVersUniteX(double dMm) { return m_pclSortie->nMmVersUniteX(m_nResolution, dMm); }
int CConversionMm2Unit::nMmVersUniteY(double dMm) { return m_pclSortie->nMmVersUniteY(m_nResolution, dMm); }
double CConversionMm2Unit::dUniteVersMmX(int nUnites) { return m_pclSortie->dUniteVersMmX(nUnites); }
double CConversionMm2Unit::dUniteVersMmY(int nUnites) { return m_pclSortie->dUniteVersMmY(nUnites); }

double CConversionMm2Unit::dGetRapportLargeur() {
  return dRapport(m_pclSortie->dGetLargeurPage(), m_pclSortie->dGetDecalageX());
}

double CConversionMm2Unit::dGetRapportHauteur() {
  return dRapport(m_pclSortie->dGetHauteurPage(), m_pclSortie->dGetDecalageY());
}
