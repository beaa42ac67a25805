// Extracting a report definition's translatable texts into a record tree for the host, and
// putting the translated texts back into the definition.
#pragma once
#include <cstdint>

#include "foundation/containers/CSimpleBuffer.h"
#include "platform/win/WinTypes.h"

class CEtatRessourcesML;

// The texts of the definition with one reference for the caller; null when it does not load.
CEtatRessourcesML* TRAD_pclExtraitTextes(const void* pOctets, uint32_t nOctets, uint32_t nOptionChargement);
// The definition with the record's texts, saved into clSortie. TRUE only when the definition
// loaded and was saved; clSortie is left untouched otherwise.
BOOL TRAD_bRemplaceTextes(const void* pOctets, uint32_t nOctets, CSimpleBuffer& clSortie,
                          const CEtatRessourcesML* pclTextes, uint32_t nOptionChargement);
