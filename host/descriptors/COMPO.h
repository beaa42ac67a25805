// The factories of the component objects that the descriptors name. Each makes one component
// object and answers it as its IKLLibrary interface, or null when it cannot be made. The
// components install how they are made: until a component is built into the library its
// factory answers null, as when memory is short.
#pragma once
#include "platform/vm/api/STDescripteurComposante.h"

extern PFN_CREECOMPOSANTE g_pfnConstruitCompoPrn;         // the print component (module 9)
extern PFN_CREECOMPOSANTE g_pfnConstruitComposanteEtat;   // the report component (module 21)

IKLLibrary* COMPO_pclCreeCompoPrn();
IKLLibrary* COMPO_pclCreeComposanteEtat();
