// The library's exported entry points (C linkage, visible from the shared library).
#pragma once
#include <cstdint>

#include "platform/vm/api/KLExport.h"

// The command channel with the host (commands eCOMMANDEEXECUTION of CanalExecution.h).
KL_EXPORT uint32_t Execution(uint32_t nCommande, void* pEnregistrement, uint32_t nExtra);
// Counted start and stop of the library.
KL_EXPORT int bExternalInitLibrary(void* pInterface);
KL_EXPORT void ExternalTermLibrary(void* pInutilise);
// The library's process-wide host-facing objects by kind (eGENREPROXY).
KL_EXPORT void* pQueryProxy(uint32_t nGenre);
KL_EXPORT uintptr_t InfoComposante(uint32_t nRequete, uint32_t nIndice);
// The string services: 2 installs the host's string loader, 3 copies a message, 4 finds one.
KL_EXPORT intptr_t CommandeComposante(uint32_t nCommande, intptr_t nArgument);
KL_EXPORT int CheckVersion();
KL_EXPORT void* DLLRES_pLoadResourceModule(void* pInutilise);
