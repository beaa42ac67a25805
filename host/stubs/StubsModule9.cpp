// The plain entry stubs of the print module: each unpacks its syntax's parameters and calls its
// body entry (host/stubs/STUB.h). The stubs that depart from the pattern are in
// StubsModule9Particuliers.cpp.
#include "host/stubs/StubsModule9.h"

#include "host/stubs/CorpsModule9.h"

#define KL_STUB(nom, ...)                                                                            \
  uint32_t VMAPPEL_##nom(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) { \
    return STUB_nAppelle<&STCorpsModule9::nom, __VA_ARGS__>(pstContexte, pclComposante, ppArguments);         \
  }

#define KL_SYNTAXE(nFonction, entree, ...) KL_STUB(entree, __VA_ARGS__)
#include "host/stubs/TableModule9.h"

#undef KL_STUB
