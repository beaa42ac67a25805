// The plain entry stubs of the report module: each unpacks its syntax's parameters and calls its
// body entry (host/stubs/STUB.h). The stubs that supply defaults are in
// StubsModule21Particuliers.cpp.
#include "host/stubs/StubsModule21.h"

#include "host/stubs/CorpsModule21.h"

#define KL_STUB(nom, entree, ...)                                                                     \
  uint32_t VMAPPEL_##nom(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) { \
    return STUB_nAppelle<&STCorpsModule21::entree, __VA_ARGS__>(pstContexte, pclComposante, ppArguments);     \
  }

#define KL_SYNTAXE(nFonction, entree, ...) KL_STUB(entree, entree, __VA_ARGS__)
#define KL_SYNTAXE_PLUS(nFonction, entree, ...) KL_STUB(entree, entree, __VA_ARGS__)
#define KL_SYNTAXE_CORPS(nFonction, stub, entree, ...) KL_STUB(stub, entree, __VA_ARGS__)
#include "host/stubs/TableModule21.h"

#undef KL_STUB
