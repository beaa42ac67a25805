/*
 * Stores the label's current text as its value once the CChampExe reset has run.
 */
#include "report/model/fields/CChampLibelleEtat.h"

#include "report/model/objects/PROPValeur.h"

void CChampLibelleEtat::ReinitialisePourImpression() {
  CChampExe::ReinitialisePourImpression();
  CAny clTexte;
  PROPVAL_SetTexte(&clTexte, pszGetTexteCourant());
  StockeValeur(clTexte);
}
