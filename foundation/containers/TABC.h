// A plain growable C array record; the element size is passed to every operation.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

struct TABC {
  void* pDonnees;
  uint32_t nNombre;
  uint32_t nCapacite;
};

void TABC_Init(TABC* pTab, uint32_t nTailleElement, uint32_t nNombre);
void TABC_Libere(TABC* pTab);
// False (the record unchanged) when the heap refuses.
BOOL TABC_Redimensionne(TABC* pTab, uint32_t nTailleElement, uint32_t nNombre, BOOL bRemplitZero);
