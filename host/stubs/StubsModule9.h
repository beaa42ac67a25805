// The entry stubs of the print module (module 9): one per body entry, named after it.
#pragma once
#include "platform/vm/api/STDescripteurComposante.h"

#define KL_STUB(nom) uint32_t nom(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments)
#define KL_SYNTAXE(nFonction, entree, ...) KL_STUB(VMAPPEL_##entree);
#include "host/stubs/TableModule9.h"
// the stubs written by hand (StubsModule9Particuliers.cpp)
KL_STUB(VMAPPEL_vIgnoreSyntaxe2);
KL_STUB(VMAPPEL_vIgnoreSyntaxe3);
KL_STUB(VMAPPEL_vIgnoreSyntaxe4);
KL_STUB(VMAPPEL_vIgnoreSyntaxe);
KL_STUB(VMAPPEL_nRenvoieZero);
#undef KL_STUB
