// Packs the language-visible names of a component into its names block at compile time, in the
// form the host reads (platform/vm/api/STDescripteurComposante.h: kind, key, length, name; a kind
// of 0 ends the block).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/vm/api/STDescripteurComposante.h"

struct STNom {
  eGENRENOM nGenre;
  uint32_t nCle;
  std::string_view sNom;  // at most 255 ASCII characters
};

inline constexpr size_t NOMS_TAILLE_ENTETE = 6;  // kind, four bytes of key, length

template <size_t N>
constexpr size_t NOMS_nTaille(const STNom (&tabNoms)[N]) {
  size_t nTaille = 1;  // the end mark
  for (const STNom& stNom : tabNoms) nTaille += NOMS_TAILLE_ENTETE + stNom.sNom.size();
  return nTaille;
}

template <size_t nTaille, size_t N>
constexpr std::array<uint8_t, nTaille> NOMS_Compacte(const STNom (&tabNoms)[N]) {
  std::array<uint8_t, nTaille> tabBloc{};
  size_t i = 0;
  for (const STNom& stNom : tabNoms) {
    if (stNom.sNom.size() > 255) throw "a name is longer than 255 characters";  // stops the compilation
    tabBloc[i++] = stNom.nGenre;
    for (int nOctet = 0; nOctet < 4; ++nOctet) tabBloc[i++] = static_cast<uint8_t>(stNom.nCle >> (8 * nOctet));
    tabBloc[i++] = static_cast<uint8_t>(stNom.sNom.size());
    for (char c : stNom.sNom) tabBloc[i++] = static_cast<uint8_t>(c);
  }
  tabBloc[i] = NOM_FIN;
  return tabBloc;
}
