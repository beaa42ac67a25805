/*
 * Guards the pointers of a text request, then passes the definition's bytes and size to the
 * translation functions, which do the extracting and replacing.
 */
#include "report/printing/host/CSauveEtatExe.h"

#include "foundation/containers/CSimpleBuffer.h"
#include "report/model/translation/TRAD.h"

CEtatRessourcesML* CSauveEtatExe::bExtraitTextes(const CSimpleBuffer* pclDefinition, uint32_t nOptionChargement) {
  if (pclDefinition == nullptr) return nullptr;
  return TRAD_pclExtraitTextes(pclDefinition->pGetDonnees(), pclDefinition->nGetTaille(), nOptionChargement);
}

BOOL CSauveEtatExe::bRemplaceTextes(const CSimpleBuffer* pclDefinition, CSimpleBuffer* pclSortie,
                                    const CEtatRessourcesML* pclTextes, uint32_t nOptionChargement) {
  // All three are tested before the output is dereferenced for the call, so a refused request has
  // not touched it.
  if (pclDefinition == nullptr || pclSortie == nullptr || pclTextes == nullptr) return FALSE;
  return TRAD_bRemplaceTextes(pclDefinition->pGetDonnees(), pclDefinition->nGetTaille(), *pclSortie, pclTextes,
                              nOptionChargement);
}
