// The bodies of the report functions, one entry per body of the report component with exactly
// its parameters. The report component fills the table when it is made; an entry left null
// makes its syntaxes report themselves unavailable. Several syntaxes may share one body: their
// stubs supply the arguments the shorter syntaxes lack (StubsModule21Particuliers.cpp).
#pragma once
#include "host/stubs/STUB.h"

struct STCorpsModule21 {
#define KL_CORPS(entree, ...) CORPS_t<__VA_ARGS__> entree;
#define KL_SYNTAXE(nFonction, entree, ...) CORPS_t<__VA_ARGS__> entree;
#define KL_SYNTAXE_PLUS(nFonction, entree, ...) CORPS_t<__VA_ARGS__> entree;
#include "host/stubs/TableModule21.h"
};

extern STCorpsModule21 g_stCorpsModule21;
template <>
inline STCorpsModule21& STUB_rTableCorps<STCorpsModule21>() { return g_stCorpsModule21; }
// The report component keeps no job of its own between calls: its calls are not the print
// component's to admit.
template <>
inline constexpr bool STUB_bAdmission<STCorpsModule21> = false;
template <>
inline constexpr bool STUB_bComposanteRequise<STCorpsModule21> = true;
template <>
inline constexpr bool STUB_bErreurParAppel<STCorpsModule21> = true;
