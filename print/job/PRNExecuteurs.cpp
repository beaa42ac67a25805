#include "print/job/PRNExecuteurs.h"

void PRN_ExecuteurVide(CPrint*, int, CCmd*) {}

// Filled before any dynamic initialiser runs, so that the job's own initialisers find it laid out.
constinit TableExecuteurs PRN_tabExecuteurs = PRN_tabExecuteursInitiale();

BOOL PRN_bInstalleExecuteur(TableExecuteurs& tab, uint32_t nType, PFN_EXECUTEUR pfnExecuteur) {
  if (nType >= PRN_NB_TYPES_COMMANDE || PRN_bTypeVide(nType) || pfnExecuteur == nullptr) return FALSE;
  tab[nType] = pfnExecuteur;
  return TRUE;
}

PFN_EXECUTEUR PRN_pfnExecuteur(uint32_t nType) {
  return nType < PRN_NB_TYPES_COMMANDE ? PRN_tabExecuteurs[nType] : nullptr;
}
