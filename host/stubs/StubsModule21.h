// The entry stubs of the report module (module 21): one per plain row of its table, named after
// it, and the stubs written by hand.
#pragma once
#include "platform/vm/api/STDescripteurComposante.h"

#define KL_STUB(nom) uint32_t nom(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments)
#define KL_SYNTAXE(nFonction, entree, ...) KL_STUB(VMAPPEL_##entree);
#define KL_SYNTAXE_PLUS(nFonction, entree, ...) KL_STUB(VMAPPEL_##entree);
#define KL_SYNTAXE_CORPS(nFonction, stub, entree, ...) KL_STUB(VMAPPEL_##stub);
#include "host/stubs/TableModule21.h"
// the stubs written by hand (StubsModule21Particuliers.cpp)
KL_STUB(VMAPPEL_pclDupliqueChamp);
KL_STUB(VMAPPEL_pclDupliqueChamp2);
KL_STUB(VMAPPEL_GetChampGroupe);
KL_STUB(VMAPPEL_bRenvoieVrai);
KL_STUB(VMAPPEL_bRenvoieVrai2);
KL_STUB(VMAPPEL_bAppelleObjetHote);
KL_STUB(VMAPPEL_SignaleNonDisponible);
KL_STUB(VMAPPEL_SetParametreEtat2);
KL_STUB(VMAPPEL_SetParametreEtatIndice);
KL_STUB(VMAPPEL_GetGroupeEtatIndice2);
#undef KL_STUB
