/*
 * Keeps the check box's state in the field's value, which each reset sets to 0 after the bound
 * field's own reset.
 */
#include "report/model/fields/CChampInterrupteur.h"
#include "report/model/fields/IFabriqueInfoChamp.h"
#include "report/model/printables/CPrnChamp.h"

void CChampInterrupteur::ReinitialisePourImpression() {
  CChampAvecLiaison::ReinitialisePourImpression();
  CAny clDecoche;
  clDecoche.SetEntier(0);
  StockeValeur(clDecoche);
}

bool CChampInterrupteur::bCoche() const {
  if (m_clValeur.nGetType() == TYPE_VIDE || m_clValeur.bEstNull()) return false;
  int nDifferent = 0;
  CAny clZero;
  clZero.SetEntier(0);
  // A value such as 2 shows checked, while a comparison that fails shows unchecked.
  return !VALEUR_bEchec(m_clValeur.nDifferent(clZero, &nDifferent, 0)) && nDifferent != 0;
}

IInfoChampImpression* CChampInterrupteur::pclCreeInfoChampImpression(CPrnChamp* pclPrn) {
  IFabriqueInfoChamp* pclFabrique = CHAMP_pclGetFabriqueInfo();
  // Without a factory the bound field's print information is used.
  if (pclFabrique == nullptr) return CChampAvecLiaison::pclCreeInfoChampImpression(pclPrn);
  return pclFabrique->pclCreeInfoInterrupteur(pclPrn, this);
}
