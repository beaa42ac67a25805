#include "platform/vm/api/Exports.h"

// The interface version the host checks before it uses the library.
KL_EXPORT int CheckVersion() { return 22; }

KL_EXPORT void* DLLRES_pLoadResourceModule(void*) { return nullptr; }
