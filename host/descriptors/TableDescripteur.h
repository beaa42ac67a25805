// What turns a module's table of rows (host/stubs/TableModule<n>.h) into descriptor rows: the
// type lists, and where each function's syntaxes start in the module's one array of syntaxes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/vm/api/STDescripteurComposante.h"

// A table's codes may carry, above bit 23, marks of how a stub receives the value; the
// descriptor carries the code without them.
inline constexpr uint32_t DESC_MASQUE_CODE = 0x00FFFFFF;
// The type list of a syntax: the result code, one code per listed parameter, then 0.
template <uint32_t... nCodes>
inline constexpr uint32_t DESC_LISTE_TYPES[] = {(nCodes & DESC_MASQUE_CODE)..., 0};
// The number of listed parameters of a syntax with these codes (the first is the result).
template <uint32_t... nCodes>
inline constexpr uint32_t DESC_NB_PARAMETRES = sizeof...(nCodes) - 1;

// The syntaxes of a module are one array, function after function; tabFonctions holds each
// syntax's function number.
template <size_t N>
constexpr uint32_t DESC_nPremiereSyntaxe(const uint32_t (&tabFonctions)[N], uint32_t nFonction) {
  for (size_t i = 0; i < N; ++i)
    if (tabFonctions[i] == nFonction) return uint32_t(i);
  return uint32_t(N);
}
template <size_t N>
constexpr uint32_t DESC_nNbSyntaxes(const uint32_t (&tabFonctions)[N], uint32_t nFonction) {
  uint32_t n = 0;
  for (size_t i = 0; i < N; ++i) n += tabFonctions[i] == nFonction;
  return n;
}
// Whether the syntaxes come function after function, each function's together, from 1 on.
template <size_t N>
constexpr bool DESC_bSyntaxesEnOrdre(const uint32_t (&tabFonctions)[N]) {
  for (size_t i = 1; i < N; ++i)
    if (tabFonctions[i] != tabFonctions[i - 1] && tabFonctions[i] != tabFonctions[i - 1] + 1) return false;
  return N == 0 || tabFonctions[0] == 1;
}
