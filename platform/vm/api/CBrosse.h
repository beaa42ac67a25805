// The solid brush record handed to the host's drawing object to fill areas.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CBrosse {
 public:
  static constexpr uint32_t TAILLE = 24;
  static constexpr uint32_t STYLE_PLEIN = 6;

  explicit CBrosse(const COLORREF& nCouleur) : m_nCouleur(nCouleur) {}
  virtual ~CBrosse() = default;

  uint32_t m_nTaille = TAILLE;
  uint32_t m_n04 = 0;
  uint32_t m_nStyle = STYLE_PLEIN;
  COLORREF m_nCouleur;
  int32_t m_n10 = -1;
};
