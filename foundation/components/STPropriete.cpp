#include "foundation/components/STPropriete.h"

// Filled before any dynamic initialiser runs, so that the report model's own initialisers find
// it laid out.
constinit TableProprietes g_tabProprietes = PROP_tabProprietesInitiale();

BOOL PROP_bInstalleAccesseur(TableProprietes& tab, uint32_t nAccesseur, PFN_ACCESSEUR pfnGet, PFN_ACCESSEUR pfnSet) {
  if (!PROP_bEstAccesseur(nAccesseur) || pfnGet == nullptr || pfnSet == nullptr) return FALSE;
  for (uint32_t n = 0; n < PROP_NB_PROPRIETES; ++n) {
    if (PROP_nAccesseur(n) != nAccesseur) continue;
    tab[n].pfnGet = pfnGet;
    tab[n].pfnSet = pfnSet;
  }
  return TRUE;
}

const STPropriete* PROP_pGetPropriete(uint32_t nPropriete) {
  return nPropriete < PROP_NB_PROPRIETES ? &g_tabProprietes[nPropriete] : nullptr;
}
