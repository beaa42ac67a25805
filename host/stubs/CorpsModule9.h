// The bodies of the print functions, one entry per entry stub, with exactly the parameters of
// the syntax the stub serves. The print component fills the table; an entry left null makes
// its syntaxes report themselves unavailable. Several entries may be served by one body of
// the component: bSetMarges2 and bSetMarges3 by bSetMarges (which reads the first four reals),
// bTrait42 by bTrait4 (the eighth argument is not read), bChoisitDestinationEx62 by
// bChoisitDestinationEx6, vReserveImpression2 by vReserveImpression.
#pragma once
#include "host/stubs/STUB.h"

// The body of the syntaxes that accept arguments of several kinds and read none of them: it
// receives the argument block untouched with the number of listed entries.
using PFN_IGNORESYNTAXE = BOOL (*)(IKLLibrary* pclComposante, uint32_t nArguments, void* const* ppArguments);

// One entry per syntax row of the table with a plain stub, named as the row names it.
struct STCorpsModule9 {
#define KL_SYNTAXE(nFonction, entree, ...) CORPS_t<__VA_ARGS__> entree;
#include "host/stubs/TableModule9.h"
  // functions 13, 14, 15 and 22: the syntaxes served by the vIgnoreSyntaxe stubs
  PFN_IGNORESYNTAXE vIgnoreSyntaxe;
};

extern STCorpsModule9 g_stCorpsModule9;
template <>
inline STCorpsModule9& STUB_rTableCorps<STCorpsModule9>() { return g_stCorpsModule9; }
