// Typed values as the host passes them to a language function and receives them back.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "platform/vm/api/ValeursVM.h"

namespace klvm {

// An object argument: the interface pointer the library receives, and the host type it is of
// (its reference text, "+:MMM:C:SHORT:Name"; empty when not named).
struct STObjetVM {
  void* pObjet = nullptr;
  std::string sType;
  bool operator==(const STObjetVM&) const = default;
};

// Null, boolean, integer, real, UTF-16 text, 8-bit text (or bytes), object.
using CValeurVM = std::variant<std::monostate, bool, int32_t, double, std::u16string, std::string, STObjetVM>;

// How the host reads a typed value the library hands back by address (code 31): a reserved word,
// then the value's class, its type word and its value area.
struct STValeurTypee {
  uint32_t nReserve;
  const void* pClasse;
  uint16_t wType;
  alignas(8) uint8_t abZone[VALEUR_TAILLE_ZONE];
};

}  // namespace klvm
