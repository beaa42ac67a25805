/*
 * Refills a bookmark list from another one, which must be a different list since this one is
 * emptied first.
 */
#include "report/model/printables/INoeudSignet.h"

void CTabSignet::CopieDe(const CTTableauPtr<INoeudSignet>& tabAutre) {
  LibereTout();
  for (int i = 0; i < tabAutre.nGetNombre(); ++i) {
    INoeudSignet* pclNoeud = tabAutre[i];
    if (pclNoeud == nullptr) continue;
    pclNoeud->AddRef();
    Ajoute(pclNoeud);
  }
}
