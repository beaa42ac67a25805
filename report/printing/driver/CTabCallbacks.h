// Lists of counted callbacks (each holds one reference of its callbacks), called with
// TAB_AppelleCallbacks.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "report/model/blocks/CImplSimpleCallBack_VOID.h"

using CTabCallbacks = CTTableauPtr_dwRelease<ISimpleCallBackCompte>;

// Calls every callback of the list on a copy of it: a callback may add callbacks (not called
// this time) or remove some (still called this time, freed once the call is over).
inline void TAB_AppelleCallbacks(CTabCallbacks& tabListe) {
  CTTableauPtr<ISimpleCallBackCompte> tabCopie;
  for (int i = 0; i < tabListe.nGetNombre(); ++i) {
    tabListe[i]->AddRef();
    tabCopie.Ajoute(tabListe[i]);
  }
  for (int i = 0; i < tabCopie.nGetNombre(); ++i) tabCopie[i]->vAppelle();
  for (int i = 0; i < tabCopie.nGetNombre(); ++i) tabCopie[i]->dwRelease();
}

// Finds the callback by pointer in the list (the driver's or a block's), releases and removes
// it; FALSE when absent.
template <typename TListe, typename T>
inline BOOL TAB_bSupprimeCallback(TListe& tabListe, T* pclCallback) {
  for (int i = 0; i < tabListe.nGetNombre(); ++i) {
    if (tabListe[i] != pclCallback) continue;
    tabListe.Supprime(i);
    pclCallback->dwRelease();
    return TRUE;
  }
  return FALSE;
}
