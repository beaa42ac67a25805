/*
 * Registers one static reader with the report model and forwards its reads to the value reader
 * shared by the sources, refusing a null value pointer before anything is read.
 */
#include "report/sources/framework/CLecteurRubriqueSource.h"

#include "report/sources/framework/SRC.h"

void CLecteurRubriqueSource::Installe() {
  static CLecteurRubriqueSource s_clLecteur;
  CHAMP_InstalleLecteurRubrique(&s_clLecteur);
}

BOOL CLecteurRubriqueSource::bLitValeurRubrique(int nMode, IRQDescriptionRubrique* pclDescription, CAny* pclValeur,
                                                int nIndice, CXError* pclErreur) {
  if (pclValeur == nullptr) return FALSE;
  return SRC_bLitValeurRubrique(nMode, pclDescription, pclValeur, nIndice, pclErreur);
}
