// A block of a test's report definition: the page's full width (190 mm), 8 mm high, of fixed
// height, with its fields.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "examples/definition/DefinitionEtat.h"

namespace kltest {

inline def::Bloc BlocPleineLargeur(const char16_t* pszNom, uint16_t nType, std::vector<def::Champ> tabChamps) {
  def::Bloc b;
  b.element.nom = pszNom;
  b.element.type = nType;
  b.element.rect = {0, 8, 0, 190};
  b.element.hauteurVariable = 0;
  b.champs = std::move(tabChamps);
  return b;
}

}  // namespace kltest
