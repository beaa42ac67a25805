// The process-wide chain of component descriptors, and the answers of InfoComposante.
#pragma once
#include <cstdint>

#include "platform/vm/api/STDescripteurComposante.h"

// The head of the chain: the print module's descriptor, followed by the report module's.
const STDescripteurComposante* DESC_pGetTete();

// The answer of InfoComposante (query, index), read from the head of the chain: a word of the
// descriptor, a pointer it holds, or 0 for a query it does not know.
uintptr_t DESC_nInfoComposante(uint32_t nRequete, uint32_t nIndex);
// The same answer for one descriptor.
uintptr_t DESC_nInfoDescripteur(const STDescripteurComposante& stDescripteur, uint32_t nRequete, uint32_t nIndex);

// Keeps the host interface given to the first start of the library for the descriptor list.
BOOL DESC_bSetInterfaceHote(void* pInterface);
void* DESC_pGetInterfaceHote();
